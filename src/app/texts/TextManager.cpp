/*
 * Resolves texts from two static tables: string keys filled from a downloaded XML page, and
 * integer ids filled from a gateway reply or by SetTextsManually. LoadText takes a new serial,
 * stops the previous routine and starts LoadRoutine on GameManager; that routine replaces the
 * first table as a whole and then, if asked, adds to the second. Tr reads the tables at any time,
 * so a look-up made before the page arrives gets the caller's default. The serial ties the
 * retrieving flag to the newest load, so an older routine that ends late cannot clear it.
 */
#include "app/texts/TextManager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/WebCommands.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "core/TextForm.h"
#include "engine/scene/AskedNames.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/Http.h"

namespace {

constexpr const char* kDomain = "texts";
// A text page is a few hundred kilobytes; anything far larger is not one.
constexpr size_t kMaxPageBytes = 8u << 20;

// The function-local static registers the reset once, however often this runs, so the entry points
// below can each call it first.
void RegisterReset() {
    static const bool registered = [] {
        core::Statics::Register("TextManager", [] { TextManager::Reset(); });
        return true;
    }();
    (void)registered;
}

// Also at start-up: tests fill the tables directly before any call.
const bool kResetRegistered = (RegisterReset(), true);

// Plain comparisons do not depend on the locale and accept negative char values, which
// std::isspace must not be given.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    return std::string(text.substr(begin, end - begin));
}

// "{i}" -> the text of argument i, in one left-to-right pass: what an argument brings in (a
// player's name that reads "{1}") is never expanded again.
std::string ReplacePlaceholders(const std::string& text, const std::vector<core::Value>& args) {
    if (args.empty()) {
        return text;
    }
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i + 1);
            // An empty pair "{}" has close == i + 1 and is copied as it stands.
            if (close != std::string::npos && close > i + 1) {
                const std::string_view digits(text.data() + i + 1, close - i - 1);
                // Leading zeros are refused: "{0}" and "{10}" are placeholders, "{01}" is ordinary
                // text.
                const bool plain = std::all_of(digits.begin(), digits.end(),
                                               [](char c) { return c >= '0' && c <= '9'; }) &&
                                   (digits.size() == 1 || digits[0] != '0');
                size_t index = 0;
                // At most nine digits keep index at 999999999 or below, so the sum cannot overflow
                // even a 32-bit size_t.
                if (plain && digits.size() <= 9) {
                    for (char c : digits) {
                        index = index * 10 + static_cast<size_t>(c - '0');
                    }
                    if (index < args.size()) {
                        out +=
                            args[index].IsNull() ? std::string("NULL") : core::ToText(args[index]);
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // Only one character is copied before looking again. In "{a{0}" the first brace reaches
        // the closing one with "a{0" between them, which is no number; the brace and the a are
        // copied, and "{0}" is then found and replaced.
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // A plain char may be negative for bytes above 0x7F, and the shift would then index
        // outside kHex. As unsigned, the byte 0xE9 becomes "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

// The player's language and the language the code's defaults are written in.
const TextManager::Language& PlayerLanguage() {
    GameManager* manager = GameManager::instance().get();
    return TextManager::Language::GetLanguageByName(manager ? manager->GetPlayerLang()
                                                            : std::string());
}

const TextManager::Language& MasterLanguage() {
    GameManager* manager = GameManager::instance().get();
    if (!manager || !manager->GetCurrentConfig()) {
        return TextManager::DEFAULT_LANGUAGE;
    }
    return manager->GetCurrentConfig()->GetGameMasterLanguage();
}

// A report before the gateway is set up would be dropped: the key is then reported the next
// time it is met instead.
bool GatewayReady() {
    return WebCommands::Ready();
}

// The id and text of one numbered row: its first two entries, in the row's order.
bool ReadNumberedRow(const core::Value& row, int32_t& id, std::string& text) {
    // The two entries are taken by position and their keys are ignored, so a row needs at least
    // two; further entries have no effect.
    if (!row.IsTable() || row.AsTable()->Count() < 2) {
        return false;
    }
    const auto& entries = row.AsTable()->Entries();
    const core::Value& first = entries[0].second;
    const core::Value& second = entries[1].second;
    if (first.IsInteger()) {
        const int64_t wide = first.ToInt64();
        // Checked before the narrowing cast, which would turn 4294967297 into id 1 and so define
        // the wrong text.
        if (wide < INT32_MIN || wide > INT32_MAX) {
            return false;
        }
        id = static_cast<int32_t>(wide);
    } else if (!(first.IsText() && core::TryParseInt32(first.AsText(), id))) {
        return false;
    }
    // A null text still defines the id, as an empty string, so a later Tr for it returns that and
    // not the caller's default.
    text = second.IsNull()   ? std::string()
           : second.IsText() ? second.AsText()
                             : core::ToText(second);
    return true;
}

// What the numbered-texts command answered: the rows are the reply itself (a list), or, from a
// server that keeps pushed sections on every reply, the list under "texts" of a table.
const core::Value* NumberedRows(const core::Value& reply) {
    if (reply.IsList()) {
        return &reply;
    }
    if (reply.IsTable()) {
        const core::Value* rows = reply.AsTable()->Find("texts");
        if (rows && rows->IsList()) {
            return rows;
        }
    }
    return nullptr;
}

void AddNumberedRows(const core::Value& reply) {
    const core::Value* rows = NumberedRows(reply);
    if (!rows) {
        core::Log::Warning(kDomain,
                           "the numbered texts did not arrive: " +
                               (reply.IsText() ? reply.AsText() : std::string("unexpected reply")));
        return;
    }
    // Bad rows are counted and reported together, so a reply full of them gives one warning and
    // the good rows are still added.
    size_t skipped = 0;
    for (const core::Value& row : *rows->AsList()) {
        int32_t id = 0;
        std::string text;
        if (!ReadNumberedRow(row, id, text)) {
            ++skipped;
            continue;
        }
        // Only ever added to: a repeated id keeps the text it already has.
        TextManager::dictionaryDB.emplace(id, std::move(text));
    }
    if (skipped > 0) {
        core::Log::Warning(
            kDomain, "skipped " + std::to_string(skipped) + " malformed numbered text row(s)");
    }
}

// Ends the retrieval when the load routine ends in any way (finished, stopped, its host gone),
// unless a newer load has taken over.
struct RetrievalGuard {
    // The number of the load that owns this guard, fixed when its routine starts.
    uint64_t serial;
    ~RetrievalGuard();
};

// The number of the newest load. LoadText and Reset both raise it, which makes every earlier guard
// stale.
uint64_t currentSerial = 0;
// The newest load's handle is kept together with its host, because LoadText must stop the routine
// through the behaviour that started it.
engine::Coroutine currentRoutine;
engine::Ref<engine::Behaviour> currentHost;

RetrievalGuard::~RetrievalGuard() {
    // If load 2 starts while load 1 runs, the guard of load 1 compares 1 with 2 and leaves the
    // flag for load 2 to clear.
    if (serial == currentSerial) {
        TextManager::retrieving = false;
    }
}

}  // namespace

// ---- languages ----

const TextManager::Language TextManager::Language::FRENCH{"French", "fr", 0};
// The codes are not all ISO 639 ones: English is "us" and Portuguese is "br". Looking up "pt"
// therefore matches no record and gives DEFAULT_LANGUAGE.
const TextManager::Language TextManager::Language::ENGLISH{"English", "us", 1};
const TextManager::Language TextManager::Language::GERMAN{"German", "de", 2};
const TextManager::Language TextManager::Language::SPANISH{"Spanish", "es", 3};
const TextManager::Language TextManager::Language::PORTUGUESE{"Portuguese", "br", 4};
// A reference and not a copy, so it has the address of ENGLISH and comparing languages by address
// works for the default too.
const TextManager::Language& TextManager::DEFAULT_LANGUAGE = TextManager::Language::ENGLISH;

const std::vector<const TextManager::Language*>& TextManager::Language::All() {
    static const std::vector<const Language*> all = {&FRENCH, &ENGLISH, &GERMAN, &SPANISH,
                                                     &PORTUGUESE};
    return all;
}

const TextManager::Language& TextManager::Language::GetLanguageByName(
    const std::optional<std::string>& text) {
    return text ? GetLanguageByName(*text) : DEFAULT_LANGUAGE;
}

const TextManager::Language& TextManager::Language::GetLanguageByName(const std::string& text) {
    for (const Language* language : All()) {
        if (language->Name == text || language->Code == text) {
            return *language;
        }
    }
    return DEFAULT_LANGUAGE;
}

// Searches by Index and does not use it as a position, so -1 or 5 gives DEFAULT_LANGUAGE and not
// an access out of bounds.
const TextManager::Language& TextManager::Language::GetLanguageByIndex(int32_t index) {
    for (const Language* language : All()) {
        if (language->Index == index) {
            return *language;
        }
    }
    return DEFAULT_LANGUAGE;
}

// ---- state ----

std::map<std::string, std::string> TextManager::dictionaryUI;
// The code here adds to this table with emplace, so the first text for an id stays, through later
// loads too, until Reset clears it.
std::map<int32_t, std::string> TextManager::dictionaryDB;
std::string TextManager::lang;
int32_t TextManager::playerID = 0;
bool TextManager::retrieving = false;
// Keys for which a report was attempted; ReportMissingKey checks it so that none is sent twice.
std::vector<std::string> TextManager::alreadyAddedTextKey;

void TextManager::Reset() {
    dictionaryUI.clear();
    dictionaryDB.clear();
    lang.clear();
    playerID = 0;
    retrieving = false;
    alreadyAddedTextKey.clear();
    ++currentSerial;  // a load still running belongs to the old state
    currentRoutine = engine::Coroutine();
    currentHost.reset();
}

// ---- look-ups ----

std::string TextManager::Tr(const std::string& key, const std::string& defaultValue,
                            const std::vector<core::Value>& args) {
    RegisterReset();
    engine::AskedNames::Note(engine::AskedNames::Kind::Text, key);
    // An entry wins by being present, even if its text is empty; only an absent key goes on to the
    // report and the default.
    if (auto it = dictionaryUI.find(key); it != dictionaryUI.end()) {
        return ReplacePlaceholders(it->second, args);
    }
    // The default is reported before its placeholders are filled, so the server gets "{0} wins"
    // and not one player's name.
    ReportMissingKey(key, defaultValue);
    return ReplacePlaceholders(defaultValue, args);
}

std::string TextManager::Tr(const std::string& key) {
    core::Log::Warning(kDomain,
                       "WARNING: Obsolete function.\nPlease use 'string Tr(string key, string "
                       "defaultValue, params object[] optionalArgs)' to have a default value.");
    return Tr(key, key, {});
}

// A missing id is not reported to the server, unlike a missing string key.
std::string TextManager::Tr(int32_t id, const std::string& defaultValue) {
    if (auto it = dictionaryDB.find(id); it != dictionaryDB.end()) {
        return it->second;
    }
    return defaultValue.empty() ? "KEY: " + std::to_string(id) : defaultValue;
}

void TextManager::ReportMissingKey(const std::string& key, const std::string& defaultValue) {
    if (key.empty() || defaultValue.empty()) {
        return;
    }
    if (std::find(alreadyAddedTextKey.begin(), alreadyAddedTextKey.end(), key) !=
        alreadyAddedTextKey.end()) {
        return;
    }
    // Comparing addresses works because GetLanguageByName returns references to the fixed records.
    // Leaving here does not note the key, so it can still be reported once the languages match and
    // the gateway is ready.
    if (&PlayerLanguage() != &MasterLanguage() || !GatewayReady()) {
        return;
    }
    // Noted before sending, so a send that throws is not repeated each time a screen asks for the
    // same text.
    alreadyAddedTextKey.push_back(key);
    try {
        WebCommands::Send(ADD_TEXT_COMMAND,
                          core::Value::Table({{"key", key}, {"value", defaultValue}}),
                          WebCommands::Reply());
    } catch (const std::exception& e) {
        // A missing translation must never break the screen that asked for the text.
        core::Log::Warning(kDomain,
                           "could not report the missing text \"" + key + "\": " + e.what());
    }
}

// ---- the text page ----

std::optional<std::map<std::string, std::string>> TextManager::ParseTextFile(std::string_view xml) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        return std::nullopt;
    }
    // The parser takes several top-level elements; a document has exactly one.
    int roots = 0;
    // Only elements count, so other top-level nodes do not spoil the page; two sibling elements
    // give 2 and no table.
    for (pugi::xml_node child : document.children()) {
        roots += child.type() == pugi::node_element ? 1 : 0;
    }
    if (roots != 1) {
        return std::nullopt;
    }
    std::map<std::string, std::string> texts;
    // An explicit stack: a hostile page may nest deeply.
    std::vector<pugi::xml_node> pending;
    // Pushed last to first so that they are popped first to last. Visiting in document order is
    // what lets a later duplicate key win in the assignment below.
    for (pugi::xml_node child = document.last_child(); child; child = child.previous_sibling()) {
        pending.push_back(child);
    }
    while (!pending.empty()) {
        const pugi::xml_node node = pending.back();
        pending.pop_back();
        if (node.type() != pugi::node_element) {
            continue;
        }
        if (std::string_view(node.name()) == "string") {
            const pugi::xml_attribute key = node.attribute("key");
            const pugi::xml_node first = node.first_child();
            // Without a key or a text the entry defines nothing: the code's default stays.
            if (key && *key.value() != '\0' &&
                (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) {
                // Only the first child node supplies the text: whatever follows a nested element
                // inside the entry is left out.
                texts[key.value()] = Trim(first.value());
            }
        }
        // Children are pushed for every element, whatever its name, so entries are found at any
        // depth, even inside another entry.
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling()) {
            pending.push_back(child);
        }
    }
    // A well-formed page without entries gives an empty table, not nullopt; LoadRoutine then
    // installs it and string keys fall back to their defaults.
    return texts;
}

std::string TextManager::TextPageUrl(const std::string& urlRoot, const std::string& code) {
    std::string url = urlRoot;
    // An empty root gets no slash, so the result stays a relative address.
    if (!url.empty() && url.back() != '/') {
        url.push_back('/');
    }
    // Encoding keeps the whole code inside the query parameter: "a&b" is sent as "a%26b" and does
    // not start a second one.
    return url + TEXT_PAGE + PercentEncode(code);
}

// ---- loading ----

void TextManager::LoadText(bool textManager_DB, const std::string& language,
                           const std::string& urlRoot, int32_t player) {
    RegisterReset();
    playerID = player;
    // Trimmed once here, so the page address, the gateway command and lang all carry the same
    // code.
    lang = Trim(language);
    // Raised before the old routine is stopped: if stopping it destroys its guard, the guard must
    // already see a newer serial, or it would clear the flag set for this load.
    const uint64_t serial = ++currentSerial;
    retrieving = true;

    // A load still running gives way to this one.
    if (engine::Behaviour* previous = currentHost.get(); previous && currentRoutine.isRunning()) {
        previous->StopCoroutine(currentRoutine);
    }
    GameManager* host = GameManager::instance().get();
    if (!host) {
        core::Log::Warning(kDomain,
                           "no GameManager hosts the text load; the texts stay as they are");
        // No routine was started, so there is no guard to clear the flag; left set, IsRetrieving
        // would stay true until another load or a Reset.
        retrieving = false;
        return;
    }
    currentHost = host;
    currentRoutine =
        host->StartCoroutine(LoadRoutine(serial, textManager_DB, TextPageUrl(urlRoot, lang), lang));
}

// The strings are taken by value because the coroutine goes on after LoadText has returned: its
// frame keeps copies, while references could dangle or follow a later change of lang.
engine::Routine TextManager::LoadRoutine(uint64_t serial, bool loadDB, std::string url,
                                         std::string code) {
    // Lives in the coroutine frame, so its destructor runs at each co_return, at the normal end
    // and when a suspended routine is destroyed.
    RetrievalGuard guard{serial};

    // Shared between the routine and a callback. The shared_ptr captured by the callback keeps it
    // alive, so an answer that comes after the routine was stopped still writes to valid memory.
    // The page uses response, the numbered texts use reply.
    struct Pending {
        bool done = false;
        platform::HttpResponse response;
        core::Value reply;
    };
    auto page = std::make_shared<Pending>();
    platform::HttpRequest request = platform::HttpRequest::Get(url);
    request.maxBodyBytes = kMaxPageBytes;
    platform::Http::Send(std::move(request), [page](const platform::HttpResponse& response) {
        page->response = response;
        // Set after the response is stored, because the wait ends on this flag and the routine
        // then reads the response.
        page->done = true;
    });
    engine::WaitUntil pageArrived([page] { return page->done; });
    co_await pageArrived;

    if (!page->response.ok()) {
        core::Log::Warning(kDomain, "the texts of \"" + code + "\" could not be downloaded (" +
                                        page->response.error + "); the texts stay as they are");
    } else if (auto texts = ParseTextFile(page->response.text())) {
        // Replaces the table and does not merge, so keys of the previous language cannot linger
        // beside the new ones.
        dictionaryUI = std::move(*texts);
    } else {
        core::Log::Warning(kDomain, "the texts of \"" + code +
                                        "\" are not a well-formed document; the texts stay as "
                                        "they are");
    }

    // Reached after a failed page as well: the numbered texts do not depend on the page.
    if (!loadDB) {
        co_return;
    }
    if (!GatewayReady()) {
        core::Log::Warning(kDomain, "the web gateway is not set up: no numbered texts");
        co_return;
    }
    auto numbered = std::make_shared<Pending>();
    try {
        WebCommands::Send(LOAD_TEXT_COMMAND, core::Value::Table({{"lang", code}}),
                          WebCommands::Reply([numbered](const core::Value& reply) {
                              numbered->reply = reply;
                              numbered->done = true;
                          }));
    } catch (const std::exception& e) {
        core::Log::Warning(kDomain,
                           std::string("the numbered texts could not be asked for: ") + e.what());
        // Leaves without waiting, since the reply that would set done may never come after a
        // failed send; the guard then ends the retrieval.
        co_return;
    }
    engine::WaitUntil replied([numbered] { return numbered->done; });
    co_await replied;
    AddNumberedRows(numbered->reply);
}

void TextManager::SetTextsManually(const nlohmann::ordered_json* json) {
    RegisterReset();
    if (!json || !json->is_object()) {
        return;
    }
    for (const auto& [name, value] : json->items()) {
        int32_t id = 0;
        if (!core::TryParseInt32(name, id)) {
            continue;
        }
        // A value that is not a string is stored as its JSON text: 5 becomes "5" and null becomes
        // "null", whereas a null in a gateway row becomes an empty text.
        dictionaryDB.emplace(id, value.is_string() ? value.get<std::string>() : value.dump());
    }
}

void TextManager::Register() {
    engine::ComponentRegistry::Register<TextManager>("TextManager");
}
