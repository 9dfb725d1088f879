#pragma once

#include <string>

#include "core/Value.h"
#include "framework/languages/LanguageManager.h"
#include "serializer/OstrelPlugins.h"

namespace Ostrel {

// Fills the language store: the language list from a local file or the server, and each
// queried section from the server.
class LanguageLoader {
public:
    static inline TextTable languageList;
    static inline std::string languagesFolder;
    static inline std::string moduleSection;

    static bool UseLocal();
    static const std::string& ServerClass();
    static const std::string& TextureLoadMethod();
    static bool TranslationLoaded();
    static const std::string& TranslationsExtensions();
    static void TranslationsExtensions(const std::string& value);

    static std::string GetLanguageLabel(const std::string& key);

    static void Init(bool localLoad);
    static void Init(const std::string& langFolder);
    static void Init(const std::string& serverClass, const std::string& listMethod,
                     const std::string& translationMethod, const std::string& textureMethod);

    static void LoadList(const std::string& fileName, const core::Value& parameter);
    static void OnLoadListLocal(const core::Value& inData);
    static void OnLoadListRemote(const core::Value& inData);
    static void LoadTranslation(const std::string& queryLanguage, const std::string& section);
    static void EventOnQuery(const std::string& queryLanguage, const std::string& section);
    static void OnGetTranslationRemote(const core::Value& inData);

    static void Reset();

private:
    static void Subscribe();
};

// Names Russian for the store's plug-in manager; its table is empty.
class ILanguageLibrary {
public:
    virtual ~ILanguageLibrary() = default;
    virtual std::string Key() const = 0;
    virtual std::string Label() const = 0;
    virtual std::string Section() const = 0;
    virtual TextTable Translation() const = 0;
};

class ULanguageLibraryRu : public ILanguageLibrary, public IOstrelPlugin {
public:
    std::string Key() const override { return "ru"; }
    std::string Label() const override { return "Русский"; }
    std::string Section() const override { return ""; }
    TextTable Translation() const override { return {}; }
    std::string PluginType() const override { return UPluginType::Language; }
    void Activate() override {}
    void Added() override {}
    void Remove() override {}
};

}  // namespace Ostrel
