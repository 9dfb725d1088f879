#include "main/Startup.h"

#include "app/AppComponents.h"
#include "data/DataComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/MediaSystems.h"
#include "engine/ui/UIRegistration.h"
#include "lobby/LobbyComponents.h"
#include "match/api/MatchEntry.h"
#include "net/NetComponents.h"
#include "social/SocialComponents.h"
#include "tutorial/TutorialComponents.h"
#include "ui/UiToolkitComponents.h"

// The one list of registrations: the engine's, then one per game folder in subsystem order.
void RegisterClientComponents() {
    engine::RegisterPhysicsComponents();
    engine::MediaSystems::Install();
    engine::RegisterUIComponents();
    RegisterAppComponents();        // 1: shell, bus, pictures, pools, services
    RegisterNetComponents();        // 2: site records, reachability, account session
    RegisterDataComponents();       // 3: player data
    RegisterUiToolkitComponents();  // 4: pop-ups, widgets, lists, layouts, effects
    RegisterMatchComponents();      // 5 to 12
    RegisterLobbyComponents();      // 13
    RegisterSocialComponents();     // 16
    RegisterTutorialComponents();   // 17
}
