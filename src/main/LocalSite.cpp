#include "main/LocalSite.h"

#include <mutex>

#include "app/shell/GameManager.h"
#include "content/ContentFolder.h"
#include "engine/scene/Assets.h"
#include "net/ConfigSite.h"
#include "server/LocalServer.h"

namespace fs = std::filesystem;

LocalSite::LocalSite(const fs::path& contentDir, const fs::path& databasePath,
                     std::vector<content::DefineOverride> defines) {
    server::ServerOptions options;
    options.defineOverrides = std::move(defines);
    options.databasePath = databasePath.string();
    options.contentDir = contentDir.string();
    // The pictures (content/pictures) are served from the content folder itself.
    options.staticDir = contentDir.string();
    // One client: the lobby's start-up burst of requests is served by the default few
    // threads, its idle keep-alive connections hold none.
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

void LocalSite::Checkpoint() {
    server::Database& database = server_->storage().database();
    std::lock_guard lock(database.mutex());
    database.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

std::string LocalSite::rootUrl() const {
    return server_->rootUrl();
}

std::optional<fs::path> LocalSite::FindContentDir(const std::string& override) {
    return content::FindContentFolder(override, engine::Assets::SourceDir());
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
