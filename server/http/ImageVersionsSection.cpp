#include "server/http/ImageVersionsSection.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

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
        const nlohmann::json manifest = nlohmann::json::parse(text.str());
        if (!manifest.is_object()) {
            throw std::runtime_error("not an object");
        }
        for (const auto& [key, value] : manifest.items()) {
            if (!value.is_number_integer() || value.get<int64_t>() < 1 ||
                value.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
                throw std::runtime_error("the version of " + key + " is not a positive integer");
            }
            versions[key] = value.get<int32_t>();
        }
    } catch (const std::exception& e) {
        core::Log::Error("server", "picture versions " + file.string() + " ignored: " + e.what());
        versions.clear();
    }
    return versions;
}

// The path of an entry below root as the directory iterator spells it, relative to root.
std::string RelativeTo(const fs::path& root, const fs::path& entry) {
    const std::string& base = root.native();
    const std::string& full = entry.native();
    if (full.size() <= base.size() || full.compare(0, base.size(), base) != 0) {
        return entry.lexically_relative(root).generic_string();
    }
    size_t start = base.size();
    while (start < full.size() && full[start] == '/') {
        ++start;
    }
    return full.substr(start);
}

}  // namespace

core::Value ImageVersionsSection(const std::string& picturesDir) {
    std::error_code ec;
    const fs::path root(picturesDir);
    if (picturesDir.empty() || !fs::is_directory(root, ec)) {
        return core::Value();
    }
    const std::map<std::string, int32_t> versions = ReadManifest(root / kManifest);

    std::vector<std::pair<std::string, std::string>> pictures;  // category, name
    fs::recursive_directory_iterator it(root, fs::directory_options::none, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it.depth() >= static_cast<int>(StaticFiles::kMaxDepth)) {
            it.disable_recursion_pending();
        }
        std::error_code fileEc;
        if (it->is_symlink(fileEc) || !it->is_regular_file(fileEc) ||
            it->file_size(fileEc) > StaticFiles::kMaxFileBytes || fileEc) {
            continue;
        }
        // The iterator's paths are the root's followed by the entry's (it follows no link), so
        // the relative path is what follows the root's text: fs::relative would resolve both
        // paths on every entry, and even a lexical comparison splits both into components.
        const std::string relative = RelativeTo(root, it->path());
        const size_t slash = relative.rfind('/');
        if (fileEc || slash == std::string::npos ||
            !StaticFiles::IsSafeRelativePath("pictures/" + relative)) {
            continue;  // a top-level file (the manifest) or one the page would not serve
        }
        pictures.emplace_back(relative.substr(0, slash), relative.substr(slash + 1));
        if (pictures.size() >= kMaxPictures) {
            core::Log::Warning("server", "picture list cut at " + std::to_string(kMaxPictures));
            break;
        }
    }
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
