#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// A damage number: rises 100 units above the piece it follows over 0.75 s, then returns to its
// pool. A gain shows green with a "+", a loss (or 0) red.
class Damage_Popup : public engine::Behaviour {
public:
    static constexpr float kDuration = 0.75f;  // scaled seconds
    static constexpr float kRise = 100.0f;     // scene units
    static constexpr core::Color kGain{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr core::Color kLoss{1.0f, 0.0f, 0.0f, 1.0f};

    engine::Ref<engine::Transform> target;
    float timerFeedback = 0.0f;
    bool isInit = false;

    static std::string DamageText(int32_t dmg);
    void InitPopup(engine::Transform* _target, int32_t dmg, bool critic);
    void Update() override;
    void RemovePopup();

    static void Register();
};

// A stat change marker under a hero's "Stats_Fdb": the attack or life picture with an arrow up
// (bonus) or down (malus), fading out over 1.5 s before it returns to its pool.
class PopupStat : public engine::Behaviour {
public:
    static constexpr float kDuration = 1.5f;  // scaled seconds

    std::vector<std::shared_ptr<engine::Sprite>> statImg;  // 0 attack, 1 life
    engine::Ref<engine::Image> imgStat;
    engine::Ref<engine::Image> arrow;

    // "heroAttack" and "life" pick their picture; another name keeps the current one.
    void InitPopupStat(const std::string& statCategory, bool isBonus, bool remove);

    static void Register();

private:
    static engine::Routine PopupStat_Coroutine(engine::Ref<PopupStat> self);
};
