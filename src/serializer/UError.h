#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Reflectable.h"
#include "core/Value.h"

namespace Ostrel {

// The framework's error reply: a call whose reply decodes to one of these has failed. On the
// wire it is an object named "Ostrel.UError" with the members "code" and "message".
class UError : public core::Reflectable {
public:
    UError() = default;
    UError(int32_t code_, std::string message_) : code(code_), message(std::move(message_)) {}

    int32_t code = 0;
    std::string message;

    // The error object inside a value, or null.
    static std::shared_ptr<UError> From(const core::Value& value) {
        return value.AsObjectOf<UError>();
    }
};

// One member of an object as read from the wire.
struct UField {
    std::string name;
    core::Value value;
};

// Registers the framework's own serialisable classes ("Ostrel.UError", "Ostrel.BoneWeight").
// Safe to call more than once; every Serializer calls it.
void RegisterFrameworkClasses();

}  // namespace Ostrel
