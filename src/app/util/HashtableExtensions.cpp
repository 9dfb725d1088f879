/*
 * Reads typed values out of a table by key. The number and boolean readers funnel into Read, which
 * finds the value through Present, returns the default when there is none, and otherwise takes the
 * value directly or parses its text. The overloads for a shared table or a value first resolve
 * their argument with TableOf, then call the plain-table form, so the reading rules live in one
 * place.
 */
#include "app/util/HashtableExtensions.h"

#include <exception>
#include <type_traits>

namespace {

// The value under key, or null when the key is missing or holds null.
const core::Value* Present(const core::Table& table, const core::Value& key) {
    const core::Value* value = table.Find(key);
    return value != nullptr && !value->IsNull() ? value : nullptr;
}

// Read through the value's text form, as every typed reader reads. A value of kind K is taken as
// it is where the text of a K always parses back to it (a float's text need not), which spares
// the text for the many numbers of the start-up download's tables.
template <class T, class K = void, class Parse>
T Read(const core::Table& table, const core::Value& key, T missing, Parse parse) {
    const core::Value* value = Present(table, key);
    if (value == nullptr) {
        return missing;
    }
    // K stays void for getFloat and GetDouble, which drops this shortcut at compile time and sends
    // their values through the text form.
    if constexpr (!std::is_void_v<K>) {
        if (const K* same = value->GetIf<K>()) {
            return static_cast<T>(*same);
        }
    }
    // A parse failure is raised again as FormatException with the key in front of the parser's own
    // message. Exceptions that are not a core::FormatError pass through unchanged.
    try {
        return parse(core::ToText(*value));
    } catch (const core::FormatError& error) {
        throw FormatException("HashtableExtensions: key \"" + core::ToText(key) +
                              "\": " + error.what());
    }
}

// The reader argument is the name of the calling method, used just for the error message. The
// reference returned points at the table owned by the pointer, so it must not outlive the last
// owner.
const core::Table& TableOf(const core::TablePtr& table, const char* reader) {
    if (!table) {
        throw core::ValueError(std::string("HashtableExtensions: ") + reader +
                               " needs a table, got a null table");
    }
    return *table;
}

const core::Table& TableOf(const core::Value& table, const char* reader) {
    if (!table.IsTable()) {
        throw core::ValueError(std::string("HashtableExtensions: ") + reader +
                               " needs a table, got " + core::KindName(table.kind()));
    }
    return *table.AsTable();
}

}  // namespace

// An empty optional means a missing or null value, while a present empty text comes back as an
// empty string. A value of another kind is returned as its text.
std::optional<std::string> HashtableExtensions::getString(const core::Table& table,
                                                          const core::Value& key) {
    const core::Value* value = Present(table, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return core::ToText(*value);
}

int32_t HashtableExtensions::getInt(const core::Table& table, const core::Value& key) {
    return Read<int32_t, int32_t>(table, key, 0,
                                  [](const std::string& t) { return core::ParseInt32(t); });
}

int64_t HashtableExtensions::GetLong(const core::Table& table, const core::Value& key) {
    if (const core::Value* value = Present(table, key)) {
        // Widens a 32-bit value without going through text. Read tests for a single kind, here
        // int64_t, so this second kind has to be handled before it.
        if (const int32_t* small = value->GetIf<int32_t>()) {
            return *small;
        }
    }
    return Read<int64_t, int64_t>(table, key, 0,
                                  [](const std::string& t) { return core::ParseInt64(t); });
}

float HashtableExtensions::getFloat(const core::Table& table, const core::Value& key) {
    return Read<float>(table, key, 0.0f, [](const std::string& t) { return core::ParseFloat(t); });
}

double HashtableExtensions::GetDouble(const core::Table& table, const core::Value& key) {
    return Read<double>(table, key, 0.0, [](const std::string& t) { return core::ParseDouble(t); });
}

bool HashtableExtensions::getBool(const core::Table& table, const core::Value& key) {
    return Read<bool, bool>(table, key, false,
                            [](const std::string& t) { return core::ParseBool(t); });
}

bool HashtableExtensions::isSet(const core::Table& table, const core::Value& key) {
    return Present(table, key) != nullptr;
}

// Defines two overloads of a reader at once. TableOf returns a core::Table reference, so the inner
// call picks the plain-table overload and does not recurse, and #Name puts the method's name into
// the error text.
#define ARENA_TABLE_READER(Result, Name)                                                    \
    Result HashtableExtensions::Name(const core::TablePtr& table, const core::Value& key) { \
        return Name(TableOf(table, #Name), key);                                            \
    }                                                                                       \
    Result HashtableExtensions::Name(const core::Value& table, const core::Value& key) {    \
        return Name(TableOf(table, #Name), key);                                            \
    }

ARENA_TABLE_READER(std::optional<std::string>, getString)
ARENA_TABLE_READER(int32_t, getInt)
ARENA_TABLE_READER(int64_t, GetLong)
ARENA_TABLE_READER(float, getFloat)
ARENA_TABLE_READER(double, GetDouble)
ARENA_TABLE_READER(bool, getBool)
ARENA_TABLE_READER(bool, isSet)

#undef ARENA_TABLE_READER
