/*
 * Declares a scene component that holds shared sprites for buff icons and can be reached through a
 * static reference.
 */
#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
}

// The match's buff icons, assigned in the scene.
class GameSpriteManager : public engine::Behaviour {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // Empty until an instance has run Awake, so callers must test it before reading an icon.
    static engine::Ref<GameSpriteManager> instance;
    static engine::Ref<GameSpriteManager> getInstance() { return instance; }

    void Awake() override;
    void OnDestroy() override;

    static void Register();

    SpritePtr buff_dot;
    SpritePtr buff_retaliation;
    SpritePtr buff_attackRange;
    SpritePtr buff_dot_scorched;
    SpritePtr buff_retaliation_scorched;
    SpritePtr buff_attackRange_scorched;
    SpritePtr buff_portal_regen;
    SpritePtr buff_portal_lifesteal;
};
