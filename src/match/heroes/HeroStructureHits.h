#pragma once

// How a hero's strike reaches a tower, a portal or the core. The structures' own hit and life
// rules live with the structures; a hero only calls them here, through the operations the
// structures name (OnHit, GetHp/SetHP, GetLife/SetLife). Until a structure class offers one,
// the call does nothing and the hero still writes its record. Internal to the heroes.

#include <cstdint>

#include "core/Vector.h"
#include "engine/GameObject.h"

namespace herohits {

template <class Defense>
void DefenseOnHit(Defense* defense, core::Vector2 point, engine::GameObject* hero) {
    if (defense == nullptr) {
        return;
    }
    if constexpr (requires { defense->OnHit(point, hero, 1); }) {
        defense->OnHit(point, hero, 1);
    } else if constexpr (requires { defense->OnHit(point, hero); }) {
        defense->OnHit(point, hero);
    } else {
        (void)defense;
        (void)point;
        (void)hero;
    }
}

template <class Tower>
void TowerLoseLife(Tower* tower, int32_t value) {
    if (tower == nullptr) {
        return;
    }
    if constexpr (requires { tower->SetHP(tower->GetHp() - value); }) {
        tower->SetHP(tower->GetHp() - value);
    } else {
        (void)tower;
        (void)value;
    }
}

template <class Core>
void CoreLoseLife(Core* core, int32_t value) {
    if (core == nullptr) {
        return;
    }
    if constexpr (requires { core->SetLife(core->GetLife() - value); }) {
        core->SetLife(core->GetLife() - value);
    } else {
        (void)core;
        (void)value;
    }
}

}  // namespace herohits
