// Checks of defines.json.
#include <cstdint>
#include <string>

#include "content/RequiredDefines.h"
#include "content/ValidationContext.h"
#include "core/Json.h"
#include "core/TextForm.h"

namespace content {

namespace {

// Handed to every Checker call here, so both passes over the defines report under the same file
// name.
constexpr const char* kFile = "defines.json";

// Accepts ASCII capitals, digits and underscores by explicit ranges, so the result does not depend
// on the locale. "RANK_2" passes, "Rank2" is refused at the "a", and an empty key is refused
// before the loop, which would otherwise let it through.
bool PlaceholderName(const std::string& key) {
    if (key.empty()) {
        return false;
    }
    for (char c : key) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

// Requires strictly rising values: 0, 100, 100 fails at element 2. An element that cannot be read
// leaves previous alone, so its successor is compared with the last readable one.
void CheckAscending(EntryChecker& check, const core::List& list) {
    // The 64-bit minimum lies below every 32-bit value, so the first threshold cannot fail.
    int64_t previous = INT64_MIN;
    for (size_t i = 0; i < list.Count(); ++i) {
        const auto value = check.IntValue(list[i], "element " + std::to_string(i));
        if (value && *value <= previous) {
            check.Fail("thresholds must rise: element " + std::to_string(i) + " is " +
                       std::to_string(*value));
        }
        if (value) {
            previous = *value;
        }
    }
}

// Starts from the list of required defines instead of the file's own keys, which is how an absent
// define gets noticed. It runs even after the per-entry pass has reported failures, so it tests
// each kind again before using AsTable or AsList.
void CheckRequired(ValidationContext& context, const core::Table& defines) {
    for (const RequiredDefine& required : RequiredDefines()) {
        EntryChecker check = context.Checker(kFile, std::string("define ") + required.key);
        const core::Value& entry = defines.Get(required.key);
        if (!entry.IsTable()) {
            check.Fail(std::string("is missing (the client reads it as \"") + required.type +
                       "\")");
            continue;
        }
        const core::Value& type = entry.AsTable()->Get("type");
        if (!type.IsText() || type.AsText() != required.type) {
            check.Fail(std::string("must have the type \"") + required.type + "\"");
            continue;
        }
        const core::Table& t = *entry.AsTable();
        // The min and max of a required define are applied to the type "number" alone.
        if (std::string(required.type) == "number") {
            check.Int(t, "value", EntryChecker::Need::Required, required.min, required.max);
        }
    }
    // A rank define that is absent or holds no list is passed over here; only the order of an
    // existing list is judged.
    for (const char* ranks : {"PLAYER_RANK_POINTS", "TEAM_RANK_POINTS"}) {
        const core::Value& entry = defines.Get(ranks);
        if (entry.IsTable() && entry.AsTable()->Get("value").IsList()) {
            EntryChecker check = context.Checker(kFile, std::string("define ") + ranks);
            CheckAscending(check, *entry.AsTable()->Get("value").AsList());
        }
    }
    for (const char* chest : {"SCHEDULED_CHEST_TYPE", "DESTRUCTION_CHEST_TYPE"}) {
        const core::Value& entry = defines.Get(chest);
        if (entry.IsTable() && IsInt32(entry.AsTable()->Get("value"))) {
            // IsInt32 has to come first: it guarantees that the cast from double fits.
            const int32_t type = static_cast<int32_t>(entry.AsTable()->Get("value").ToDouble());
            if (!context.chestTypes.count(type)) {
                context.Checker(kFile, std::string("define ") + chest)
                    .Fail("names the chest type " + std::to_string(type) +
                          ", which chests.json does not hold");
            }
        }
    }
}

}  // namespace

// Whether the value has the kind its declared type stores.
bool DefineFitsType(const std::string& type, const core::Value& value) {
    if (type == "number")
        return IsInt32(value);
    if (type == "float")
        return value.IsNumber();
    if (type == "bool")
        return value.IsBool();
    if (type == "string")
        return value.IsText();
    if (type == "object")
        return value.IsTable();
    if (type == "array")
        return value.IsList();
    // Names outside the six above fit nothing. A new type needs a branch here and an entry in the
    // list in CheckDefines; with only one of the two, its defines still fail.
    return false;
}

// Checks each entry by itself first, then hands the whole table to CheckRequired for the rules
// that need particular defines.
void CheckDefines(ValidationContext& context) {
    EntryChecker file = context.Checker(kFile, "");
    const core::Table* defines = file.TableOf(context.content.defines, "the file");
    if (defines == nullptr) {
        return;
    }
    for (const auto& [key, entry] : *defines) {
        const std::string name = core::ToText(key);
        EntryChecker check = context.Checker(kFile, "define " + name);
        if (!PlaceholderName(name)) {
            check.Fail("a define key holds only A-Z, 0-9 and _");
        }
        const core::Table* t = check.TableOf(entry, "the entry");
        if (t == nullptr) {
            continue;
        }
        check.OnlyKeys(*t, {"type", "value", "about"});
        check.Text(*t, "about", EntryChecker::Need::Optional);
        const auto type = check.Text(*t, "type");
        if (!type) {
            continue;
        }
        // One chain, so an entry gets at most one of these failures, and DefineFitsType sees only
        // known types and present values.
        if (*type != "number" && *type != "float" && *type != "bool" && *type != "string" &&
            *type != "object" && *type != "array") {
            check.Fail("unknown type \"" + *type + "\"");
        } else if (!t->Contains("value")) {
            check.Fail("\"value\" is missing");
        } else if (!DefineFitsType(*type, t->Get("value"))) {
            check.Fail("the value " + core::ToJson(t->Get("value")) + " does not fit the type \"" +
                       *type + "\"");
        }
    }
    CheckRequired(context, *defines);
}

}  // namespace content
