// Fuzz target of the stored-value decoder: any input either fails cleanly or decodes to a
// value whose encoding decodes back to the same value and the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "runtime/value.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::DecodeResult d = rt::decodeValue(data, size);
    if (!d.value) {
        if (d.error.empty()) std::abort();
        return 0;
    }
    rt::EncodeResult e = rt::encodeValue(*d.value);
    if (!e.bytes) std::abort();
    rt::DecodeResult again = rt::decodeValue(*e.bytes);
    if (!again.value || !(*again.value == *d.value)) std::abort();
    // The encoding is canonical, so what decoded re-encodes to exactly the input.
    if (e.bytes->size() != size || !std::equal(e.bytes->begin(), e.bytes->end(), data)) std::abort();
    return 0;
}
