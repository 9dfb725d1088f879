#pragma once

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "core/Event.h"
#include "framework/managers/OrderedTable.h"
#include "serializer/OstrelPlugins.h"

namespace Ostrel {

// A language or section the store was asked for by name and does not hold.
class KeyNotFoundError : public std::out_of_range {
public:
    explicit KeyNotFoundError(const std::string& key)
        : std::out_of_range("The given key '" + key + "' was not present in the dictionary.") {}
};

using TextTable = OrderedTable<std::string>;
using TextTablePtr = std::shared_ptr<TextTable>;

// One section of one language: key -> translation.
class UTranslationSection {
public:
    const std::string& SectionName() const { return _name; }
    void SectionName(const std::string& name) {
        if (!name.empty()) {
            _name = name;
        }
    }
    // The translation, or the key itself.
    std::string operator[](const std::string& keyName) const;
    void SetTranslation(const std::string& key, const std::string& translation) {
        _translations->Set(key, translation);
    }
    void SetTranslation(const TextTable& translations) {
        _translations = std::make_shared<TextTable>(translations);
    }
    bool AddTranslation(const std::string& key, const std::string& translation);
    bool ContainsKey(const std::string& keyName) const { return _translations->Contains(keyName); }
    void RemoveKey(const std::string& keyName) { _translations->Remove(keyName); }
    const TextTablePtr& Translations() const { return _translations; }
    void Translations(TextTablePtr table) {
        _translations = table ? std::move(table) : std::make_shared<TextTable>();
    }
    size_t Count() const { return _translations->Count(); }
    // The translations, in table order.
    std::vector<std::string> Texts() const;

private:
    std::string _name;
    TextTablePtr _translations = std::make_shared<TextTable>();
};
using SectionPtr = std::shared_ptr<UTranslationSection>;

// One language with its sections.
class UTranslationLanguage {
public:
    explicit UTranslationLanguage(std::string key) : _key(key), _label(std::move(key)) {}
    UTranslationLanguage(std::string key, std::string label)
        : _key(std::move(key)), _label(std::move(label)) {}

    const std::string& Key() const { return _key; }
    const std::string& Label() const { return _label; }
    size_t Count() const { return _sections.Count(); }
    SectionPtr operator[](const std::string& sectionName) const;
    void Set(const std::string& sectionName, SectionPtr section) {
        _sections.Set(sectionName, std::move(section));
    }
    bool AddSection(const std::string& keyName);
    bool AddSection(SectionPtr section);
    // An existing section gets a copy; a new one holds the table itself.
    void SetSection(const std::string& sectionName, const TextTablePtr& translations);
    bool ContainsSection(const std::string& keyName) const { return _sections.Contains(keyName); }
    std::vector<SectionPtr> Sections() const;

private:
    std::string _key;
    std::string _label;
    OrderedTable<SectionPtr> _sections;
};
using LanguagePtr = std::shared_ptr<UTranslationLanguage>;

// The process-wide store of translated texts by language and section.
class LanguageManager {
public:
    using LanguageEvent = core::Callback<const std::string&, const std::string&>;

    static bool PluginHandler(const PluginPtr& plugin);
    static bool PluginRemove(const PluginPtr& plugin);

    // Subscriptions may come from any thread.
    static void AddTranslationChanged(const LanguageEvent& listener);
    static void RemoveTranslationChanged(const LanguageEvent& listener);
    static void AddQueryLanguage(const LanguageEvent& listener);
    static void RemoveQueryLanguage(const LanguageEvent& listener);
    static bool HasQueryListener(const LanguageEvent& listener);

    static LanguageManager& Instance();
    static LanguageManager& GetInstance() { return Instance(); }

    static const std::string& Language();
    static void Language(const std::string& value);
    static const std::string& Module();
    static void Module(const std::string& value);
    static void Change(const std::string& language, const std::string& sectionName);

    static std::vector<std::string> Languages();
    static bool AddLanguage(const std::string& newLanguage);
    static void AddLanguages(const std::vector<std::string>& newLanguages);
    static LanguagePtr FindLanguage(const std::string& code);

    static void AddTranslation(const std::string& language, const std::string& sectionName,
                               const std::string& key, const std::string& value, bool replaced);
    static void AddTranslations(const std::string& language, const std::string& sectionName,
                                TextTablePtr pairs, bool replaced);

    static std::string GetLabel(const std::string& key);
    static std::string GetLabel(const std::string& key, const std::string& sectionName);
    static std::string GetLabels(const std::string& oneKey, const std::string& twoKey,
                                 const std::string& spliter);
    static std::string GetLabels(const std::string& oneKey, const std::string& twoKey,
                                 const std::string& spliter, const std::string& sectionName);
    static std::string GetReplacedLabel(const std::string& key, const std::string& tag);
    static std::string GetReplacedLabel(const std::string& key, const std::string& tag,
                                        const std::string& sectionName);

    static TextTable GetTranslations();
    static TextTable GetTranslations(const std::string& sectionName);
    static TextTable GetTranslations(const std::string& sectionName, const std::string& language);
    static TextTable GetTranslations(const std::string& sectionName, const std::string& language,
                                     const std::string& partKey);

    // The placeholder GetReplacedLabel replaces.
    static inline std::string ReplacedTag = "%tag";

    // The current section read by key, unconverted; the key itself when the current language
    // lacks the current section.
    std::string operator[](const std::string& key) const;
    std::vector<LanguagePtr> All() const;

    static void Reset();

private:
    LanguageManager() = default;
};

}  // namespace Ostrel
