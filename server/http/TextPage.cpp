/*
 * Picks the XML text file for a requested language. Serve checks the form of the name, maps a
 * known name to its code, then searches the folders in order, first for that code and then for
 * English. The folder list is built once in the constructor and stays unchanged.
 */
#include "server/http/TextPage.h"

#include <array>
#include <utility>

namespace server {

namespace {

struct LanguageName {
    const char* code;
    const char* name;
};

// The client's languages.
constexpr std::array<LanguageName, 5> kLanguages = {{{"fr", "French"},
                                                     {"us", "English"},
                                                     {"de", "German"},
                                                     {"es", "Spanish"},
                                                     {"br", "Portuguese"}}};

}  // namespace

TextPage::TextPage(const std::vector<std::filesystem::path>& folders) {
    for (const auto& folder : folders) {
        StaticFiles files(folder);
        if (files.enabled()) {
            folders_.push_back(std::move(files));
        }
    }
}

bool TextPage::IsWellFormed(std::string_view lang) {
    if (lang.empty() || lang.size() > 32) {
        return false;
    }
    for (char c : lang) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> TextPage::KnownCode(std::string_view lang) {
    for (const LanguageName& l : kLanguages) {
        // The match is exact and case-sensitive: "fr" and "French" both give "fr", while "FR"
        // gives none.
        if (lang == l.code || lang == l.name) {
            return std::string(l.code);
        }
    }
    return std::nullopt;
}

std::string TextPage::LanguageCode(std::string_view lang) {
    return KnownCode(lang).value_or(kEnglish);
}

std::optional<std::string> TextPage::Read(const std::string& code) const {
    for (const StaticFiles& files : folders_) {
        // A file that StaticFiles refuses, for instance one over the size limit, counts as absent
        // here, so the search moves on to the next folder.
        if (auto text = files.Read(code + ".xml")) {
            return text;
        }
    }
    return std::nullopt;
}

TextPage::Answer TextPage::Serve(std::string_view lang) const {
    Answer answer;
    if (!IsWellFormed(lang)) {
        answer.body = "Not Found";
        answer.contentType = "text/plain; charset=utf-8";
        return answer;
    }
    // A language outside the table is tried as a file name of its own: "it" looks for "it.xml".
    // IsWellFormed has already ruled out dots and slashes, so the name stays a single segment.
    const std::string code = KnownCode(lang).value_or(std::string(lang));
    std::optional<std::string> text = Read(code);
    // When English itself was asked for, a second search would only repeat the first.
    if (!text && code != kEnglish) {
        text = Read(kEnglish);
    }
    if (!text) {
        answer.body = "Not Found";
        answer.contentType = "text/plain; charset=utf-8";
        return answer;
    }
    answer.status = 200;
    answer.body = std::move(*text);
    answer.contentType = "text/xml; charset=utf-8";
    return answer;
}

}  // namespace server
