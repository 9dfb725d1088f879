/*
 * Turns loosely typed JSON members into typed results for one content entry. Each keyed reader
 * looks up its member, treats null like an absent one, tests the kind and then any bounds, and
 * hands back a pointer or an optional that is empty when the member is absent or refused. Faults
 * go through Fail into the shared problem list instead of being thrown, so a caller can go on and
 * gather several problems from the same entry. IsInt32 is the common test behind the whole-number
 * readers and is also used outside the class.
 */
#include "content/EntryChecker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Json.h"
#include "core/TextForm.h"

namespace content {

namespace {

std::string KindOf(const core::Value& value) {
    return core::KindName(value.kind());
}

}  // namespace

// Accepts both ways a number may be held, as an integer or as a double, so 3 and 3.0 both count as
// whole. A true result is what makes the later casts to int32_t well defined.
bool IsInt32(const core::Value& value) {
    if (value.IsInteger()) {
        // Compared in 64 bits, so 2147483648 is refused here instead of wrapping in a narrower
        // type.
        const int64_t i = value.ToInt64();
        return i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
    }
    if (!value.IsNumber()) {
        return false;
    }
    const double d = value.ToDouble();
    // The finite test is needed because trunc leaves infinity equal to itself. With it, 3.0
    // passes, while 3.5 fails since trunc gives 3.
    return std::isfinite(d) && std::trunc(d) == d && d >= std::numeric_limits<int32_t>::min() &&
           d <= std::numeric_limits<int32_t>::max();
}

// The pointer returned owns nothing: the value that holds the table must stay alive while the
// caller uses it.
const core::Table* EntryChecker::TableOf(const core::Value& value, const std::string& what) {
    if (!value.IsTable()) {
        Fail(what + " must be an object, not " + KindOf(value));
        return nullptr;
    }
    return value.AsTable().get();
}

const core::Table* EntryChecker::Table(const core::Table& t, const char* key, Need need) {
    const core::Value* value = t.Find(key);
    // An Optional member that is absent or null gives nullptr without a problem, so nullptr alone
    // does not tell the caller that something was wrong.
    if (value == nullptr || value->IsNull()) {
        if (need == Need::Required) {
            Fail(std::string("\"") + key + "\" is missing");
        }
        return nullptr;
    }
    return TableOf(*value, std::string("\"") + key + "\"");
}

const core::List* EntryChecker::List(const core::Table& t, const char* key, Need need) {
    const core::Value* value = t.Find(key);
    if (value == nullptr || value->IsNull()) {
        if (need == Need::Required) {
            Fail(std::string("\"") + key + "\" is missing");
        }
        return nullptr;
    }
    if (!value->IsList()) {
        Fail(std::string("\"") + key + "\" must be a list, not " + KindOf(*value));
        return nullptr;
    }
    return value->AsList().get();
}

std::optional<int32_t> EntryChecker::Int(const core::Table& t, const char* key, Need need,
                                         std::optional<int64_t> min, std::optional<int64_t> max) {
    const core::Value* value = t.Find(key);
    if (value == nullptr || value->IsNull()) {
        if (need == Need::Required) {
            Fail(std::string("\"") + key + "\" is missing");
        }
        return std::nullopt;
    }
    if (!IsInt32(*value)) {
        Fail(std::string("\"") + key + "\" must be a whole number (32-bit), not " +
             core::ToJson(*value));
        return std::nullopt;
    }
    // Going through double loses nothing, since IsInt32 has passed and a double holds every 32-bit
    // integer exactly.
    const int32_t number = static_cast<int32_t>(value->ToDouble());
    // Both bounds are inclusive and an absent one is not tested. With a minimum of 1 and no
    // maximum, the value 0 is reported as "is 0, outside 1 to ..".
    if ((min && number < *min) || (max && number > *max)) {
        Fail(std::string("\"") + key + "\" is " + std::to_string(number) + ", outside " +
             (min ? std::to_string(*min) : std::string("..")) + " to " +
             (max ? std::to_string(*max) : std::string("..")));
        return std::nullopt;
    }
    return number;
}

std::optional<double> EntryChecker::Number(const core::Table& t, const char* key, Need need,
                                           std::optional<double> min) {
    const core::Value* value = t.Find(key);
    if (value == nullptr || value->IsNull()) {
        if (need == Need::Required) {
            Fail(std::string("\"") + key + "\" is missing");
        }
        return std::nullopt;
    }
    if (!value->IsNumber() || !std::isfinite(value->ToDouble())) {
        Fail(std::string("\"") + key + "\" must be a number, not " + KindOf(*value));
        return std::nullopt;
    }
    const double number = value->ToDouble();
    if (min && number < *min) {
        Fail(std::string("\"") + key + "\" is below " + core::ToText(core::Value(*min)));
        return std::nullopt;
    }
    return number;
}

std::optional<std::string> EntryChecker::Text(const core::Table& t, const char* key, Need need) {
    const core::Value* value = t.Find(key);
    if (value == nullptr || value->IsNull()) {
        if (need == Need::Required) {
            Fail(std::string("\"") + key + "\" is missing");
        }
        return std::nullopt;
    }
    if (!value->IsText()) {
        Fail(std::string("\"") + key + "\" must be a text, not " + KindOf(*value));
        return std::nullopt;
    }
    // An Optional text may come back as an empty string, so callers that give the content a
    // meaning must test for that themselves.
    if (need == Need::Required && value->AsText().empty()) {
        Fail(std::string("\"") + key + "\" is empty");
        return std::nullopt;
    }
    return value->AsText();
}

std::optional<bool> EntryChecker::Bool(const core::Table& t, const char* key, Need need) {
    const core::Value* value = t.Find(key);
    if (value == nullptr || value->IsNull()) {
        if (need == Need::Required) {
            Fail(std::string("\"") + key + "\" is missing");
        }
        return std::nullopt;
    }
    if (!value->IsBool()) {
        Fail(std::string("\"") + key + "\" must be true or false, not " + KindOf(*value));
        return std::nullopt;
    }
    return value->AsBool();
}

void EntryChecker::OnlyKeys(const core::Table& t, const std::vector<std::string>& allowed) {
    for (const auto& [key, value] : t) {
        // A key that is not text is put into its text form first, so it too can be compared and
        // named in the message.
        const std::string name = key.IsText() ? key.AsText() : core::ToText(key);
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            Fail("unknown member \"" + name + "\"");
        }
    }
}

// Takes no key and knows no missing case: the caller supplies the words that name the value in the
// message.
std::optional<int32_t> EntryChecker::IntValue(const core::Value& value, const std::string& what) {
    if (!IsInt32(value)) {
        Fail(what + " must be a whole number (32-bit), not " + core::ToJson(value));
        return std::nullopt;
    }
    return static_cast<int32_t>(value.ToDouble());
}

}  // namespace content
