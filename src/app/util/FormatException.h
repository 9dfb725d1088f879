#pragma once

#include "core/TextForm.h"

// Text from data that does not read as the expected form (a number, a boolean, a colour, a
// version). Derives from the core parse error so that callers may catch either.
class FormatException : public core::FormatError {
public:
    using core::FormatError::FormatError;
};
