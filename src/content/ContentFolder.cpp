/*
 * Finds the folder that holds the game content by testing candidates for a defines.json, in a
 * fixed order where the first match wins.
 */
#include "content/ContentFolder.h"

#include <unistd.h>

#include <array>
#include <system_error>

namespace fs = std::filesystem;

namespace content {

namespace {

std::optional<fs::path> ExecutableDir() {
    std::array<char, 4096> buffer{};
    // readlink adds no terminating zero, so the path is built from exactly n bytes.
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) {
        return std::nullopt;
    }
    return fs::path(std::string(buffer.data(), static_cast<size_t>(n))).parent_path();
}

}  // namespace

bool IsContentFolder(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "defines.json", ec);
}

std::optional<fs::path> FindContentFolder(const std::string& override, const fs::path& sourceDir) {
    if (!override.empty()) {
        // A given override is final: if it does not hold, the search ends with none and does not
        // fall back to another folder.
        const fs::path dir = fs::absolute(override);
        return IsContentFolder(dir) ? std::optional<fs::path>(dir) : std::nullopt;
    }
    if (const auto exeDir = ExecutableDir()) {
        fs::path dir = *exeDir;
        for (int up = 0; up <= 4 && !dir.empty(); ++up) {
            if (IsContentFolder(dir / "content")) {
                return dir / "content";
            }
            // The parent of the root is the root itself, so the climb stops there instead of
            // testing it again.
            if (dir == dir.root_path()) {
                break;
            }
            dir = dir.parent_path();
        }
    }
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (!ec && IsContentFolder(cwd / "content")) {
        return cwd / "content";
    }
    if (!sourceDir.empty() && IsContentFolder(sourceDir / "content")) {
        return sourceDir / "content";
    }
    return std::nullopt;
}

}  // namespace content
