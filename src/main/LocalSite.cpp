#include "main/LocalSite.h"

#include <unistd.h>

#include <array>
#include <system_error>

#include "app/shell/GameManager.h"
#include "engine/scene/Assets.h"
#include "net/ConfigSite.h"
#include "server/LocalServer.h"

namespace fs = std::filesystem;

namespace {

bool IsContentDir(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "defines.json", ec);
}

std::optional<fs::path> ExecutableDir() {
    std::array<char, 4096> buffer{};
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) {
        return std::nullopt;
    }
    return fs::path(std::string(buffer.data(), static_cast<size_t>(n))).parent_path();
}

}  // namespace

LocalSite::LocalSite(const fs::path& contentDir, const fs::path& databasePath,
                     std::vector<content::DefineOverride> defines) {
    server::ServerOptions options;
    options.defineOverrides = std::move(defines);
    options.databasePath = databasePath.string();
    options.contentDir = contentDir.string();
    // The pictures (content/pictures) are served from the content folder itself.
    options.staticDir = contentDir.string();
    // One client: a handful of workers is plenty.
    options.threads = 8;
    server_ = std::make_unique<server::LocalServer>(options);
    server_->Start("127.0.0.1", 0);
}

LocalSite::~LocalSite() {
    Stop();
}

void LocalSite::Stop() {
    if (server_) {
        server_->Stop();
    }
}

std::string LocalSite::rootUrl() const {
    return server_->rootUrl();
}

std::optional<fs::path> LocalSite::FindContentDir(const std::string& override) {
    if (!override.empty()) {
        const fs::path dir = fs::absolute(override);
        return IsContentDir(dir) ? std::optional<fs::path>(dir) : std::nullopt;
    }
    if (const auto exeDir = ExecutableDir()) {
        fs::path dir = *exeDir;
        for (int up = 0; up <= 4 && !dir.empty(); ++up) {
            if (IsContentDir(dir / "content")) {
                return dir / "content";
            }
            if (dir == dir.root_path()) {
                break;
            }
            dir = dir.parent_path();
        }
    }
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (!ec && IsContentDir(cwd / "content")) {
        return cwd / "content";
    }
    const fs::path source = engine::Assets::SourceDir() / "content";
    if (IsContentDir(source)) {
        return source;
    }
    return std::nullopt;
}

void LocalSite::PointSiteAt(GameManager& manager, const std::string& rootUrl) {
    if (!manager.config) {
        manager.config = std::make_shared<ConfigSite>();
    }
    std::string root = rootUrl;
    if (root.empty() || root.back() != '/') {
        root += '/';
    }
    ConfigSite& site = *manager.config;
    site.url_root = root;
    site.url_root_image = root + "pictures";
    site.url_root_forum = root + "forum/";
}
