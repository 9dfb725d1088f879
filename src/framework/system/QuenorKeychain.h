#pragma once

#include <optional>
#include <string>

// This platform has no secure key store. The keychain refuses every use rather than fall back
// to a file that would keep secrets in clear.
class QuenorKeychain {
public:
    static constexpr const char* kNoKeychain = "No keychain on this platform";

    static std::optional<std::string> GetValue(const std::string& group, const std::string& key);
    static void SetValue(const std::string& group, const std::string& key,
                         const std::string& value);
};
