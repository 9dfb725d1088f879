/*
 * Keeps one bus subscription, to LOG_IN_FACEBOOK, for as long as the component lives: Start adds
 * it and OnDestroy takes it away.
 */
#include "net/FacebookManager.h"

#include "app/bus/Messenger.h"
#include "app/services/FbUser.h"
#include "engine/scene/ComponentRegistry.h"
#include "net/ConnectManager.h"

void FacebookManager::Start() {
    Messenger::AddListener(ConnectManager::LOG_IN_FACEBOOK, this,
                           &FacebookManager::OnClickFbConnection);
    listening_ = true;
}

void FacebookManager::OnDestroy() {
    // The bus may have been emptied by a scene change since.
    if (listening_ && Messenger::eventTable().contains(ConnectManager::LOG_IN_FACEBOOK.name)) {
        // Reached only if Start ran and the event is still in the bus table; a component destroyed
        // before its Start has nothing to remove.
        Messenger::RemoveListener(ConnectManager::LOG_IN_FACEBOOK, this,
                                  &FacebookManager::OnClickFbConnection);
    }
    listening_ = false;
}

void FacebookManager::Register() {
    engine::ComponentRegistry::Register<FacebookManager>("FacebookManager")
        .Member("user", &FacebookManager::user);
}
