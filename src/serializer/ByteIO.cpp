/*
 * Error throwers for the readers and the slow path of Writer, which calls Grow when its inline
 * room check fails.
 */
#include "serializer/ByteIO.h"

#include <algorithm>
#include <string>

namespace Ostrel::wire {

void ThrowPastEnd(std::string_view what, size_t position, size_t need, size_t size) {
    throw DecodeError("Serializer: reading " + std::string(what) + " at offset " +
                      std::to_string(position) + " needs " + std::to_string(need) +
                      " bytes, the buffer holds " + std::to_string(size));
}

void ThrowBadLength(std::string_view what, size_t position, int64_t length, size_t remaining) {
    throw DecodeError(
        "Serializer: " + std::string(what) + " " + std::to_string(length) + " at offset " +
        std::to_string(position) +
        (length < 0 ? " is negative"
                    : " does not fit the " + std::to_string(remaining) + " bytes that remain"));
}

// With 64 bytes full and 8 more wanted, need is 72 and doubling gives 128.
void Writer::Grow(size_t n) {
    const size_t need = size_ + n;
    buffer_->resize(std::max({need, buffer_->size() * 2, size_t{64}}));
    // resize may move the storage, so the cached pointer and room are taken again.
    data_ = buffer_->data();
    room_ = buffer_->size();
}

}  // namespace Ostrel::wire
