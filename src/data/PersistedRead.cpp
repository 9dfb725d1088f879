/*
 * Tests that an entry is there and has the wanted type before reading it, so a bad part ends in
 * the caller's own message or an empty string.
 */
#include "data/PersistedRead.h"

#include <stdexcept>

namespace persistedread {

bool HasObject(const platform::SocketObject& object, const std::string& key) {
    return object.ContainsKey(key) && object.GetType(key) == platform::SocketDataType::Object;
}

platform::SocketObject Part(const platform::SocketObject& object, const std::string& key,
                            const std::string& failure) {
    if (!HasObject(object, key)) {
        throw std::invalid_argument(failure);
    }
    return object.GetSocketObject(key);
}

std::string ClassName(const core::Table& table) {
    const core::Value* name = table.Find("className");
    return name && name->IsText() ? name->AsText() : std::string();
}

std::string ClassName(const platform::SocketObject& object) {
    // The order matters: the type is asked for only once the key is known to exist. A "className"
    // of another type counts as none.
    if (!object.ContainsKey("className") ||
        object.GetType("className") != platform::SocketDataType::Text) {
        return {};
    }
    return object.GetUtfString("className");
}

std::string NotA(const std::string& name) {
    return "given object is not a " + name + " object";
}

}  // namespace persistedread
