#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "serializer/Serializer.h"

namespace Ostrel::detail {

// What every serializer object shares: the plug-in codec tables, the cipher key holder and the
// debug switch. Reset to the start-up state by core::Statics::ResetAll.
struct SerializerShared {
    Serializer::CodecTables codecs;
    // Removal takes the lock of the table it changes; registration and reading do not (both
    // happen on the main thread).
    std::mutex typeEncodersLock, typeDecodersLock, componentEncodersLock, componentDecodersLock;

    std::mutex keyLock;
    std::array<uint8_t, 24> key{};
    std::array<uint8_t, 8> iv{};

    bool debug = false;
};

SerializerShared& Shared();

// Fresh random key and vector for the holder (caller holds keyLock).
void RandomizeKey(SerializerShared& shared);

}  // namespace Ostrel::detail
