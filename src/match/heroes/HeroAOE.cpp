/*
 * Holds two independent components: one passes trigger contacts on to stored callbacks, the other
 * derives a heading from its object's movement.
 */
#include "match/heroes/HeroAOE.h"

#include <cmath>

#include "core/Mathf.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/heroes/HeroScript.h"

void HeroAOE::SetCallback(AOECollideCB enter, HeroScript* hero, AOECollideCB exit) {
    cb = std::move(enter);
    heroScr = engine::Ref<HeroScript>(hero);
    // Without an exit callback this is empty, and exits are then ignored.
    cbExit = std::move(exit);
}

void HeroAOE::OnTriggerEnter2D(engine::Collider2D* other) {
    if (cb) {
        cb(other, heroScr.get());
    }
}

void HeroAOE::OnTriggerExit2D(engine::Collider2D* other) {
    if (cbExit) {
        cbExit(other, heroScr.get());
    }
}

void HeroAOE::Register() {
    engine::ComponentRegistry::Register<HeroAOE>("HeroAOE");
}

void AOE_Attack_Orientation::Start() {
    oldPos = transform()->position();
}

void AOE_Attack_Orientation::Update() {
    const core::Vector3 position = transform()->position();
    const core::Vector3 moved = position - oldPos;
    // The length is compared squared. oldPos stays put until the limit is passed, so slow movement
    // adds up: steps of 0.5 along x count at the third, where 1.5 squared is 2.25.
    if (moved.sqrMagnitude() > 2.0f) {
        direction = moved;
        angle = std::atan2(moved.y, moved.x) * core::Mathf::Rad2Deg;
        oldPos = position;
    }
}

void AOE_Attack_Orientation::Register() {
    engine::ComponentRegistry::Register<AOE_Attack_Orientation>("AOE_Attack_Orientation");
}
