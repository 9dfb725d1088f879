// Checks of localizations.json, team_roles.json and assets_bundles.json, and of the define
// placeholders of every display text.
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "content/ValidationContext.h"
#include "core/Placeholders.h"

namespace content {

namespace {

using Need = EntryChecker::Need;

// Takes 1 to 16 characters, each an upper-case letter, a digit or an underscore: "EU_1" passes,
// while "eu" and the empty code do not.
bool UpperCode(const std::string& code) {
    if (code.empty() || code.size() > 16) {
        return false;
    }
    for (char c : code) {
        // The casts matter: isupper and isdigit are undefined for negative values, which a plain
        // char can hold for bytes above 127.
        if (!(std::isupper(static_cast<unsigned char>(c)) ||
              std::isdigit(static_cast<unsigned char>(c)) || c == '_')) {
            return false;
        }
    }
    return true;
}

// Reports each "#GD_KEY#" / "#GD_KEY[d]#" of a text that names no define (or no element).
void CheckText(ValidationContext& context, EntryChecker& check, const std::string& text) {
    const core::Value& defines = context.content.defines;
    for (const core::Placeholder& p :
         core::FindPlaceholders(text, "#GD_", core::UpperKeyChar, true)) {
        // The placeholder as it is written in the text, delimiters included, kept for the
        // messages; the look-up itself uses p.key.
        const std::string whole = text.substr(p.begin, p.end - p.begin);
        const core::Value define =
            defines.IsTable() ? defines.AsTable()->Get(p.key) : core::Value();
        if (!define.IsTable()) {
            check.Fail("the placeholder " + whole + " names no define");
            continue;
        }
        const core::Value& value = define.AsTable()->Get("value");
        // A zero or positive index means the form with brackets, which needs a list long enough: a
        // list of three elements takes indices 0 to 2. Testing the sign first keeps a negative
        // index out of the cast to size_t. The plain form instead needs a single value, so a table
        // or a list is refused.
        if (p.index >= 0) {
            if (!value.IsList() || static_cast<size_t>(p.index) >= value.AsList()->Count()) {
                check.Fail("the placeholder " + whole + " names no element of a list define");
            }
        } else if (value.IsTable() || value.IsList()) {
            check.Fail("the placeholder " + whole + " names a define without a text form");
        }
    }
}

// Walks a value of any shape and hands each text in it to CheckText. The caller starts at depth 0,
// and values down to depth 64 are read; the limit bounds the recursion on deeply nested content.
void CheckTexts(ValidationContext& context, EntryChecker& check, const core::Value& value,
                int depth) {
    if (depth > 64) {
        return;
    }
    if (value.IsText()) {
        CheckText(context, check, value.AsText());
    } else if (value.IsTable()) {
        // Only the members' values are searched; a placeholder in a key is not looked at.
        for (const auto& [key, member] : *value.AsTable()) {
            CheckTexts(context, check, member, depth + 1);
        }
    } else if (value.IsList()) {
        for (const core::Value& element : *value.AsList()) {
            CheckTexts(context, check, element, depth + 1);
        }
    }
}

}  // namespace

// Goes over the regions twice: first to learn which codes are continents, then to check each entry
// against that. The list may therefore name a region before the continent it belongs to.
void CheckLocalizations(ValidationContext& context) {
    EntryChecker whole = context.Checker("localizations.json", "");
    if (!context.content.localizations.IsList()) {
        whole.Fail("the file must be a list of regions");
        return;
    }
    const core::List& regions = *context.content.localizations.AsList();
    std::map<std::string, bool> continents;  // code -> is a continent (or the world)
    for (const core::Value& region : regions) {
        // This pass reports nothing and skips entries without a text code, leaving them to the
        // second pass. Should a code occur twice, the later entry decides whether it is a
        // continent.
        if (region.IsTable() && region.AsTable()->Get("code").IsText()) {
            const core::Value& continent = region.AsTable()->Get("continentCode");
            continents[region.AsTable()->Get("code").AsText()] =
                !continent.IsText() || continent.AsText().empty();
        }
    }
    std::set<std::string> codes;
    bool world = false;
    for (size_t i = 0; i < regions.Count(); ++i) {
        EntryChecker check =
            context.Checker("localizations.json", "region at index " + std::to_string(i));
        const core::Table* t = check.TableOf(regions[i], "the entry");
        if (t == nullptr) {
            continue;
        }
        check.OnlyKeys(*t, {"code", "name", "fullName", "continentCode"});
        const auto code = check.Text(*t, "code");
        const auto name = check.Text(*t, "name");
        check.Text(*t, "fullName");
        const auto continent = check.Text(*t, "continentCode", Need::Optional);
        // The checks below need the code. An entry without one stops here, and so cannot count as
        // the region "World" either.
        if (!code) {
            continue;
        }
        check.Rename("region " + *code);
        // Look-ups upper-case the code they are given, and the code names a flag picture.
        if (!UpperCode(*code)) {
            check.Fail("the code must be upper-case letters and digits");
        }
        if (!codes.insert(*code).second) {
            check.Fail("the code is used twice");
        }
        // The world is recognised by its name, not its code. With a wrong code it still counts as
        // present, so that mistake gives one problem here and not a second one after the loop.
        if (name && *name == "World") {
            world = true;
            if (*code != "W") {
                check.Fail("the world's code must be \"W\", the flag shown for no region");
            }
        }
        // An empty continent code means the same as none, just as in the first pass.
        if (continent && !continent->empty()) {
            const auto found = continents.find(*continent);
            // Being listed is not enough, the target must itself have no continent. If "FR"
            // belongs to "EU", a third region may name "EU" but not "FR", so regions nest one
            // level deep.
            if (found == continents.end() || !found->second) {
                check.Fail("\"continentCode\" " + *continent + " names no continent");
            }
        }
    }
    if (!world) {
        whole.Fail("needs the region \"World\" (code \"W\")");
    }
}

void CheckTeamRoles(ValidationContext& context) {
    EntryChecker whole = context.Checker("team_roles.json", "");
    const core::Table* file = whole.TableOf(context.content.team_roles, "the file");
    // Each step needs the one before it: without a table there is no list to ask for, and a null
    // from either ends the check.
    const core::List* roles = file ? whole.List(*file, "roles") : nullptr;
    if (roles == nullptr) {
        return;
    }
    // An empty list is reported, and the loop below then has nothing to do.
    if (roles->Empty()) {
        whole.Fail("needs at least one role");
    }
    std::set<int32_t> ids;
    std::set<std::string> slugs;
    for (size_t i = 0; i < roles->Count(); ++i) {
        EntryChecker check =
            context.Checker("team_roles.json", "role at index " + std::to_string(i));
        const core::Table* t = check.TableOf((*roles)[i], "the entry");
        // A role's fields sit one level down, under "properties". The entry is skipped when either
        // the entry or that inner table is unusable, so the checks below can rely on the pointer.
        const core::Table* properties = t ? check.Table(*t, "properties") : nullptr;
        if (properties == nullptr) {
            continue;
        }
        // Only the inner table's keys are restricted; other keys beside "properties" are not
        // examined here.
        check.OnlyKeys(*properties, {"id", "slug", "power"});
        if (const auto id = check.Int(*properties, "id", Need::Required, 1)) {
            // From here on the role goes by its id, not by its index, which is why the id is read
            // before the slug and the power.
            check.Rename("role " + std::to_string(*id));
            if (!ids.insert(*id).second) {
                check.Fail("the id is used twice");
            }
        }
        if (const auto slug = check.Text(*properties, "slug");
            slug && !slugs.insert(*slug).second) {
            check.Fail("the slug " + *slug + " is used twice");
        }
        check.Int(*properties, "power", Need::Required, 0);
    }
}

// Names must be unique, while versions are checked one by one and may repeat among bundles.
void CheckAssetBundles(ValidationContext& context) {
    EntryChecker whole = context.Checker("assets_bundles.json", "");
    if (!context.content.assets_bundles.IsList()) {
        whole.Fail("the file must be a list of bundles");
        return;
    }
    std::set<std::string> names;
    const core::List& bundles = *context.content.assets_bundles.AsList();
    for (size_t i = 0; i < bundles.Count(); ++i) {
        EntryChecker check =
            context.Checker("assets_bundles.json", "bundle at index " + std::to_string(i));
        const core::Table* t = check.TableOf(bundles[i], "the entry");
        if (t == nullptr) {
            continue;
        }
        check.OnlyKeys(*t, {"name", "version"});
        // The name is inserted only when one was read, so entries without a name are not taken for
        // duplicates of each other.
        if (const auto name = check.Text(*t, "name"); name && !names.insert(*name).second) {
            check.Fail("the bundle " + *name + " is listed twice");
        }
        check.Int(*t, "version", Need::Required, 1);
    }
}

// Runs over every content file that GameContent lists, so a new file is covered once it appears
// there. defines.json is passed over: placeholders inside a define's own text are not checked.
void CheckPlaceholders(ValidationContext& context) {
    const GameContent& content = context.content;
    for (const std::string& file : GameContent::FileNames()) {
        if (file == "defines.json") {
            continue;
        }
        const core::Value& document = content.File(file);
        // In a list each entry gets its own checker, so a problem names the entry it is in. A
        // document of another shape is searched as one value, and its problems carry only the
        // file's name. The depth starts at 0 in both cases.
        if (document.IsList()) {
            const core::List& entries = *document.AsList();
            for (size_t i = 0; i < entries.Count(); ++i) {
                EntryChecker check = context.Checker(file, EntryLabel("entry", entries[i], i));
                CheckTexts(context, check, entries[i], 0);
            }
        } else {
            EntryChecker check = context.Checker(file, "");
            CheckTexts(context, check, document, 0);
        }
    }
}

}  // namespace content
