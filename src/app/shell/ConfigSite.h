#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/texts/TextManager.h"
#include "core/ReflectTraits.h"
#include "core/Reflectable.h"

// The record of one server site: web roots, the gateway's path, the language of the code's
// default texts and the version texts. The boot scene carries three (production, test, local);
// GameManager picks the one in force. Values come with the scene data.
class ConfigSite : public core::Reflectable {
public:
    std::string url_root;
    std::string gateway_folder;
    std::string gateway_file;
    std::string gateway_debug_app_name;
    // Index in the supported languages of the localised texts (FRENCH 0, ENGLISH 1, GERMAN 2,
    // SPANISH 3, PORTUGUESE 4).
    int32_t gameMasterLanguage = 1;
    std::string url_root_forum;
    std::string url_root_image;
    std::string asset_folder;
    std::string devVersionID = "0.0.17";
    std::string devVersionDate = "29_01_2016";
    std::string androidProdVersion = "1.0.0";
    std::string iosProdVersion = "1.0.0";
    // The socket connections: "auto" (TLS to every host but a loopback one, and everywhere on a
    // site whose url_root is https), "always" or "never" (plain, allowed to a loopback host
    // only and never on the production site).
    std::string socket_tls = "auto";
    // A PEM file of the authorities to trust beside the system's store, for the gateway, the
    // pictures and texts (libcurl) and both socket connections alike (`arena --tls-authority`).
    std::string tls_ca_file;

    // The dotted version as one integer, three decimal digits per part: "1.0.0" -> 1000000,
    // "0.0.17" -> 17, "1.2" -> 1002. Raises FormatException for a text that does not fit that
    // form (empty, a part that is not plain decimal digits, a part of 1000 or more, more than
    // three parts), since any other result would be a wrong version sent to the servers.
    static int32_t getIntegerVersion(std::string_view version);

    // The language record of gameMasterLanguage (the default language for an unknown index).
    const TextManager::Language& GetGameMasterLanguage() const {
        return TextManager::Language::GetLanguageByIndex(gameMasterLanguage);
    }

    // Registers the record's fields (in declaration order) with core::Reflect as "ConfigSite".
    static void Register();
};

// A ConfigSite field of a scene component reads from a ConfigSite object or from a table of
// the record's fields (the form scene files write the records in: unknown fields are refused).
template <>
struct core::ReflectTraits<std::shared_ptr<ConfigSite>> {
    static Value ToValue(const std::shared_ptr<ConfigSite>& site);
    static std::shared_ptr<ConfigSite> FromValue(const Value& value);
    static std::string TypeName() { return "ConfigSite"; }
};
