// Checks of news.json: the home screen's news.
#include <cctype>
#include <exception>
#include <set>
#include <string>

#include "content/ValidationContext.h"
#include "core/Json.h"

namespace content {

namespace {

using Need = EntryChecker::Need;

// The lobby's panels are numbered 0 to 12.
constexpr int32_t kLastLobbyPanel = 12;

// Wants the bare digits, six or eight of them. A leading "#" is not stripped: "#FF8800" counts
// seven characters and is refused.
bool IsHexColour(const std::string& text) {
    if (text.size() != 6 && text.size() != 8) {
        return false;
    }
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// "click_function" is a JSON object as text: {"menu": a lobby panel, "args"?: int} or {"url"}.
void CheckClickFunction(EntryChecker& check, const std::string& text) {
    // Declared outside the try block because the table used below lives inside it.
    core::Value action;
    try {
        action = core::ParseJson(text);
    } catch (const std::exception&) {
        // The exception ends here as a failure of this one entry, so the remaining news are still
        // checked.
        check.Fail("\"click_function\" is not JSON");
        return;
    }
    if (!action.IsTable()) {
        check.Fail("\"click_function\" must be a JSON object");
        return;
    }
    const core::Table& a = *action.AsTable();
    // "menu" is looked for first and decides the form. An object holding both keys is treated as a
    // menu action, whose permitted keys do not include "url".
    if (a.Contains("menu")) {
        check.OnlyKeys(a, {"menu", "args"});
        check.Int(a, "menu", Need::Required, 0, kLastLobbyPanel);
        check.Int(a, "args", Need::Optional);
    } else if (a.Contains("url")) {
        check.OnlyKeys(a, {"url"});
        const auto url = check.Text(a, "url");
        if (url && !IsWebAddress(*url)) {
            check.Fail("\"click_function\" opens only http or https addresses");
        }
    } else {
        check.Fail("\"click_function\" needs a \"menu\" or a \"url\"");
    }
}

}  // namespace

bool IsWebAddress(const std::string& text) {
    return text.rfind("https://", 0) == 0 || text.rfind("http://", 0) == 0;
}

// Entries may stand in any order and their ids may have gaps; an id must only be at least 1 and
// unique.
void CheckNews(ValidationContext& context) {
    EntryChecker whole = context.Checker("news.json", "");
    if (!context.content.news.IsList()) {
        whole.Fail("the file must be a list of news");
        return;
    }
    const core::List& news = *context.content.news.AsList();
    std::set<int32_t> ids;
    for (size_t i = 0; i < news.Count(); ++i) {
        EntryChecker check = context.Checker("news.json", EntryLabel("news", news[i], i));
        const core::Table* t = check.TableOf(news[i], "the entry");
        if (t == nullptr) {
            continue;
        }
        check.OnlyKeys(*t, {"id", "category_name", "category_color", "name", "description",
                            "url_image", "start_time", "end_time", "duration", "loop_offset",
                            "show_countdown", "show_countdown_color", "click_function", "url"});
        if (const auto id = check.Int(*t, "id", Need::Required, 1); id && !ids.insert(*id).second) {
            check.Fail("the id " + std::to_string(*id) + " is used twice");
        }
        check.Text(*t, "name");
        check.Text(*t, "category_name");
        check.Text(*t, "description", Need::Optional);
        check.Text(*t, "url_image", Need::Optional);
        if (const auto colour = check.Text(*t, "category_color", Need::Optional);
            colour && !IsHexColour(*colour)) {
            check.Fail("\"category_color\" must be a hexadecimal colour (RRGGBB), not \"" +
                       *colour + "\"");
        }
        const auto start = check.Int(*t, "start_time", Need::Required, 0);
        // 0 or less: no end.
        const auto end = check.Int(*t, "end_time");
        // A start of 100 with an end of 100 fails, since the news would have no time to show. An
        // end of 0 or -1 skips the comparison.
        if (start && end && *end > 0 && *end <= *start) {
            check.Fail("\"end_time\" must come after \"start_time\" (or be 0: no end)");
        }
        const auto duration = check.Int(*t, "duration", Need::Optional, 0);
        const auto loop = check.Int(*t, "loop_offset", Need::Optional, 0);
        // Absent and 0 count the same, so a news with neither value does not repeat and needs no
        // further test.
        if (duration.value_or(0) != 0 || loop.value_or(0) != 0) {
            if (duration.value_or(0) == 0 || loop.value_or(0) == 0) {
                check.Fail("a repeating news needs both \"duration\" and \"loop_offset\"");
            } else if (*duration > *loop) {
                check.Fail("\"duration\" must not be longer than \"loop_offset\"");
            }
        }
        // The two countdown switches are integers, 0 or 1, and not JSON booleans like
        // "display_promo" in the shop.
        check.Int(*t, "show_countdown", Need::Optional, 0, 1);
        check.Int(*t, "show_countdown_color", Need::Optional, 0, 1);
        // "click_function" and "url" are checked separately, so an entry may carry both, either or
        // neither.
        if (const auto click = check.Text(*t, "click_function", Need::Optional)) {
            CheckClickFunction(check, *click);
        }
        if (const auto url = check.Text(*t, "url", Need::Optional); url && !IsWebAddress(*url)) {
            check.Fail("\"url\" opens only http or https addresses");
        }
    }
}

}  // namespace content
