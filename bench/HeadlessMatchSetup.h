#pragma once

// What a benchmark that plays a headless match needs registered: every component the lobby
// and the match scenes name, with a fresh set of statics and the source tree's assets.

#include "app/AppComponents.h"
#include "core/Statics.h"
#include "data/DataComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/MediaSystems.h"
#include "engine/scene/Assets.h"
#include "engine/ui/UIRegistration.h"
#include "lobby/LobbyComponents.h"
#include "match/api/MatchEntry.h"
#include "net/NetComponents.h"
#include "social/SocialComponents.h"
#include "ui/UiToolkitComponents.h"

namespace benchsupport {

inline void RegisterHeadlessMatchComponents() {
    core::Statics::ResetAll();
    engine::RegisterPhysicsComponents();
    engine::MediaSystems::Install();
    engine::RegisterUIComponents();
    RegisterAppComponents();
    RegisterNetComponents();
    RegisterDataComponents();
    RegisterUiToolkitComponents();
    RegisterMatchComponents();
    RegisterLobbyComponents();
    RegisterSocialComponents();
    engine::Assets::SetRoot({});
}

}  // namespace benchsupport
