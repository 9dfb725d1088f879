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
    // The key and vector are drawn when first used, not when the first serializer is made: most
    // runs never cipher a message, and the random generator's set-up is costly at start-up.
    bool keyDrawn = false;

    bool debug = false;
};

SerializerShared& Shared();

// Fresh random key and vector for the holder (caller holds keyLock).
void RandomizeKey(SerializerShared& shared);

// The holder's key and vector, drawn now if they have not been yet (caller holds keyLock).
void EnsureKey(SerializerShared& shared);

}  // namespace Ostrel::detail
