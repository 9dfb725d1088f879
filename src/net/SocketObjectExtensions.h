#pragma once

#include <string>

#include "platform/socket/wire/SocketObject.h"

// Readers added to the socket client's typed objects.
class SocketObjectExtensions {
public:
    // The value of `key` as a float. A peer may send a float as a double: a stored double is
    // read and narrowed. Any other failure (missing key, another type) reaches the caller.
    static float GetFloat2(const platform::SocketObject& object, const std::string& key);
};
