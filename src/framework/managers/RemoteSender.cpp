#include "framework/managers/RemoteSender.h"

#include <algorithm>
#include <cctype>

namespace Ostrel {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

}  // namespace

bool CarriesSecrets(const IRemoteObject& sender) {
    std::string host = sender.Host();
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The sender posts to a host without a scheme over plain http.
    if (!StartsWith(host, "https://") && !StartsWith(host, "http://")) {
        host = "http://" + host;
    }
    if (StartsWith(host, "https://")) {
        return host.size() > 8;
    }
    // The authority must end right after the loopback name: "http://localhost.evil.com"
    // is not loopback.
    for (const char* loopback : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        const std::string prefix = loopback;
        if (StartsWith(host, prefix)) {
            const char next = host.size() > prefix.size() ? host[prefix.size()] : '\0';
            if (next == '\0' || next == ':' || next == '/') {
                return true;
            }
        }
    }
    return false;
}

}  // namespace Ostrel
