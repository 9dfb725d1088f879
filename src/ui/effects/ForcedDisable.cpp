/*
 * Each handler undoes the active change that triggered it, except during destruction for
 * ForcedEnable.
 */
#include "ui/effects/ForcedDisable.h"

#include "engine/GameObject.h"

void ForcedDisable::OnEnable() {
    gameObject()->SetActive(false);
}

void ForcedEnable::OnDisable() {
    engine::GameObject* go = gameObject();
    if (go->IsDestroyPending() || IsDestroyPending())
        return;
    go->SetActive(true);
}
