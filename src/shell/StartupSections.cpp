/*
 * Ties sections of the start-up download to their receivers by name, after the data tables have
 * registered theirs.
 */
#include "shell/StartupSections.h"

#include "app/pictures/ImageManager.h"
#include "core/Value.h"
#include "data/DataSections.h"
#include "net/DataLoader.h"
#include "social/TeamSystem.h"
#include "tutorial/TutorialManager.h"

void RegisterStartupSections() {
    RegisterDataSections();
    DataLoader::ReceiveSection("image_versions", ImageManager::ReceiveServerVersions);
    DataLoader::ReceiveSection("team_system_data", TeamSystem::LoadExternal);
    // Anything but a table reaches the tutorial as an empty Value.
    DataLoader::ReceiveSection("tutorial", [](const core::Value& s) {
        TutorialManager::instance().LoadExternal(s.IsTable() ? s : core::Value());
    });
}
