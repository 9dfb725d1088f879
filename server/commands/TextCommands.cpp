// "TextManager_addText" (a client reports a key it has no translation for) and
// "TextManager_loadText" (the numbered texts of a language). Raw commands: the client sends the
// report without waiting for an answer, and reads the numbered texts as rows.

#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"
#include "server/http/TextPage.h"
#include "server/storage/TextStore.h"

namespace server {

namespace {

// Keys are short single-line names; defaults are what the code writes, a paragraph at most.
constexpr TextRule kKeyRule{1, 128, false};
constexpr TextRule kValueRule{1, 4096, true};
constexpr TextRule kLangRule{0, 32, false};

Reply AddText(CommandContext& c) {
    const std::string key = c.Text("key", kKeyRule);
    const std::string value = c.Text("value", kValueRule);
    TextStore texts(c.store().database());
    if (!texts.Report(key, value, c.now())) {
        Refuse("Too many reported texts");
    }
    return Reply::Plain(DataTable({{"success", true}}));
}

// The reply is the list of rows itself, each a two-entry table {"id", "text"} in that order
// (the client reads a row's entries in order), in id order; a language the server does not know
// gets the English rows, as the texts page does.
Reply LoadText(CommandContext& c) {
    const std::string lang = TextPage::LanguageCode(c.Text("lang", kLangRule));
    TextStore texts(c.store().database());
    std::vector<core::Value> rows;
    for (const NumberedText& t : texts.Numbered(lang)) {
        rows.push_back(core::Value::Table({{"id", t.id}, {"text", t.text}}));
    }
    return Reply::List(ListOf(std::move(rows)).AsList());
}

}  // namespace

void RegisterTextCommands(Gateway& gateway) {
    // Texts are asked for and reported before and after login alike.
    const CommandSpec open{ReplyForm::Plain, false};
    gateway.Register("TextManager", "addText", AddText, open);
    gateway.Register("TextManager", "loadText", LoadText, open);
}

}  // namespace server
