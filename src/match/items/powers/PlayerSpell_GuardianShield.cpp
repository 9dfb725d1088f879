/*
 * Shows a shield picture on a holder while it has charges and animates its appearance, hits and
 * breaking. OnChargeAdded hangs a pooled shield on the holder with the first charge, and
 * OnChargeUsed finds it again by its object name and passes on a hit or a break. Step plays the
 * stages from three flags, each with its own timer, and returns a broken shield to the pool.
 */
#include "match/items/powers/PlayerSpell_GuardianShield.h"

#include "app/pools/Prefabs_Container.h"
#include "core/Mathf.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/items/powers/PowerContext.h"

namespace {
core::Color White(float alpha) {
    return core::Color{1.0f, 1.0f, 1.0f, alpha};
}
}  // namespace

void PlayerSpell_GuardianShield::Awake() {
    if (!picture) {
        engine::GameObject* go = powerctx::UIChild(transform(), "Picture");
        powerctx::Part<engine::Image>(go);
        // The cast gives null if the child has no RectTransform; the size and image helpers then
        // do nothing or return null or 0.
        picture = dynamic_cast<engine::RectTransform*>(go->transform());
    }
}

engine::Image* PlayerSpell_GuardianShield::PictureImage() const {
    return picture ? picture->gameObject()->GetComponent<engine::Image>() : nullptr;
}

void PlayerSpell_GuardianShield::SetSize(float size) {
    if (picture) {
        picture->SetSizeDelta({size, size});
    }
}

float PlayerSpell_GuardianShield::Size() const {
    // SetSize writes the same value to both sides, so x stands for the whole size.
    return picture ? picture->sizeDelta().x : 0.0f;
}

void PlayerSpell_GuardianShield::InitShield() {
    if (auto* image = PictureImage()) {
        // A shield from the pool may still have the broken sprite and a faded colour from its last
        // use.
        image->sprite = sprite_ShieldActive;
        image->color = White(kAlpha);
    }
    // Clears all three stages and timers first. Step does not reset timerDestruction when a break
    // ends, so this is where it returns to 0.
    isShieldInitializing = isShieldDamaged = isShieldBroken = false;
    timerInit = timerDamage = timerDestruction = 0.0f;
    isShieldInitializing = true;
    SetSize(kRestSize);
}

void PlayerSpell_GuardianShield::Update() {
    Step(engine::Time::deltaTime());
}

// The stages are tested separately and can overlap. When two of them set the size in one frame,
// the later block's value stands, so a hit during the appearance shows the hit's size.
void PlayerSpell_GuardianShield::Step(float t) {
    auto* image = PictureImage();
    if (isShieldInitializing) {
        timerInit += t;
        if (timerInit <= 0.7f) {
            // Shrinks from 350 to the resting size; at 0.35 s it is halfway.
            SetSize(core::Mathf::Lerp(350.0f, kRestSize, timerInit / 0.7f));
        } else {
            isShieldInitializing = false;
            timerInit = 0.0f;
        }
    }
    if (isShieldBroken) {
        timerDestruction += t;
        if (timerDestruction <= 0.25f) {
            // The factor 4 spreads the growth over a quarter of a second: at 0.125 s the size is
            // halfway to 300.
            SetSize(core::Mathf::Lerp(kRestSize, 300.0f, 4.0f * timerDestruction));
        } else if (timerDestruction <= 0.5f) {
            if (image != nullptr) {
                image->sprite = sprite_ShieldBroken;
            }
        } else if (timerDestruction < 1.0f) {
            if (image != nullptr) {
                // Fades over the second half of the break: at 0.75 s the factor is 0.5, which
                // leaves half of kAlpha.
                image->color =
                    core::Color::Lerp(White(kAlpha), White(0.0f), (timerDestruction - 0.5f) * 2.0f);
            }
        } else {
            isShieldBroken = false;
            powerctx::ReturnToPool(Prefabs_Container::PREFAB_PLAYER_SPELL_GUARDIAN_SHIELD,
                                   gameObject());
            // The object belongs to the pool from here on, so the damage stage must not touch it
            // any more.
            return;
        }
    }
    if (isShieldDamaged) {
        timerDamage += t;
        if (timerDamage <= 0.33f) {
            // A hit takes one second: growth to 300 up to 0.33 s, the damaged sprite at full size
            // up to 0.67 s, then back to rest. The sprite is not changed back, so the shield looks
            // damaged until InitShield runs again.
            SetSize(core::Mathf::Lerp(kRestSize, 300.0f, timerDamage / 0.33f));
        } else if (timerDamage <= 0.67f) {
            if (image != nullptr) {
                image->sprite = sprite_ShieldDamaged;
            }
        } else if (timerDamage < 1.0f) {
            SetSize(core::Mathf::Lerp(300.0f, kRestSize, (timerDamage - 0.67f) / 0.33f));
        } else {
            isShieldDamaged = false;
            timerDamage = 0.0f;
        }
    }
}

PlayerSpell_GuardianShield* PlayerSpell_GuardianShield::Find(engine::Transform* holder) {
    if (holder == nullptr) {
        return nullptr;
    }
    engine::Transform* shield = holder->Find(kName);
    return shield != nullptr ? shield->gameObject()->GetComponent<PlayerSpell_GuardianShield>()
                             : nullptr;
}

void PlayerSpell_GuardianShield::OnChargeAdded(engine::Transform* holder, int32_t countBefore) {
    // Only a rise from zero charges creates a shield, and not if one already hangs there, so a
    // holder has at most one under this name.
    if (holder == nullptr || countBefore != 0 || Find(holder) != nullptr) {
        return;
    }
    engine::GameObject* go = powerctx::TakeFromPool(
        Prefabs_Container::PREFAB_PLAYER_SPELL_GUARDIAN_SHIELD, holder->position());
    if (go == nullptr) {
        return;
    }
    // Find depends on this name. A reused object may still have the "_Broken" name from its last
    // use and would not be found.
    go->SetName(kName);
    go->transform()->SetParent(holder, true);
    go->transform()->SetAsFirstSibling();
    if (auto* shield = powerctx::Ensure<PlayerSpell_GuardianShield>(go)) {
        shield->InitShield();
    }
}

void PlayerSpell_GuardianShield::OnChargeUsed(engine::Transform* holder, int32_t countAfter) {
    // Find gives null for a null holder too, so that case ends at the test below.
    PlayerSpell_GuardianShield* shield = Find(holder);
    if (shield == nullptr) {
        return;
    }
    // With two charges, the first use leaves 1 and plays a hit; the second leaves 0 and breaks the
    // shield.
    if (countAfter == 0) {
        // Renamed at once: a new first charge before it has faded gets a shield of its own.
        shield->gameObject()->SetName(std::string(kName) + "_Broken");
        shield->OnShieldBreak();
    } else {
        shield->OnShieldHit();
    }
}

void PlayerSpell_GuardianShield::Register() {
    engine::ComponentRegistry::Register<PlayerSpell_GuardianShield>("PlayerSpell_GuardianShield");
}
