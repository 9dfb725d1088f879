#pragma once

#include <atomic>
#include <exception>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/DefineOverrides.h"

class GameManager;
namespace server {
class LocalServer;
}

// The client's local site: the local server run inside the client process on loopback, with
// its database in the client's data folder and the game content of the repository (texts and
// pictures included), so that a fresh machine needs no other service.
class LocalSite {
public:
    // Opens (and migrates) the database, loads and validates the content and starts serving on
    // 127.0.0.1 at a free port. Throws std::runtime_error (or the content's error) when any of
    // it fails.
    // `defines` take their values in place of the content's (ServerOptions::defineOverrides).
    LocalSite(const std::filesystem::path& contentDir, const std::filesystem::path& databasePath,
              std::vector<content::DefineOverride> defines = {});
    // The same on a thread of its own: the site's port is taken (listening) at once, so that
    // the client boots and sends its first requests while the server opens its database and
    // reads its content; the requests wait in the socket's queue until it serves. A failure is
    // thrown by Wait (and by every call below but rootUrl).
    struct InBackground {};
    LocalSite(InBackground, const std::filesystem::path& contentDir,
              const std::filesystem::path& databasePath,
              std::vector<content::DefineOverride> defines = {});
    ~LocalSite();
    LocalSite(const LocalSite&) = delete;
    LocalSite& operator=(const LocalSite&) = delete;

    // "http://127.0.0.1:<port>/".
    std::string rootUrl() const;
    server::LocalServer& server() {
        Wait();
        return *server_;
    }
    // Until the server serves; throws what its start threw.
    void Wait();
    // Whether a start in the background has failed (Wait throws why); never blocks.
    bool Failed() const;
    // Stops serving and joins the server's threads (the destructor does it too).
    void Stop();
    // Writes everything the database has committed into its file (a checkpoint that empties
    // its write-ahead log), for a process that ends without stopping the server.
    void Checkpoint();

    // The content folder: `override` when given (it must hold defines.json), else the first
    // "content" folder with a defines.json found next to the executable or up to four folders
    // above it, then in the working folder, then in the source tree the client was built from
    // (content::FindContentFolder, which arena-server uses too). None when there is no such
    // folder.
    static std::optional<std::filesystem::path> FindContentDir(const std::string& override);

    // Points the site record in use at a web root: the gateway and the texts under it, the
    // pictures under <root>pictures, the forum under <root>forum/. A root without a trailing
    // '/' gets one.
    static void PointSiteAt(GameManager& manager, const std::string& rootUrl);

    // A match of its own logs in to no site, so no texts page comes: the texts of `language`
    // (its code or name; English for one the game does not speak) are read from the content
    // folder as the site would serve them, in place of the code's raw defaults ("rarity_1").
    // False, the texts left as they were, when the content has no readable texts file.
    static bool LoadShippedTexts(const std::filesystem::path& contentDir,
                                 const std::string& language);

private:
    static std::unique_ptr<server::LocalServer> Open(const std::filesystem::path& contentDir,
                                                     const std::filesystem::path& databasePath,
                                                     std::vector<content::DefineOverride> defines,
                                                     int listeningSocket);

    std::unique_ptr<server::LocalServer> server_;
    std::string rootUrl_;
    std::future<std::unique_ptr<server::LocalServer>> starting_;
    std::atomic<bool> failed_{false};
};
