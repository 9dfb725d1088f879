#include "main/Startup.h"

#include "app/AppComponents.h"
#include "app/PoolComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/MediaSystems.h"
#include "engine/ui/UIRegistration.h"
#include "ui/UiToolkitComponents.h"

void RegisterClientComponents() {
    engine::RegisterPhysicsComponents();
    engine::MediaSystems::Install();
    engine::RegisterUIComponents();
    RegisterAppComponents();
    RegisterUiToolkitComponents();
    RegisterPoolAndSoundComponents();
}
