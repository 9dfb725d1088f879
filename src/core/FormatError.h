#pragma once

#include <stdexcept>

namespace core {

// Bad text given to a parser or to Format, or fields out of range for a date.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace core
