#pragma once

#include "core/Value.h"

namespace economy {

// Whether a plain reply says "success": the boolean true, or its text form from servers that
// send text. Anything else (a refusal, a transport failure's error text) is a failure.
inline bool Succeeded(const core::Value& reply) {
    if (!reply.IsTable()) {
        return false;
    }
    const core::Value& success = reply.AsTable()->Get("success");
    if (success.IsBool()) {
        return success.AsBool();
    }
    return success.IsText() && (success.AsText() == "true" || success.AsText() == "True");
}

}  // namespace economy
