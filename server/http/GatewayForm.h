#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"

namespace server {

// A form that is not a gateway command: answered with HTTP 400 and the reason as text.
class FormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A request body above what any gateway form may hold: answered with HTTP 413, so that the
// caller learns its request was too large rather than malformed.
class FormTooLarge : public FormError {
public:
    using FormError::FormError;
};

// One part of a posted form, as it arrived.
struct FormPart {
    std::string name;
    std::string filename;     // empty for a text field
    std::string contentType;  // empty when the part gave none
    std::string content;
};

struct FormLimits {
    size_t maxParts = 8;
    size_t maxTextBytes = 256;      // a text field
    size_t maxDataBytes = 1 << 20;  // the "data" part
};

// A gateway command's form: fields "t" and "m" once each, "u_app_param" once or twice (the
// application name, the same value each time), and at most one "data" part holding the
// Serializer bytes of the arguments.
struct GatewayForm {
    std::vector<FormPart> parts;  // every part, in the order received
    std::string target;
    std::string method;
    std::string appName;
    std::optional<core::Bytes> data;
};

// The most a form's body may hold within the limits.
size_t FormBodyLimit(const FormLimits& limits);
// The parts of a posted body by its Content-Type: multipart/form-data (with its boundary) or
// URL-encoded; throws FormError when it is neither or malformed, FormTooLarge past the limits.
std::vector<FormPart> ReadFormBody(const std::string& contentType, std::string_view body,
                                   const FormLimits& limits = {});

// Checks the parts and picks the fields out; throws FormError naming the first fault.
GatewayForm ParseGatewayForm(std::vector<FormPart> parts, const FormLimits& limits = {});

}  // namespace server
