#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/http/StaticFiles.h"

namespace server {

// The texts page (GET /i18n/toXML.php?lang=<language>): the XML text file "<code>.xml" of the
// first folder that holds it. The language may be given by code ("fr") or by name ("French").
// A well-formed language without a file gets the English texts ("us.xml"): the client then
// shows English rather than its built-in defaults. A malformed language (anything but 1 to 32
// letters, digits, '-' and '_') and a missing English file are 404.
class TextPage {
public:
    static constexpr const char* kEnglish = "us";

    struct Answer {
        int status = 404;
        std::string body;
        std::string contentType;
    };

    // Folders searched in order (a missing or empty one is skipped).
    explicit TextPage(const std::vector<std::filesystem::path>& folders);

    Answer Serve(std::string_view lang) const;

    // The code of one of the client's languages given by code or name; none for any other.
    static std::optional<std::string> KnownCode(std::string_view lang);
    // KnownCode, or English.
    static std::string LanguageCode(std::string_view lang);
    static bool IsWellFormed(std::string_view lang);

private:
    std::optional<std::string> Read(const std::string& code) const;

    std::vector<StaticFiles> folders_;
};

}  // namespace server
