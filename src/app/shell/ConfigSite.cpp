/*
 * Converts dotted version texts to integers and connects the site record to reflection. Register
 * ties field names to members, and the two ReflectTraits functions convert between a shared record
 * and a generic value. Version parsing is separate from both and keeps no state.
 */
#include "app/shell/ConfigSite.h"

#include <vector>

#include "app/util/FormatException.h"
#include "core/Reflect.h"
#include "core/ReflectRecord.h"

namespace {

[[noreturn]] void BadVersion(std::string_view version, const std::string& why) {
    throw FormatException("ConfigSite: bad version \"" + std::string(version) + "\": " + why);
}

}  // namespace

int32_t ConfigSite::getIntegerVersion(std::string_view version) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = version.find('.', start);
        // A missing dot passes npos as the length, which takes the rest of the text. An empty
        // version therefore yields one empty part, refused below.
        parts.push_back(version.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    // Three parts of at most 999 give 999999999 at most, which fits in int32_t; a fourth could
    // overflow it.
    if (parts.size() > 3) {
        BadVersion(version, "more than three parts");
    }
    int32_t result = 0;
    for (std::string_view part : parts) {
        if (part.empty()) {
            BadVersion(version, "empty part");
        }
        int32_t number = 0;
        for (char c : part) {
            if (c < '0' || c > '9') {
                BadVersion(version, "a part that is not a decimal number");
            }
            number = number * 10 + (c - '0');
            // Tested after every digit, so even a very long run of digits is refused before number
            // can overflow. Leading zeros pass: "007" counts as 7.
            if (number >= 1000) {
                BadVersion(version, "a part of 1000 or more");
            }
        }
        // Integer powers of 1000: exact, unlike a floating-point power.
        result = result * 1000 + number;
    }
    return result;
}

void ConfigSite::Register() {
    // These names are the keys of the record's table form, so renaming one also means changing the
    // scene data that uses it.
    core::Reflect::Register<ConfigSite>("ConfigSite")
        .Member("url_root", &ConfigSite::url_root)
        .Member("gateway_folder", &ConfigSite::gateway_folder)
        .Member("gateway_file", &ConfigSite::gateway_file)
        .Member("gateway_debug_app_name", &ConfigSite::gateway_debug_app_name)
        .Member("gameMasterLanguage", &ConfigSite::gameMasterLanguage)
        .Member("url_root_forum", &ConfigSite::url_root_forum)
        .Member("url_root_image", &ConfigSite::url_root_image)
        .Member("asset_folder", &ConfigSite::asset_folder)
        .Member("devVersionID", &ConfigSite::devVersionID)
        .Member("devVersionDate", &ConfigSite::devVersionDate)
        .Member("androidProdVersion", &ConfigSite::androidProdVersion)
        .Member("iosProdVersion", &ConfigSite::iosProdVersion)
        .Member("socket_tls", &ConfigSite::socket_tls)
        .Member("tls_ca_file", &ConfigSite::tls_ca_file);
}

core::Value core::ReflectTraits<std::shared_ptr<ConfigSite>>::ToValue(
    const std::shared_ptr<ConfigSite>& site) {
    // A null site becomes an empty value, not a value wrapping a null pointer.
    return site ? core::Value(site) : core::Value();
}

std::shared_ptr<ConfigSite> core::ReflectTraits<std::shared_ptr<ConfigSite>>::FromValue(
    const core::Value& value) {
    return core::RecordFromValue<ConfigSite>(value, TypeName());
}
