/*
 * Keeps typed preferences in a map that is filled from a JSON file on first use and written back
 * by Save. The public static functions go through one instance; whichever of them touches the map
 * first takes the mutex and then makes sure the file is loaded. Changes mark the map dirty, and
 * Save does nothing while it is clean. A file that cannot be read or understood is renamed, and
 * the map starts empty.
 */
#include "platform/Prefs.h"

#include "core/Log.h"
#include "core/Statics.h"
#include "platform/Files.h"

#include <cmath>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace platform {
namespace {

constexpr const char* kDomain = "Prefs";
constexpr int kFormat = 1;

// Thrown for JSON that parses but does not have the expected shape. Load catches it and treats it
// like a parse error, so it does not reach the callers of Prefs.
struct BadPrefs : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Gives the tag under which Save stores each type. The primary template has no definition, so a
// new alternative in Entry does not compile until it has a name here; ReadEntry spells the same
// tags out and must change with it.
template <class T>
struct EntryName;
template <>
struct EntryName<int32_t> {
    static constexpr const char* value = "int";
};
template <>
struct EntryName<float> {
    static constexpr const char* value = "float";
};
template <>
struct EntryName<std::string> {
    static constexpr const char* value = "string";
};

// One stored value: {"int": 3}, {"float": 0.5} or {"string": "text"}.
std::variant<int32_t, float, std::string> ReadEntry(const std::string& key, const json& entry) {
    // Exactly one member is required, so the type is unambiguous and begin() below is valid.
    if (!entry.is_object() || entry.size() != 1)
        throw BadPrefs("value of '" + key + "' is not a one-member object");
    const auto it = entry.begin();
    const std::string type = it.key();
    const json& value = it.value();
    if (type == "int") {
        if (!value.is_number_integer())
            throw BadPrefs("'" + key + "' is not an integer");
        constexpr auto kMax = std::numeric_limits<int32_t>::max();
        constexpr auto kMin = std::numeric_limits<int32_t>::min();
        // The parser keeps non-negative integers unsigned, so read them as such.
        const bool inRange = value.is_number_unsigned()
                                 ? value.get<uint64_t>() <= static_cast<uint64_t>(kMax)
                                 : value.get<int64_t>() >= kMin && value.get<int64_t>() <= kMax;
        // The range is tested before the cast narrows the number: 2147483648 is rejected, while
        // -2147483648 still loads.
        if (!inRange)
            throw BadPrefs("'" + key + "' is out of the 32-bit range");
        return static_cast<int32_t>(value.get<int64_t>());
    }
    if (type == "float") {
        // Whole numbers pass too, so {"float": 2} loads as 2.0.
        if (!value.is_number())
            throw BadPrefs("'" + key + "' is not a number");
        const double v = value.get<double>();
        // Compared as a double, before the cast: 1e39 is finite here but has no finite float.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
            throw BadPrefs("'" + key + "' is out of the float range");
        return static_cast<float>(v);
    }
    if (type == "string") {
        if (!value.is_string())
            throw BadPrefs("'" + key + "' is not a string");
        return value.get<std::string>();
    }
    throw BadPrefs("'" + key + "' has unknown type '" + type + "'");
}

}  // namespace

Prefs& Prefs::Instance() {
    static std::unique_ptr<Prefs> instance;
    // Once the registered reset has run, the next call builds a fresh Prefs that reads the file
    // again; changes not saved by then are lost.
    static const bool registered = [] {
        core::Statics::Register("platform::Prefs", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    if (!instance)
        instance = std::make_unique<Prefs>();
    return *instance;
}

fs::path Prefs::FilePath() {
    return Files::Resolve("prefs.json");
}

void Prefs::EnsureLoaded() {
    if (loaded_)
        return;
    // Set before the load, so a file that failed is not tried again and the empty map stays in
    // use.
    loaded_ = true;
    // Save writes to this same path, so the file written is the one that was read.
    path_ = FilePath();
    Load();
}

void Prefs::Load() {
    values_.clear();
    dirty_ = false;
    std::optional<std::string> text;
    try {
        text = Files::ReadAll(path_, kMaxFileBytes);
    } catch (const FilesError& e) {
        SetAside(path_, e.what());
        return;
    }
    if (!text)
        return;
    try {
        const json root = json::parse(*text);
        if (!root.is_object())
            throw BadPrefs("top level is not an object");
        const auto format = root.find("format");
        if (format == root.end() || !format->is_number_integer() ||
            format->get<int64_t>() != kFormat)
            throw BadPrefs("unknown format");
        const auto values = root.find("values");
        if (values == root.end() || !values->is_object())
            throw BadPrefs("no values object");
        // Entries gather in a local map that replaces values_ only after the last one was
        // accepted. One bad entry therefore rejects the whole file, not just its own key.
        std::map<std::string, Entry> read;
        for (const auto& [key, entry] : values->items())
            read.emplace(key, ReadEntry(key, entry));
        values_ = std::move(read);
    } catch (const json::exception& e) {
        SetAside(path_, e.what());
    } catch (const BadPrefs& e) {
        SetAside(path_, e.what());
    }
}

void Prefs::SetAside(const fs::path& path, const std::string& reason) {
    values_.clear();
    fs::path bad = path;
    // Appends to the full name, so prefs.json becomes prefs.json.bad.
    bad += ".bad";
    std::error_code ec;
    // The error_code overload keeps a failed rename from throwing out of the getter or setter that
    // triggered the load.
    fs::rename(path, bad, ec);
    core::Log::Error(kDomain, "preferences file " + path.filename().string() + " unreadable (" +
                                  reason + "); set aside as " + bad.filename().string() +
                                  ", starting empty");
}

template <class T>
T Prefs::Get(const std::string& key, const T& defaultValue) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    const auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    // A value of another type reads as absent, as the engine's preferences do.
    if (const T* v = std::get_if<T>(&it->second))
        return *v;
    return defaultValue;
}

void Prefs::Set(const std::string& key, Entry value) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    auto it = values_.find(key);
    // Variants compare by type first, then by value: storing int 1 over float 1.0 counts as a
    // change, while storing int 1 twice leaves the map clean and spares a write.
    if (it != values_.end() && it->second == value)
        return;
    values_.insert_or_assign(key, std::move(value));
    dirty_ = true;
}

// Looks at the key alone: a key stored as an int gives true here, although GetString would return
// its default for it.
bool Prefs::HasKey(const std::string& key) {
    auto& self = Instance();
    std::lock_guard lock(self.mutex_);
    self.EnsureLoaded();
    return self.values_.count(key) != 0;
}

int32_t Prefs::GetInt(const std::string& key, int32_t defaultValue) {
    return Instance().Get<int32_t>(key, defaultValue);
}
void Prefs::SetInt(const std::string& key, int32_t value) {
    Instance().Set(key, value);
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Instance().Get<float>(key, defaultValue);
}

void Prefs::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; storing one would make the whole file unreadable later.
    if (!std::isfinite(value)) {
        core::Log::Warning(kDomain, "refused a non-finite float for key '" + key + "'");
        return;
    }
    Instance().Set(key, value);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Instance().Get<std::string>(key, defaultValue);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Instance().Set(key, value);
}

void Prefs::DeleteKey(const std::string& key) {
    auto& self = Instance();
    std::lock_guard lock(self.mutex_);
    self.EnsureLoaded();
    // Removing an absent key changes nothing and must not cause a write.
    if (self.values_.erase(key) != 0)
        self.dirty_ = true;
}

void Prefs::DeleteAll() {
    auto& self = Instance();
    std::lock_guard lock(self.mutex_);
    self.EnsureLoaded();
    // Tested before the clear, after which the map would look empty in every case and the deletion
    // would not reach the file.
    if (!self.values_.empty())
        self.dirty_ = true;
    self.values_.clear();
}

void Prefs::Save() {
    auto& self = Instance();
    std::lock_guard lock(self.mutex_);
    self.EnsureLoaded();
    if (!self.dirty_)
        return;
    json values = json::object();
    for (const auto& [key, entry] : self.values_) {
        // A named copy: clang before 16 takes no structured binding into a lambda.
        const std::string& name = key;
        // The visitor picks the tag from the type held, so int 3 becomes {"int": 3}. A float is
        // widened to double, which is exact, and the cast in ReadEntry gives the same float back.
        std::visit(
            [&](const auto& v) {
                values[name] = json{{EntryName<std::decay_t<decltype(v)>>::value, v}};
            },
            entry);
    }
    const json root = {{"format", kFormat}, {"values", values}};
    // Text that is not valid UTF-8 is stored with replacement characters rather than failing.
    const std::string text = root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    Files::WriteAtomic(self.path_, text, 0600);
    // Reached only when the write did not throw; after a failure the map stays dirty and the next
    // Save tries again.
    self.dirty_ = false;
}

}  // namespace platform
