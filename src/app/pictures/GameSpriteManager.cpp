/*
 * Publishes the scene's GameSpriteManager through a static reference and registers its icon fields
 * by name. Awake sets the reference and OnDestroy clears it, so getInstance is empty before the
 * first and after the last.
 */
#include "app/pictures/GameSpriteManager.h"

#include "core/Statics.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"

engine::Ref<GameSpriteManager> GameSpriteManager::instance;

void GameSpriteManager::Awake() {
    // The function-local static registers the reset once, however many instances wake up. Each
    // Awake still takes over instance, so the latest one wins.
    static const bool registered = [] {
        core::Statics::Register("GameSpriteManager::instance",
                                [] { GameSpriteManager::instance.reset(); });
        return true;
    }();
    (void)registered;
    instance = this;
}

void GameSpriteManager::OnDestroy() {
    // An older instance destroyed after a newer one woke must not clear the newer one's reference.
    if (instance == this) {
        instance.reset();
    }
}

void GameSpriteManager::Register() {
    engine::ComponentRegistry::Register<GameSpriteManager>("GameSpriteManager")
        .Member("buff_dot", &GameSpriteManager::buff_dot)
        .Member("buff_retaliation", &GameSpriteManager::buff_retaliation)
        .Member("buff_attackRange", &GameSpriteManager::buff_attackRange)
        .Member("buff_dot_scorched", &GameSpriteManager::buff_dot_scorched)
        .Member("buff_retaliation_scorched", &GameSpriteManager::buff_retaliation_scorched)
        .Member("buff_attackRange_scorched", &GameSpriteManager::buff_attackRange_scorched)
        .Member("buff_portal_regen", &GameSpriteManager::buff_portal_regen)
        .Member("buff_portal_lifesteal", &GameSpriteManager::buff_portal_lifesteal);
}
