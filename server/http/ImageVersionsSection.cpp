#include "server/http/ImageVersionsSection.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include "core/JsonCache.h"
#include "core/Log.h"
#include "server/http/StaticFiles.h"

namespace server {

namespace {

namespace fs = std::filesystem;

constexpr const char* kManifest = "versions.json";
// Bounds for a mistaken folder: every reply carries the section.
constexpr size_t kMaxPictures = 20000;
constexpr uintmax_t kMaxManifestBytes = 1u << 20;

std::map<std::string, int32_t> ReadManifest(const fs::path& file) {
    std::map<std::string, int32_t> versions;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        return versions;
    }
    try {
        if (fs::file_size(file) > kMaxManifestBytes) {
            throw std::runtime_error("larger than 1 MiB");
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Read at every start with the content: through the JSON cache, as the content is.
        const core::Value manifest =
            core::JsonCache::Parse(std::string("content/pictures/") + kManifest, text.str());
        if (!manifest.IsTable()) {
            throw std::runtime_error("not an object");
        }
        for (const auto& [key, value] : *manifest.AsTable()) {
            const double number = value.IsNumber() ? value.ToDouble() : 0;
            if (!value.IsNumber() || number != std::floor(number) || number < 1 ||
                number > std::numeric_limits<int32_t>::max()) {
                throw std::runtime_error("the version of " + key.AsText() +
                                         " is not a positive integer");
            }
            versions[key.AsText()] = static_cast<int32_t>(number);
        }
    } catch (const std::exception& e) {
        core::Log::Error("server", "picture versions " + file.string() + " ignored: " + e.what());
        versions.clear();
    }
    return versions;
}

using Pictures = std::vector<std::pair<std::string, std::string>>;  // category, name

// Walks dir (relative below the pictures' root; empty for the root itself) depth first, in the
// folder's own order, as a recursive directory iterator that follows no link would: entries at
// StaticFiles::kMaxDepth levels down are not entered, links are left out, and a folder that
// cannot be read ends the walk. Readdir and one stat a file, instead of a path object built and
// split at each entry. False once the walk is to end.
bool Walk(const std::string& dir, const std::string& relative, size_t depth, Pictures& pictures) {
    DIR* folder = ::opendir(dir.c_str());
    if (folder == nullptr) {
        return false;
    }
    // An entry is looked up from its open folder: its name alone, not its whole path again.
    const int folderFd = ::dirfd(folder);
    bool go = true;
    while (go) {
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (entry == nullptr) {
            go = errno == 0;
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        const std::string path = dir + "/" + std::string(name);
        const std::string below =
            relative.empty() ? std::string(name) : relative + "/" + std::string(name);
        unsigned char type = entry->d_type;
        struct stat info {};
        bool stated = false;
        if (type == DT_UNKNOWN) {
            if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
                continue;
            }
            stated = true;
            type = S_ISLNK(info.st_mode)   ? DT_LNK
                   : S_ISDIR(info.st_mode) ? DT_DIR
                   : S_ISREG(info.st_mode) ? DT_REG
                                           : DT_UNKNOWN;
        }
        if (type == DT_DIR) {
            if (depth < StaticFiles::kMaxDepth) {
                go = Walk(path, below, depth + 1, pictures);
            }
            continue;
        }
        if (type != DT_REG ||
            (!stated && ::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) ||
            static_cast<uintmax_t>(info.st_size) > StaticFiles::kMaxFileBytes) {
            continue;
        }
        const size_t slash = below.rfind('/');
        if (slash == std::string::npos || !StaticFiles::IsSafeRelativePath("pictures/" + below)) {
            continue;  // a top-level file (the manifest) or one the page would not serve
        }
        pictures.emplace_back(below.substr(0, slash), below.substr(slash + 1));
        if (pictures.size() >= kMaxPictures) {
            core::Log::Warning("server", "picture list cut at " + std::to_string(kMaxPictures));
            go = false;
        }
    }
    ::closedir(folder);
    return go;
}

}  // namespace

core::Value ImageVersionsSection(const std::string& picturesDir) {
    std::error_code ec;
    const fs::path root(picturesDir);
    if (picturesDir.empty() || !fs::is_directory(root, ec)) {
        return core::Value();
    }
    const std::map<std::string, int32_t> versions = ReadManifest(root / kManifest);

    Pictures pictures;
    Walk(root.native(), "", 0, pictures);
    std::sort(pictures.begin(), pictures.end());

    core::Value rows = core::Value::List();
    for (const auto& [category, name] : pictures) {
        const auto version = versions.find(category + "/" + name);
        rows.AsList()->Add(
            core::Value::Table({{"category", category},
                                {"name", name},
                                {"version", version == versions.end() ? 1 : version->second}}));
    }
    return rows;
}

}  // namespace server
