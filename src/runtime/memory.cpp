/*
 * Trims the glibc heap, leaving only minimal slack on top.
 */
#include "runtime/memory.hpp"

#include <malloc.h>

namespace rt {

void returnFreedMemory() { malloc_trim(0); }

} // namespace rt
