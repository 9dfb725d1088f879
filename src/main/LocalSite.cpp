/*
 * Runs the game server inside this process, started in one of two ways. The plain constructor
 * finishes Open before it returns; the background one takes a port, fixes the root URL and leaves
 * Open to a std::async task. In that second case server_ stays null until Wait moves the task's
 * result into it, which is why Stop and Checkpoint call Wait first. The static helpers at the end
 * work without a running site.
 */
#include "main/LocalSite.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <stdexcept>

#include "app/shell/ConfigSite.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "content/ContentFolder.h"
#include "engine/scene/Assets.h"
#include "server/LocalServer.h"
#include "server/http/TextPage.h"

namespace fs = std::filesystem;

namespace {

// A socket listening on 127.0.0.1 at a free port, for the server to take over.
int ListenOnLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw std::runtime_error("local site: no socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one it chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // The steps run in this order and stop at the first failure, so one branch can close the
    // descriptor for all three. Once listen succeeds, the kernel queues connections even though
    // nothing accepts them yet.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 1024) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("local site: cannot listen on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

std::unique_ptr<server::LocalServer> LocalSite::Open(const fs::path& contentDir,
                                                     const fs::path& databasePath,
                                                     std::vector<content::DefineOverride> defines,
                                                     int listeningSocket) {
    server::ServerOptions options;
    options.defineOverrides = std::move(defines);
    options.databasePath = databasePath.string();
    options.contentDir = contentDir.string();
    // The pictures (content/pictures) are served from the content folder itself.
    options.staticDir = contentDir.string();
    // With -1 there is no socket to hand over, and the catch below closes nothing.
    options.httpSocket = listeningSocket;
    // One client: the lobby's start-up burst of requests is served by the default few
    // threads, its idle keep-alive connections hold none.
    std::unique_ptr<server::LocalServer> server;
    try {
        server = std::make_unique<server::LocalServer>(options);
    } catch (...) {
        // The socket was not taken over: closing it refuses the client waiting on it.
        if (listeningSocket >= 0) {
            ::close(listeningSocket);
        }
        throw;
    }
    // From here the server owns the socket.
    server->Start("127.0.0.1", 0);
    return server;
}

LocalSite::LocalSite(const fs::path& contentDir, const fs::path& databasePath,
                     std::vector<content::DefineOverride> defines)
    : server_(Open(contentDir, databasePath, std::move(defines), -1)),
      rootUrl_(server_->rootUrl()) {}

LocalSite::LocalSite(InBackground, const fs::path& contentDir, const fs::path& databasePath,
                     std::vector<content::DefineOverride> defines) {
    int port = 0;
    const int socket = ListenOnLoopback(port);
    // Set before the task starts, so rootUrl() can be read at once without Wait.
    rootUrl_ = "http://127.0.0.1:" + std::to_string(port) + "/";
    // The destructor waits for the start, so the thread may use the site.
    starting_ = std::async(std::launch::async, [=, this, defines = std::move(defines)]() mutable {
        try {
            return Open(contentDir, databasePath, std::move(defines), socket);
        } catch (...) {
            // The exception itself stays in the future until Wait takes it; this flag lets Failed
            // report it without blocking.
            failed_ = true;
            throw;
        }
    });
}

// Stop waits for a start still under way, so destruction can block until Open ends. Its exception
// must not leave the destructor, which would end the process.
LocalSite::~LocalSite() {
    try {
        Stop();
    } catch (const std::exception&) {
        // A start that failed has nothing to stop.
    }
}

// get() leaves the future invalid, so a later call returns at once, as does any call after the
// plain constructor, which never sets the future.
void LocalSite::Wait() {
    if (starting_.valid()) {
        server_ = starting_.get();
    }
}

bool LocalSite::Failed() const {
    return failed_.load();
}

void LocalSite::Stop() {
    Wait();
    // Null here when an earlier Wait already took the exception of a failed start.
    if (server_) {
        server_->Stop();
    }
}

void LocalSite::Checkpoint() {
    Wait();
    server::Database& database = server_->storage().database();
    std::lock_guard lock(database.mutex());
    database.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

std::string LocalSite::rootUrl() const {
    return rootUrl_;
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

// Calls the text page directly, with no HTTP request, and replaces the whole dictionary rather
// than merging into it.
bool LocalSite::LoadShippedTexts(const fs::path& contentDir, const std::string& language) {
    const server::TextPage::Answer page =
        server::TextPage({contentDir / "texts"}).Serve(server::TextPage::LanguageCode(language));
    if (page.status != 200) {
        return false;
    }
    auto texts = TextManager::ParseTextFile(page.body);
    if (!texts) {
        return false;
    }
    TextManager::dictionaryUI = std::move(*texts);
    return true;
}
