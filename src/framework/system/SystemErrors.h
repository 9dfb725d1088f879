#pragma once

#include <stdexcept>
#include <string>

namespace quenor::system {

// A refused argument: what() is the fixed message, paramName() the argument it names.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(std::string paramName, const std::string& message)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& paramName() const { return paramName_; }

private:
    std::string paramName_;
};

// An identifier that names nothing in the service.
class ArgumentOutOfRangeError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

}  // namespace quenor::system
