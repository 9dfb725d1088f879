#include "framework/languages/LanguageManager.h"

#include <algorithm>

#include "core/Statics.h"

namespace Ostrel {

namespace {

struct State {
    std::string currLanguage;
    std::string module;
    OrderedTable<LanguagePtr> cache;
    SectionPtr translation = std::make_shared<UTranslationSection>();
    std::vector<std::string> languages;
    std::vector<std::string> modules;
    core::Event<const std::string&, const std::string&> translationChanged;
    core::Event<const std::string&, const std::string&> queryLanguage;
};

State& S() {
    static State state = [] {
        core::Statics::Register("Ostrel::LanguageManager", [] { LanguageManager::Reset(); });
        return State{};
    }();
    return state;
}

std::mutex& EventLock() {
    static std::mutex lock;
    return lock;
}

// A backslash followed by n stands for a line break.
std::string Converted(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    if (what.empty()) {
        return text;
    }
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

LanguagePtr Known(const std::string& code) {
    LanguagePtr language = LanguageManager::FindLanguage(code);
    if (!language) {
        throw KeyNotFoundError(code);
    }
    return language;
}

}  // namespace

std::string UTranslationSection::operator[](const std::string& keyName) const {
    const std::string* found = _translations->Find(keyName);
    return found ? *found : keyName;
}

bool UTranslationSection::AddTranslation(const std::string& key, const std::string& translation) {
    if (_translations->Contains(key)) {
        return false;
    }
    _translations->Set(key, translation);
    return true;
}

std::vector<std::string> UTranslationSection::Texts() const {
    std::vector<std::string> texts;
    for (const auto& [key, text] : _translations->All()) {
        texts.push_back(text);
    }
    return texts;
}

SectionPtr UTranslationLanguage::operator[](const std::string& sectionName) const {
    const SectionPtr* found = _sections.Find(sectionName);
    return found ? *found : nullptr;
}

bool UTranslationLanguage::AddSection(const std::string& keyName) {
    if (_sections.Contains(keyName)) {
        return false;
    }
    auto section = std::make_shared<UTranslationSection>();
    section->SectionName(keyName);
    _sections.Set(keyName, std::move(section));
    return true;
}

bool UTranslationLanguage::AddSection(SectionPtr section) {
    if (!section || _sections.Contains(section->SectionName())) {
        return false;
    }
    const std::string name = section->SectionName();
    _sections.Set(name, std::move(section));
    return true;
}

void UTranslationLanguage::SetSection(const std::string& sectionName,
                                      const TextTablePtr& translations) {
    if (SectionPtr existing = (*this)[sectionName]) {
        existing->SetTranslation(translations ? *translations : TextTable());
        return;
    }
    auto section = std::make_shared<UTranslationSection>();
    section->SectionName(sectionName);
    section->Translations(translations);
    _sections.Set(sectionName, std::move(section));
}

std::vector<SectionPtr> UTranslationLanguage::Sections() const {
    std::vector<SectionPtr> sections;
    for (const auto& [name, section] : _sections.All()) {
        sections.push_back(section);
    }
    return sections;
}

bool LanguageManager::PluginHandler(const PluginPtr& /*plugin*/) {
    return true;
}

bool LanguageManager::PluginRemove(const PluginPtr& /*plugin*/) {
    return true;
}

void LanguageManager::AddTranslationChanged(const LanguageEvent& listener) {
    std::lock_guard<std::mutex> lock(EventLock());
    S().translationChanged += listener;
}

void LanguageManager::RemoveTranslationChanged(const LanguageEvent& listener) {
    std::lock_guard<std::mutex> lock(EventLock());
    S().translationChanged -= listener;
}

void LanguageManager::AddQueryLanguage(const LanguageEvent& listener) {
    std::lock_guard<std::mutex> lock(EventLock());
    S().queryLanguage += listener;
}

void LanguageManager::RemoveQueryLanguage(const LanguageEvent& listener) {
    std::lock_guard<std::mutex> lock(EventLock());
    S().queryLanguage -= listener;
}

bool LanguageManager::HasQueryListener(const LanguageEvent& listener) {
    std::lock_guard<std::mutex> lock(EventLock());
    return S().queryLanguage.Contains(listener);
}

LanguageManager& LanguageManager::Instance() {
    static LanguageManager instance;
    return instance;
}

const std::string& LanguageManager::Language() {
    return S().currLanguage;
}

void LanguageManager::Language(const std::string& value) {
    State& s = S();
    if (value == s.currLanguage) {
        return;
    }
    AddLanguage(value);
    s.currLanguage = value;
    Change(s.currLanguage, s.module);
}

const std::string& LanguageManager::Module() {
    return S().module;
}

void LanguageManager::Module(const std::string& value) {
    State& s = S();
    if (value == s.module) {
        return;
    }
    if (std::find(s.modules.begin(), s.modules.end(), value) == s.modules.end()) {
        LanguagePtr current = Known(s.currLanguage);
        s.modules.push_back(value);
        current->AddSection(value);
    }
    s.module = value;
    Change(s.currLanguage, s.module);
}

void LanguageManager::Change(const std::string& language, const std::string& sectionName) {
    State& s = S();
    s.currLanguage = language;
    s.module = sectionName;
    LanguagePtr lang = FindLanguage(language);
    SectionPtr section = lang ? (*lang)[sectionName] : nullptr;
    if (section) {
        s.translation = section;
        s.translationChanged.Invoke(language, sectionName);
    } else {
        s.queryLanguage.Invoke(language, sectionName);
    }
}

std::vector<std::string> LanguageManager::Languages() {
    return S().languages;
}

bool LanguageManager::AddLanguage(const std::string& newLanguage) {
    State& s = S();
    if (s.cache.Contains(newLanguage)) {
        return false;
    }
    s.languages.push_back(newLanguage);
    s.cache.Set(newLanguage, std::make_shared<UTranslationLanguage>(newLanguage));
    return true;
}

void LanguageManager::AddLanguages(const std::vector<std::string>& newLanguages) {
    for (const std::string& code : newLanguages) {
        AddLanguage(code);
    }
}

LanguagePtr LanguageManager::FindLanguage(const std::string& code) {
    LanguagePtr* found = S().cache.Find(code);
    return found ? *found : nullptr;
}

void LanguageManager::AddTranslation(const std::string& language, const std::string& sectionName,
                                     const std::string& key, const std::string& value,
                                     bool replaced) {
    LanguagePtr lang = Known(language);
    SectionPtr section = (*lang)[sectionName];
    if (!section) {
        auto table = std::make_shared<TextTable>();
        table->Set(key, value);
        lang->SetSection(sectionName, table);
        S().modules.push_back(sectionName);
    } else if (!section->ContainsKey(key)) {
        section->SetTranslation(key, value);
    } else if (replaced) {
        section->SetTranslation(key, value);
    }
}

void LanguageManager::AddTranslations(const std::string& language, const std::string& sectionName,
                                      TextTablePtr pairs, bool replaced) {
    LanguagePtr lang = Known(language);
    if (!pairs) {
        pairs = std::make_shared<TextTable>();
    }
    auto fresh = [&] {
        auto section = std::make_shared<UTranslationSection>();
        section->SectionName(sectionName);
        section->Translations(pairs);
        return section;
    };
    if (!lang->ContainsSection(sectionName)) {
        lang->Set(sectionName, fresh());
        S().modules.push_back(sectionName);
    } else if (replaced) {
        lang->Set(sectionName, fresh());
    }
}

std::string LanguageManager::GetLabel(const std::string& key) {
    const SectionPtr& section = S().translation;
    return section->ContainsKey(key) ? Converted((*section)[key]) : key;
}

std::string LanguageManager::GetLabel(const std::string& key, const std::string& sectionName) {
    SectionPtr section = (*Known(S().currLanguage))[sectionName];
    return section && section->ContainsKey(key) ? Converted((*section)[key]) : key;
}

std::string LanguageManager::GetLabels(const std::string& oneKey, const std::string& twoKey,
                                       const std::string& spliter) {
    return GetLabel(oneKey) + spliter + GetLabel(twoKey);
}

std::string LanguageManager::GetLabels(const std::string& oneKey, const std::string& twoKey,
                                       const std::string& spliter, const std::string& sectionName) {
    return GetLabel(oneKey, sectionName) + spliter + GetLabel(twoKey, sectionName);
}

std::string LanguageManager::GetReplacedLabel(const std::string& key, const std::string& tag) {
    return ReplaceAll(GetLabel(key), ReplacedTag, tag);
}

std::string LanguageManager::GetReplacedLabel(const std::string& key, const std::string& tag,
                                              const std::string& sectionName) {
    return ReplaceAll(GetLabel(key, sectionName), ReplacedTag, tag);
}

TextTable LanguageManager::GetTranslations() {
    return GetTranslations(S().module, S().currLanguage);
}

TextTable LanguageManager::GetTranslations(const std::string& sectionName) {
    return GetTranslations(sectionName, S().currLanguage);
}

TextTable LanguageManager::GetTranslations(const std::string& sectionName,
                                           const std::string& language) {
    LanguagePtr lang = FindLanguage(language);
    SectionPtr section = lang ? (*lang)[sectionName] : nullptr;
    return section ? *section->Translations() : TextTable();
}

TextTable LanguageManager::GetTranslations(const std::string& sectionName,
                                           const std::string& language,
                                           const std::string& partKey) {
    TextTable out;
    const TextTable all = GetTranslations(sectionName, language);
    for (const auto& [key, text] : all.All()) {
        if (key.find(partKey) != std::string::npos) {
            out.Set(key, Converted(text));
        }
    }
    return out;
}

std::string LanguageManager::operator[](const std::string& key) const {
    SectionPtr section = (*Known(S().currLanguage))[S().module];
    return section ? (*section)[key] : key;
}

std::vector<LanguagePtr> LanguageManager::All() const {
    std::vector<LanguagePtr> all;
    for (const auto& [code, language] : S().cache.All()) {
        all.push_back(language);
    }
    return all;
}

void LanguageManager::Reset() {
    std::lock_guard<std::mutex> lock(EventLock());
    S() = State{};
    ReplacedTag = "%tag";
}

}  // namespace Ostrel
