/*
 * Both operations log the same error and do nothing more: a read gives nullopt, which callers must
 * handle, and a write drops its value.
 */
#include "framework/system/QuenorKeychain.h"

#include "core/Log.h"

std::optional<std::string> QuenorKeychain::GetValue(const std::string& /*group*/,
                                                    const std::string& /*key*/) {
    core::Log::Error("framework", kNoKeychain);
    return std::nullopt;
}

void QuenorKeychain::SetValue(const std::string& /*group*/, const std::string& /*key*/,
                              const std::string& /*value*/) {
    core::Log::Error("framework", kNoKeychain);
}
