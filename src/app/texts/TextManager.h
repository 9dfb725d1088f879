#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/JsonNode.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"

// The localised texts. Every text the user sees goes through Tr(key, default, args): the key is
// looked up in the texts of the player's language (downloaded from the site after login); a
// missing key falls back to the English default written in the code and, while the player
// plays in the language the defaults are written in, is reported once to the server so it can
// be translated. A second table of numbered texts may come from the web gateway.
//
// All state is static, lives for the run and survives scene changes. The class is also a
// scene component type whose instances do nothing. Main thread only.
class TextManager : public engine::Behaviour {
public:
    // A supported language. The five records are fixed; compare them by address or Index.
    struct Language {
        enum class GameSupportedLanguage : int32_t {
            FRENCH = 0,
            ENGLISH = 1,
            GERMAN = 2,
            SPANISH = 3,
            PORTUGUESE = 4,
        };

        std::string Name;
        std::string Code;
        int32_t Index = 0;

        static const Language FRENCH;
        static const Language ENGLISH;
        static const Language GERMAN;
        static const Language SPANISH;
        static const Language PORTUGUESE;

        // French, English, German, Spanish, Portuguese.
        static const std::vector<const Language*>& All();
        // The first record whose Name or Code equals the text exactly (case-sensitive);
        // DEFAULT_LANGUAGE for no text or no match.
        static const Language& GetLanguageByName(const std::optional<std::string>& text);
        static const Language& GetLanguageByName(const std::string& text);
        static const Language& GetLanguageByIndex(int32_t index);
        static const Language& GetLanguageByIndex(GameSupportedLanguage index) {
            return GetLanguageByIndex(static_cast<int32_t>(index));
        }
    };

    static const Language& DEFAULT_LANGUAGE;

    // Commands sent through the web gateway.
    static constexpr const char* ADD_TEXT_COMMAND = "TextManager_addText";
    static constexpr const char* LOAD_TEXT_COMMAND = "TextManager_loadText";
    // The text page under the site root; the language code follows, percent-encoded.
    static constexpr const char* TEXT_PAGE = "i18n/toXML.php?lang=";

    // The text of `key` in the loaded texts, else `defaultValue`; "{0}", "{1}"... are replaced
    // by the arguments' texts ("NULL" for a null argument) in one pass, so an argument that
    // itself reads like a placeholder is kept as it is. Placeholders without an argument stay.
    static std::string Tr(const std::string& key, const std::string& defaultValue,
                          const std::vector<core::Value>& args = {});

    // Convenience: Tr("_WIN", "{0} wins", name, 3).
    template <class First, class... Rest>
    requires(!std::same_as<std::remove_cvref_t<First>, std::vector<core::Value>>) static std::string
        Tr(const std::string& key, const std::string& defaultValue, const First& first,
           const Rest&... rest) {
        return Tr(key, defaultValue,
                  std::vector<core::Value>{core::Value(first), core::Value(rest)...});
    }

    // Obsolete form: warns and uses the key as its own default.
    static std::string Tr(const std::string& key);

    // The numbered text of `id`; else `defaultValue`, or "KEY: <id>" when that is empty.
    static std::string Tr(int32_t id, const std::string& defaultValue);

    // Starts loading the texts of `lang` from `urlRoot` (and the numbered texts when
    // `textManager_DB`) in a routine hosted by GameManager. IsRetrieving() is true until the
    // load ends, whether it succeeds or fails; a failed page keeps the previous texts.
    static void LoadText(bool textManager_DB, const std::string& lang, const std::string& urlRoot,
                         int32_t playerID);
    static bool IsRetrieving() { return retrieving; }

    // Adds each member of a JSON object (name: the id in decimal, value: its text) to the
    // numbered texts, unless the id is already there. A null or non-object is ignored; a member
    // whose name is not a 32-bit integer is skipped.
    static void SetTextsManually(const core::JsonNode* json);

    // Parses a text page into a table: every "string" element at any depth, "key" attribute
    // -> the trimmed text of its first child node; a later key wins. Nullopt when the page is
    // not a well-formed document.
    static std::optional<std::map<std::string, std::string>> ParseTextFile(std::string_view xml);

    // The address of the text page of `lang` under `urlRoot`.
    static std::string TextPageUrl(const std::string& urlRoot, const std::string& lang);

    // Static state (read by other components and tests).
    static std::map<std::string, std::string> dictionaryUI;
    static std::map<int32_t, std::string> dictionaryDB;
    static std::string lang;
    static int32_t playerID;
    static bool retrieving;
    static std::vector<std::string> alreadyAddedTextKey;

    // Back to the state at start (registered with the statics reset).
    static void Reset();

    // Registers the component type.
    static void Register();

private:
    static engine::Routine LoadRoutine(uint64_t serial, bool loadDB, std::string url,
                                       std::string code);
    static void ReportMissingKey(const std::string& key, const std::string& defaultValue);
};
