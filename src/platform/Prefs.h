#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace platform {

// The device preferences: typed values (int32, float, text) by key, kept in "prefs.json" in the
// persistent data folder. The file holds the login token, so it is written atomically and readable
// by the owner only. Changes stay in memory until Save().
class Prefs {
public:
    static bool HasKey(const std::string& key);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetInt(const std::string& key, int32_t value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file when something changed since the last load or save. Throws FilesError when
    // the file cannot be written.
    static void Save();

    static std::filesystem::path FilePath();

    // Largest preferences file read; a larger one is treated as hostile.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

private:
    using Entry = std::variant<int32_t, float, std::string>;

    static Prefs& Instance();
    void EnsureLoaded();
    void Load();
    void SetAside(const std::filesystem::path& path, const std::string& reason);
    template <class T>
    T Get(const std::string& key, const T& defaultValue);
    void Set(const std::string& key, Entry value);

    std::mutex mutex_;
    bool loaded_ = false;
    bool dirty_ = false;
    std::filesystem::path path_;
    std::map<std::string, Entry> values_;
};

}  // namespace platform
