/*
 * Sets, at the end of each frame, the rotations and local positions that make the arena's visuals
 * readable from the viewing side. LateUpdate settles one viewpoint flag, then walks the object
 * lists and writes either the red or the blue values to their transforms. The angles pass through
 * TurnOf, which keeps one converted quaternion per group in turns_, so a group's objects share a
 * single conversion. Because everything is written again each frame, a change of viewpoint needs
 * no extra call.
 */
#include "match/control/hud/Rotation_Manager.h"

#include <cstring>

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/GameConstants.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/HudRules.h"

// The result refers into turns_, and a later call for the same group with other angles overwrites
// it, so callers hand it on at once instead of keeping it.
const core::Quaternion& Rotation_Manager::TurnOf(Group group, const core::Vector3& degrees) {
    Turn& turn = turns_[group];
    // The bytes are compared, so only an exact repeat reuses the stored rotation; 0.0 against -0.0
    // merely costs one more conversion. The known flag covers the first call, when angles of zero
    // could match a fresh entry whose rotation was not computed yet.
    if (!turn.known || std::memcmp(&turn.degrees, &degrees, sizeof degrees) != 0) {
        turn = {degrees, core::Quaternion::Euler(degrees), true};
    }
    return turn.rotation;
}

// Sets rotations relative to each object's parent, so a turned parent still turns these objects
// with it.
void Rotation_Manager::LocalAngles(const Objects& objects, Group group,
                                   const core::Vector3& degrees) {
    for (const auto& ref : objects) {
        // An empty slot is skipped.
        if (engine::GameObject* go = ref.get()) {
            go->transform()->SetLocalRotation(TurnOf(group, degrees));
        }
    }
}

void Rotation_Manager::LateUpdate() {
    const PlayerControl* control = PlayerControl::Instance();
    // Both sides on one device share one screen, whose person plays side 1: the control passes
    // to the side on turn, the view stays (it turned at every switch). The tutorial's matches,
    // on one device too, are played from side 2, which keeps the control.
    const bool oneDevice = HudRules::IsOneDeviceMatch();
    // Without a PlayerControl, outside a one-device match, red is false and the blue values apply.
    const bool red = oneDevice || (control != nullptr &&
                                   control->player_owner == GameConstants::PLAYER_ID::PLAYER_1);
    LocalAngles(RotatedObjects, kObjects,
                red ? RedRotation_RotatedObjects : BlueRotation_RotatedObjects);
    LocalAngles(RotatedObjects2, kObjects2,
                red ? RedRotation_RotatedObjects2 : BlueRotation_RotatedObjects2);
    // The bars get a world rotation but a local position: they face the same way however their
    // parent is turned, while their offset still follows the parent. Both viewpoints share the
    // kRedBars entry, so a change of view costs one new conversion.
    for (const auto& ref : RedHeroesHealthAndRole) {
        if (engine::GameObject* go = ref.get()) {
            go->transform()->SetRotation(TurnOf(kRedBars, red ? R_Rotation_RedHeroesHealthAndRole
                                                              : B_Rotation_RedHeroesHealthAndRole));
            go->transform()->SetLocalPosition(red ? R_Translation_RedHeroesHealthAndRole
                                                  : B_Translation_RedHeroesHealthAndRole);
        }
    }
    for (const auto& ref : BlueHeroesHealthAndRole) {
        if (engine::GameObject* go = ref.get()) {
            go->transform()->SetLocalPosition(red ? R_Translation_BlueHeroesHealthAndRole
                                                  : B_Translation_BlueHeroesHealthAndRole);
            go->transform()->SetRotation(
                TurnOf(kBlueBars, red ? R_Rotation_BlueHeroesHealthAndRole
                                      : B_Rotation_BlueHeroesHealthAndRole));
        }
    }
    // For the red view the blue bodies take a world rotation, while the other three cases set
    // local ones. R_Rotation_BlueRotatedBodies therefore holds world angles and
    // B_Rotation_BlueRotatedBodies angles relative to the parent; the two values cannot be
    // exchanged.
    if (red) {
        LocalAngles(RedRotatedBodies, kRedBodies, R_Rotation_RedRotatedBodies);
        for (const auto& ref : BlueRotatedBodies) {
            if (engine::GameObject* go = ref.get()) {
                go->transform()->SetRotation(TurnOf(kBlueBodies, R_Rotation_BlueRotatedBodies));
            }
        }
    } else {
        LocalAngles(RedRotatedBodies, kRedBodies, B_Rotation_RedRotatedBodies);
        LocalAngles(BlueRotatedBodies, kBlueBodies, B_Rotation_BlueRotatedBodies);
    }
}

// The strings are the names under which the registry knows the fields, so renaming a field here
// leaves its registered name as it was.
void Rotation_Manager::Register() {
    using R = Rotation_Manager;
    engine::ComponentRegistry::Register<R>("Rotation_Manager")
        .Member("RotatedObjects", &R::RotatedObjects)
        .Member("RedRotation_RotatedObjects", &R::RedRotation_RotatedObjects)
        .Member("BlueRotation_RotatedObjects", &R::BlueRotation_RotatedObjects)
        .Member("RotatedObjects2", &R::RotatedObjects2)
        .Member("RedRotation_RotatedObjects2", &R::RedRotation_RotatedObjects2)
        .Member("BlueRotation_RotatedObjects2", &R::BlueRotation_RotatedObjects2)
        .Member("RedHeroesHealthAndRole", &R::RedHeroesHealthAndRole)
        .Member("R_Rotation_RedHeroesHealthAndRole", &R::R_Rotation_RedHeroesHealthAndRole)
        .Member("B_Rotation_RedHeroesHealthAndRole", &R::B_Rotation_RedHeroesHealthAndRole)
        .Member("R_Translation_RedHeroesHealthAndRole", &R::R_Translation_RedHeroesHealthAndRole)
        .Member("B_Translation_RedHeroesHealthAndRole", &R::B_Translation_RedHeroesHealthAndRole)
        .Member("BlueHeroesHealthAndRole", &R::BlueHeroesHealthAndRole)
        .Member("B_Rotation_BlueHeroesHealthAndRole", &R::B_Rotation_BlueHeroesHealthAndRole)
        .Member("R_Rotation_BlueHeroesHealthAndRole", &R::R_Rotation_BlueHeroesHealthAndRole)
        .Member("B_Translation_BlueHeroesHealthAndRole", &R::B_Translation_BlueHeroesHealthAndRole)
        .Member("R_Translation_BlueHeroesHealthAndRole", &R::R_Translation_BlueHeroesHealthAndRole)
        .Member("RedRotatedBodies", &R::RedRotatedBodies)
        .Member("R_Rotation_RedRotatedBodies", &R::R_Rotation_RedRotatedBodies)
        .Member("R_Rotation_BlueRotatedBodies", &R::R_Rotation_BlueRotatedBodies)
        .Member("BlueRotatedBodies", &R::BlueRotatedBodies)
        .Member("B_Rotation_RedRotatedBodies", &R::B_Rotation_RedRotatedBodies)
        .Member("B_Rotation_BlueRotatedBodies", &R::B_Rotation_BlueRotatedBodies);
}
