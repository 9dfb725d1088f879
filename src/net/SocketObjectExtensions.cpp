/*
 * Tries the float read first and falls back to a double read only on a type mismatch.
 */
#include "net/SocketObjectExtensions.h"

float SocketObjectExtensions::GetFloat2(const platform::SocketObject& object,
                                        const std::string& key) {
    try {
        return object.GetFloat(key);
    } catch (const platform::SocketTypeMismatch&) {
        return static_cast<float>(object.GetDouble(key));
    }
}
