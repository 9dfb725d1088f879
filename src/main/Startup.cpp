#include "main/Startup.h"

#include <cstdio>

#include "app/AppComponents.h"
#include "app/async/BackgroundThreads.h"
#include "app/pictures/ImageManager.h"
#include "app/pictures/ImageVersionManager.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/DataComponents.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioBackend.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/MediaSystems.h"
#include "engine/ui/UIRegistration.h"
#include "lobby/LobbyComponents.h"
#include "main/CommandLine.h"
#include "main/LocalSite.h"
#include "main/MatchLobbyWiring.h"
#include "main/TutorialMatchWiring.h"
#include "match/api/MatchEntry.h"
#include "net/LocalGameServices.h"
#include "net/NetComponents.h"
#include "platform/Prefs.h"
#include "social/SocialComponents.h"
#include "tutorial/TutorialComponents.h"
#include "ui/UiToolkitComponents.h"

// The one list of registrations: the engine's, then one per game folder in subsystem order.
void RegisterClientComponents() {
    engine::RegisterPhysicsComponents();
    engine::MediaSystems::Install();
    engine::RegisterUIComponents();
    RegisterAppComponents();        // 1: shell, bus, pictures, pools, services, site records
    RegisterNetComponents();        // 2: reachability, account session
    RegisterDataComponents();       // 3: player data
    RegisterUiToolkitComponents();  // 4: pop-ups, widgets, lists, layouts, effects
    RegisterMatchComponents();      // 5 to 12
    RegisterLobbyComponents();      // 13
    RegisterSocialComponents();     // 16
    RegisterTutorialComponents();   // 17
}

void InstallClientLinks() {
    InstallMatchLobbyWiring();
    InstallTutorialMatchWiring();
    // This platform's game services: the local server's, off until the player asks for them.
    LocalGameServices::Install();
}

// Points the boot scene's GameManager at the chosen site (and at an explicit web root).
void ChooseSite(const CommandLine& cl, const std::string& root) {
    const engine::Ref<GameManager> manager = GameManager::instance();
    if (!manager) {
        core::Log::Error("main", "the boot scene has no GameManager: no site to choose");
        return;
    }
    // The command line decides, over the settings screen's stored choice.
    if (cl.site == Site::Prod) {
        manager->config = manager->configSiteProd;
    } else if (cl.site == Site::Test) {
        manager->config = manager->configSiteTest;
    } else {
        manager->config = manager->configSiteLocal;
    }
    if (!root.empty()) {
        LocalSite::PointSiteAt(*manager, root);
    }
    if (!cl.tlsAuthority.empty() && manager->config) {
        manager->config->tls_ca_file = cl.tlsAuthority;
    }
}

namespace {

// The preferences saved, the pool's file writes and the versions file finished; with
// pictureLoaders, the picture loaders' threads too.
void SaveDataFolder(bool pictureLoaders) {
    platform::Prefs::Save();
    if (pictureLoaders) {
        BackgroundThreads::WaitIdle();
    } else {
        BackgroundThreads::WaitQueued();
    }
    if (const engine::Ref<ImageManager> images = ImageManager::GetInstance()) {
        images->GetVersionManager()->WaitForWrites();
    }
}

}  // namespace

void FlushForExit() {
    // Requests still on their way are dropped, as a shutdown drops them, and so are the
    // pictures being read from the device (the loaders only read; a picture is stored by the
    // main thread, into a file of its own that is renamed into place).
    SaveDataFolder(false);
    // The sound device closes: its driver may be writing the output somewhere (a recording).
    engine::Audio::SetBackend(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
}

// Lets the picture threads finish and the engine go, so that nothing runs or leaks at exit.
void Shutdown(engine::Runtime& rt) {
    SaveDataFolder(true);
    rt.RequestStop();
    // Every single instance back to its start: the engine's objects go, and with the web
    // gateway and the HTTP service their open connections to the server close.
    core::Statics::ResetAll();
    BackgroundThreads::WaitIdle();
}
