// Unzip hostile bytes: nothing or a text, never a crash, a hang or an unbounded allocation.
#include <cstddef>
#include <cstdint>

#include "serializer/Compression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = Compression::UnZip(core::Bytes(data, data + size));
    if (text && text->size() > Compression::kMaxTextBytes) {
        __builtin_trap();
    }
    return 0;
}
