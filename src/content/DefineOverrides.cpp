/*
 * Loads the game content with KEY=VALUE overrides laid over its defines, and throws ContentError
 * unless the result is sound. ParseDefineOverride splits one argument; LoadContent reads the
 * folder, replaces the values, then validates the changed content and checks its pictures.
 * Overrides have to go in before validation, so that the checks see the values that will be used.
 */
#include "content/DefineOverrides.h"

#include <memory>

#include "content/ContentValidator.h"
#include "content/ValidationContext.h"
#include "content/ValidationMemo.h"
#include "core/Json.h"

namespace content {

namespace {

constexpr const char* kFile = "defines.json";

// The value text as the define's type reads it; none when it is not of that type.
std::optional<core::Value> ReadValue(const std::string& type, const std::string& text) {
    std::optional<core::Value> value;
    try {
        value = core::ParseJson(text);
    } catch (const std::exception&) {
    }
    // Text that is not JSON, or is JSON of another kind, is taken literally for a string define:
    // both abc and 12 become texts, while "abc" in quotes loses them. For other types unparsable
    // text gives none.
    if (type == "string" && (!value || !value->IsText())) {
        return core::Value(text);
    }
    if (!value || !DefineFitsType(type, *value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<DefineOverride> ParseDefineOverride(std::string_view text, std::string& error) {
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = "a define override is KEY=VALUE, not \"" + std::string(text) + "\"";
        return std::nullopt;
    }
    if (equals == 0) {
        error = "a define override needs the define's key before '=', not \"" + std::string(text) +
                "\"";
        return std::nullopt;
    }
    // The split is at the first '=', so A=b=c sets A to "b=c", and A= gives an empty value.
    return DefineOverride{std::string(text.substr(0, equals)),
                          std::string(text.substr(equals + 1))};
}

GameContent LoadContent(const std::filesystem::path& folder,
                        const std::vector<DefineOverride>& overrides) {
    ValidationMemo::Texts texts;
    GameContent content = ReadContent(folder, texts);
    std::vector<Problem> refused;
    core::Table* defines = content.defines.IsTable() ? content.defines.AsTable().get() : nullptr;
    // Refusals are gathered and thrown together, so one run names every bad override. When a key
    // is given twice the later value wins, as it replaces the entry the earlier one left.
    for (const DefineOverride& o : overrides) {
        const std::string entry = "define " + o.key;
        core::Value* found = defines != nullptr ? defines->Find(std::string_view(o.key)) : nullptr;
        const core::Value type =
            found != nullptr && found->IsTable() ? found->AsTable()->Get("type") : core::Value();
        // A type that is text can only have come from a found table, so found may be dereferenced
        // below.
        if (!type.IsText()) {
            refused.push_back({kFile, entry, "overridden, but the content has no such define"});
            continue;
        }
        const std::optional<core::Value> value = ReadValue(type.AsText(), o.value);
        if (!value) {
            refused.push_back({kFile, entry,
                               "overridden with " + o.value + ", which is not of its type \"" +
                                   type.AsText() + "\""});
            continue;
        }
        // A table of its own: the file's entry is left as read.
        auto replaced = std::make_shared<core::Table>(*found->AsTable());
        replaced->Set("value", *value);
        *found = core::Value(replaced);
    }
    if (!refused.empty()) {
        throw ContentError(std::move(refused));
    }
    // Content found sound before, unchanged and by this build, is not checked again; its
    // pictures are (they are files of their own).
    const std::optional<uint64_t> memo = ValidationMemo::Key(texts, overrides);
    std::vector<Problem> problems;
    // Without a memo key the content is validated each time, and only a result with no problems is
    // remembered, so faulty content is checked and reported again on the next load.
    if (!memo || !ValidationMemo::FoundSound(*memo)) {
        problems = Validate(content);
        if (problems.empty() && memo) {
            ValidationMemo::RememberSound(*memo);
        }
    }
    for (Problem& problem : CheckFolderPictures(content, folder)) {
        problems.push_back(std::move(problem));
    }
    if (!problems.empty()) {
        throw ContentError(std::move(problems));
    }
    return content;
}

}  // namespace content
