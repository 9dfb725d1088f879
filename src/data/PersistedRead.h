#pragma once

#include <string>

#include "core/Value.h"
#include "platform/socket/wire/SocketObject.h"

// Helpers of the readers of persisted objects and proxies in their socket form.
namespace persistedread {

// The nested object under key; std::invalid_argument(failure) when there is none.
platform::SocketObject Part(const platform::SocketObject& object, const std::string& key,
                            const std::string& failure);
bool HasObject(const platform::SocketObject& object, const std::string& key);
// The class name of a serialised object ("" when there is none).
std::string ClassName(const core::Table& table);
std::string ClassName(const platform::SocketObject& object);
// "given object is not a <name> object".
std::string NotA(const std::string& name);

}  // namespace persistedread
