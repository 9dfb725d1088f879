/*
 * Fetches the list of languages and their translations, from local files or from a server class,
 * and passes them to LanguageManager. An Init call chooses the source and subscribes EventOnQuery,
 * so it should come before LoadList. Both sources end in OnLoadListRemote, which stores the
 * labels, registers the codes and switches to the first known language. In remote mode a query
 * sends a request whose reply is stored by OnGetTranslationRemote. The settings live in one static
 * State that Reset puts back to its defaults.
 */
#include "framework/languages/LanguageLoader.h"

#include <optional>

#include "core/Statics.h"
#include "core/TextForm.h"
#include "framework/files/FileManager.h"
#include "framework/resources/ResourceManager.h"
#include "serializer/Gateway.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/ULog.h"

namespace Ostrel {

namespace {

struct State {
    std::string translationsExtensions = ".txt";
    bool useLocalFiles = true;
    std::string serverClass = "LanguageManager";
    std::string listMethod = "LoadList";
    std::string translationMethod = "LoadTranslation";
    std::string textureMethod = "LoadTexture";
    bool translationLoaded = false;
};

State& S() {
    // A function-local static is initialised once, on first use, so the reset hook is registered
    // once as well.
    static State state = [] {
        core::Statics::Register("Ostrel::LanguageLoader", [] { LanguageLoader::Reset(); });
        return State{};
    }();
    return state;
}

// This client never runs as a web page.
constexpr bool kInBrowser = false;

bool LocalMode() {
    // With kInBrowser false this equals useLocalFiles.
    return S().useLocalFiles && !kInBrowser;
}

const LanguageManager::LanguageEvent& QueryHandler() {
    // Subscribe uses this one object both to look for the listener and to add it.
    static const LanguageManager::LanguageEvent handler(&LanguageLoader::EventOnQuery);
    return handler;
}

// Text keys and text values only; nullopt for anything else.
std::optional<TextTable> TextPairs(const core::Value& value) {
    if (!value.IsTable()) {
        return std::nullopt;
    }
    TextTable table;
    for (const auto& [key, item] : *value.AsTable()) {
        if (!key.IsText() || !item.IsText()) {
            // One pair that is not text on both sides rejects the whole table, so the caller never
            // gets a partial list. An empty table is accepted.
            return std::nullopt;
        }
        table.Set(key.AsText(), item.AsText());
    }
    return table;
}

void LogError(const std::string& text) {
    ULog::Log(text, ULogType::Error);
}

}  // namespace

bool LanguageLoader::UseLocal() {
    return S().useLocalFiles;
}

const std::string& LanguageLoader::ServerClass() {
    return S().serverClass;
}

const std::string& LanguageLoader::TextureLoadMethod() {
    return S().textureMethod;
}

bool LanguageLoader::TranslationLoaded() {
    return S().translationLoaded;
}

const std::string& LanguageLoader::TranslationsExtensions() {
    return S().translationsExtensions;
}

void LanguageLoader::TranslationsExtensions(const std::string& value) {
    std::string bare;
    for (char c : value) {
        if (c != '.') {
            bare += c;
        }
    }
    // Dots are removed and one is put in front, so "txt" and ".txt" both give ".txt", while
    // "tar.gz" gives ".targz".
    S().translationsExtensions = "." + bare;
}

std::string LanguageLoader::GetLanguageLabel(const std::string& key) {
    const std::string* label = languageList.Find(key);
    // A code without a label is shown as itself.
    return label ? *label : key;
}

void LanguageLoader::Subscribe() {
    // Once only: a second Init must not send every query twice.
    if (!LanguageManager::HasQueryListener(QueryHandler())) {
        LanguageManager::AddQueryLanguage(QueryHandler());
    }
}

void LanguageLoader::Init(bool localLoad) {
    if (localLoad) {
        Init(ResourceManager::ResourcesPaths.at(ResourceType::Translations));
    } else {
        // Works on a copy, because the overload below takes its arguments by reference and assigns
        // them to the fields of the shared State.
        const State s = S();
        Init(s.serverClass, s.listMethod, s.translationMethod, s.textureMethod);
    }
}

void LanguageLoader::Init(const std::string& langFolder) {
    languagesFolder = langFolder;
    Subscribe();
    S().useLocalFiles = true;
}

void LanguageLoader::Init(const std::string& serverClass, const std::string& listMethod,
                          const std::string& translationMethod, const std::string& textureMethod) {
    State& s = S();
    s.serverClass = serverClass;
    s.listMethod = listMethod;
    s.translationMethod = translationMethod;
    s.textureMethod = textureMethod;
    Subscribe();
    // Switching to remote mode is what makes EventOnQuery send requests; in local mode it returns
    // at once.
    s.useLocalFiles = false;
}

void LanguageLoader::LoadList(const std::string& fileName, const core::Value& parameter) {
    if (LocalMode()) {
        const std::string path = ResourceManager::BasePath + "/" + languagesFolder + "/" + fileName;
        // LoadText returns an empty text for an absent file as well, which is why the warning
        // names both cases. The current list is then kept.
        const std::string text = FileManager::LoadText(path);
        if (text.empty()) {
            ULog::Log(path + " is empty or not exist.", ULogType::Warning);
            return;
        }
        OnLoadListLocal(core::Value(text));
        return;
    }
    // The result arrives through the callback, so languageList is not yet filled from this request
    // when the call has merely been issued.
    Gateway::GetSender()->Call(core::Value(S().serverClass), S().listMethod, parameter,
                               RemoteCallback(&LanguageLoader::OnLoadListRemote));
}

void LanguageLoader::OnLoadListLocal(const core::Value& inData) {
    auto table = core::Table::Make();
    for (const auto& [code, label] :
         FileManager::ParseIni(inData.IsText() ? inData.AsText() : std::string(), "")) {
        table->Set(core::Value(code), core::Value(label));
    }
    OnLoadListRemote(core::Value(table));
}

void LanguageLoader::OnLoadListRemote(const core::Value& inData) {
    std::optional<TextTable> list = TextPairs(inData);
    if (!list) {
        // Thrown before languageList is touched, so the previous list survives a bad reply.
        throw InvalidCastError("LanguageLoader: the language list is not a table of texts.");
    }
    languageList = *list;
    if (Gateway::Debug() && ULog::UseDebug) {
        ULog::Log("OnLoadListRemote " + core::ToText(inData) + " : count " +
                  std::to_string(languageList.Count()));
    }
    std::vector<std::string> codes;
    for (const auto& [code, label] : languageList.All()) {
        codes.push_back(code);
    }
    LanguageManager::AddLanguages(codes);
    // The languages are read back from the manager after adding, so the one chosen is the first it
    // knows, which need not come from this list.
    const std::vector<std::string> known = LanguageManager::Languages();
    if (!known.empty()) {
        LanguageManager::Change(known.front(), moduleSection);
    }
}

void LanguageLoader::LoadTranslation(const std::string& queryLanguage, const std::string& section) {
    // The language is registered before the request goes out, so the store knows it when the reply
    // brings its translations. In local mode this registration is all that happens.
    LanguageManager::AddLanguage(queryLanguage);
    EventOnQuery(queryLanguage, section);
}

void LanguageLoader::EventOnQuery(const std::string& queryLanguage, const std::string& section) {
    if (LocalMode()) {
        return;
    }
    core::Value request = core::Value::Table({{"lang", queryLanguage}, {"section", section}});
    // The reply is expected to carry "lang" and "section" again, because OnGetTranslationRemote
    // takes both from it and not from the request.
    Gateway::GetSender()->Call(core::Value(S().serverClass), S().translationMethod, request,
                               RemoteCallback(&LanguageLoader::OnGetTranslationRemote));
}

void LanguageLoader::OnGetTranslationRemote(const core::Value& inData) {
    if (inData.IsNull()) {
        LogError("LanguageLoader:Error on OnGetTranslation : NULL");
        return;
    }
    if (!inData.IsTable()) {
        LogError("LanguageLoader:Error on OnGetTranslation : Type " +
                 std::string(core::KindName(inData.kind())) + " : as string  - " +
                 core::ToText(inData));
        return;
    }
    const core::Table& reply = *inData.AsTable();
    const std::string lang = core::ToText(reply.Get("lang"));
    const std::string section = core::ToText(reply.Get("section"));
    const core::Value result = reply.Get("result");
    auto entries = std::make_shared<TextTable>();
    // The result may be an INI text, from which only the named section is read, or a ready table,
    // whose keys and values are turned into text. Any other kind leaves entries empty, and the
    // empty table is still passed on.
    if (result.IsText()) {
        for (auto& [key, text] : FileManager::ParseIni(result.AsText(), section)) {
            entries->Set(key, text);
        }
    } else if (result.IsTable()) {
        for (const auto& [key, text] : *result.AsTable()) {
            entries->Set(core::ToText(key), core::ToText(text));
        }
    }
    try {
        LanguageManager::AddTranslations(lang, section, entries, true);
    } catch (const std::exception& e) {
        // A reply for a language the store never asked about: keep the store as it is.
        LogError("LanguageLoader:Error on OnGetTranslation : " + std::string(e.what()));
        return;
    }
    // Change comes after the entries are stored, and the flag is set last, so it stays as it was
    // when the store refuses the reply.
    LanguageManager::Change(lang, section);
    S().translationLoaded = true;
}

void LanguageLoader::Reset() {
    // Assigning to the existing State keeps its reset hook in place without registering it again.
    // The list, folder and section are held outside State and are cleared one by one.
    S() = State{};
    languageList = TextTable();
    languagesFolder.clear();
    moduleSection.clear();
}

}  // namespace Ostrel
