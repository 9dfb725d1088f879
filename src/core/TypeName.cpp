#include "core/TypeName.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>

namespace core {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string UnqualifiedName(std::string_view name) {
    // Drop every run of "qualifier::" where a qualifier is an identifier or
    // "(anonymous namespace)".
    std::string out;
    size_t segmentStart = 0;  // where the current qualified name began in out
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out.erase(segmentStart);
            ++i;
            continue;
        }
        if (c == '(' && name.substr(i).starts_with("(anonymous namespace)")) {
            const size_t len = std::string_view("(anonymous namespace)").size();
            out.append(name.substr(i, len));
            i += len - 1;
            continue;
        }
        out += c;
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
            segmentStart = out.size();
        }
    }
    return out;
}

}  // namespace core
