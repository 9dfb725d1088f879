/*
 * Stores client reports of untranslated keys and the numbered texts of each language. A report
 * first tries to update a known key and inserts only when no row changed, which keeps the size
 * check away from known keys. Lists come back sorted, so their order does not depend on when rows
 * were written.
 */
#include "server/storage/TextStore.h"

namespace server {

namespace {

// Positions follow kReportedColumns, so both must change together.
ReportedText ReadReported(const Statement& q) {
    ReportedText t;
    t.key = q.Text(0);
    t.value = q.Text(1);
    t.reports = q.Int(2);
    t.firstReportedAt = q.Int(3);
    t.lastReportedAt = q.Int(4);
    return t;
}

constexpr const char* kReportedColumns =
    "SELECT key, value, reports, first_reported_at, last_reported_at FROM reported_texts ";

}  // namespace

bool TextStore::Report(const std::string& key, const std::string& value, int32_t now) {
    // MIN stops the count at 2147483647, the largest value the int32 field can hold. The value
    // column is left out, which keeps the first default.
    db_.Prepare(
           "UPDATE reported_texts SET reports = MIN(reports + 1, 2147483647), "
           "last_reported_at = ? WHERE key = ?")
        .Bind(now, key)
        .Run();
    // Refers to the update just run, so no other statement may come between them.
    if (db_.Changes() > 0) {
        return true;
    }
    // At 19999 rows a new key is still stored; at 20000 it is refused.
    if (ReportedCount() >= kMaxReportedKeys) {
        return false;
    }
    db_.Prepare(
           "INSERT INTO reported_texts (key, value, reports, first_reported_at, last_reported_at) "
           "VALUES (?, ?, 1, ?, ?)")
        .Bind(key, value, now, now)
        .Run();
    return true;
}

std::optional<ReportedText> TextStore::Reported(const std::string& key) {
    auto q = db_.Prepare(std::string(kReportedColumns) + "WHERE key = ?");
    q.Bind(key);
    if (!q.Step()) {
        return std::nullopt;
    }
    return ReadReported(q);
}

int32_t TextStore::ReportedCount() {
    auto q = db_.Prepare("SELECT COUNT(*) FROM reported_texts");
    return q.Step() ? q.Int(0) : 0;
}

std::vector<ReportedText> TextStore::AllReported() {
    auto q = db_.Prepare(std::string(kReportedColumns) + "ORDER BY key");
    std::vector<ReportedText> out;
    while (q.Step()) {
        out.push_back(ReadReported(q));
    }
    return out;
}

void TextStore::PutNumbered(const std::string& lang, int32_t id, const std::string& text) {
    // REPLACE swaps out the old row when the new one conflicts with a unique key, so no separate
    // update is needed.
    db_.Prepare("INSERT OR REPLACE INTO numbered_texts (lang, id, text) VALUES (?, ?, ?)")
        .Bind(lang, id, text)
        .Run();
}

std::vector<NumberedText> TextStore::Numbered(const std::string& lang) {
    auto q = db_.Prepare("SELECT id, text FROM numbered_texts WHERE lang = ? ORDER BY id");
    q.Bind(lang);
    std::vector<NumberedText> out;
    while (q.Step()) {
        out.push_back(NumberedText{q.Int(0), q.Text(1)});
    }
    return out;
}

}  // namespace server
