#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// Files served from one folder by a relative path taken from a request. The path must be made
// of plain segments (letters, digits, ".", "-", "_"; no empty, "." or ".." segment; no
// backslash), the file must resolve inside the folder after symbolic links, be a regular file
// and not exceed the size limit. Anything else is "not found", never an error that tells the
// caller what exists.
class StaticFiles {
public:
    static constexpr size_t kMaxFileBytes = 16 << 20;
    static constexpr size_t kMaxDepth = 8;

    explicit StaticFiles(std::filesystem::path root);

    bool enabled() const { return !root_.empty(); }
    // The checked file for a request path, or none.
    std::optional<std::filesystem::path> Resolve(std::string_view relative) const;
    // The file's bytes, or none.
    std::optional<std::string> Read(std::string_view relative) const;

    static bool IsSafeRelativePath(std::string_view relative);
    static const char* ContentType(const std::filesystem::path& file);

private:
    std::filesystem::path root_;  // canonical, or empty when serving nothing
};

}  // namespace server
