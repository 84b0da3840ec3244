#pragma once
// The process's memory as the allocator holds it.

namespace rt {

// Gives the heap's free pages back to the system. Memory that was freed stays resident until
// it is reused otherwise: after a game or a screen goes away, that can be tens of MiB that the
// next screen does not need. (A few milliseconds at most.)
void returnFreedMemory();

} // namespace rt
