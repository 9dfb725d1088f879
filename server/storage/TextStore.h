#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Database.h"

namespace server {

// A text key a client met without a translation, with the default text its code carries.
struct ReportedText {
    std::string key;
    std::string value;  // the default of the first report
    int32_t reports = 0;
    int32_t firstReportedAt = 0;
    int32_t lastReportedAt = 0;
};

struct NumberedText {
    int32_t id = 0;
    std::string text;
};

// The texts kept by the server: the keys clients report as untranslated (for the translators)
// and the numbered texts per language code.
class TextStore {
public:
    explicit TextStore(Database& db) : db_(db) {}

    // Reports from any client go here: the table is bounded so that nobody can fill the disk.
    static constexpr int32_t kMaxReportedKeys = 20000;

    // A new key is kept with its default; a known key counts one more report and keeps its
    // first default. False (nothing stored) when the key is new and the table is full.
    bool Report(const std::string& key, const std::string& value, int32_t now);
    std::optional<ReportedText> Reported(const std::string& key);
    int32_t ReportedCount();
    // By key.
    std::vector<ReportedText> AllReported();

    // Sets (or replaces) one numbered text of a language.
    void PutNumbered(const std::string& lang, int32_t id, const std::string& text);
    // The numbered texts of a language, by id.
    std::vector<NumberedText> Numbered(const std::string& lang);

private:
    Database& db_;
};

}  // namespace server
