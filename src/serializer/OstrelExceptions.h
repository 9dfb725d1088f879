#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace Ostrel {

// Base of the framework's own failures; what() is the fixed message of each case.
class OstrelExceptions : public std::runtime_error {
public:
    OstrelExceptions() : std::runtime_error("") {}
    explicit OstrelExceptions(const std::string& message) : std::runtime_error(message) {}
    OstrelExceptions(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), inner_(std::move(inner)) {}
    const std::exception_ptr& inner() const { return inner_; }

private:
    std::exception_ptr inner_;
};

class GatewayException : public OstrelExceptions {
public:
    explicit GatewayException(const std::string& message) : OstrelExceptions(message) {}
};

class PluginManagerException : public OstrelExceptions {
public:
    explicit PluginManagerException(const std::string& message) : OstrelExceptions(message) {}
};

// A plug-in handed to a service that needs another interface.
class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A registration under a key that a table already holds.
class DuplicateKeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An operation the framework declares but does not carry out.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Bytes that are not a message: the whole decoding ends and no value is returned.
class DecodeError : public OstrelExceptions {
public:
    explicit DecodeError(const std::string& message) : OstrelExceptions(message) {}
};

// A value tree the binary format cannot carry; no partial message is produced.
class EncodeError : public OstrelExceptions {
public:
    explicit EncodeError(const std::string& message) : OstrelExceptions(message) {}
};

}  // namespace Ostrel
