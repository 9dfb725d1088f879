#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "core/Quaternion.h"
#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// Keeps arena visuals (life bars, role icons, the figures on the pieces) upright for the side
// that views the arena: after every other frame update it sets per-side angles (Euler degrees)
// and local positions from the scene. "Red"/R_ values serve a viewer of side 1, "Blue"/B_
// values any other viewer.
class Rotation_Manager : public engine::Behaviour {
public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    Objects RotatedObjects;
    core::Vector3 RedRotation_RotatedObjects;
    core::Vector3 BlueRotation_RotatedObjects;
    Objects RotatedObjects2;
    core::Vector3 RedRotation_RotatedObjects2;
    core::Vector3 BlueRotation_RotatedObjects2;
    Objects RedHeroesHealthAndRole;
    core::Vector3 R_Rotation_RedHeroesHealthAndRole;
    core::Vector3 B_Rotation_RedHeroesHealthAndRole;
    core::Vector3 R_Translation_RedHeroesHealthAndRole;
    core::Vector3 B_Translation_RedHeroesHealthAndRole;
    Objects BlueHeroesHealthAndRole;
    core::Vector3 B_Rotation_BlueHeroesHealthAndRole;
    core::Vector3 R_Rotation_BlueHeroesHealthAndRole;
    core::Vector3 B_Translation_BlueHeroesHealthAndRole;
    core::Vector3 R_Translation_BlueHeroesHealthAndRole;
    Objects RedRotatedBodies;
    core::Vector3 R_Rotation_RedRotatedBodies;
    core::Vector3 R_Rotation_BlueRotatedBodies;
    Objects BlueRotatedBodies;
    core::Vector3 B_Rotation_RedRotatedBodies;
    core::Vector3 B_Rotation_BlueRotatedBodies;

    void LateUpdate() override;

    static void Register();

private:
    // The rotation of each group's angles, made again only when its angles change: the same
    // angles are set every frame.
    struct Turn {
        core::Vector3 degrees;
        core::Quaternion rotation;
        bool known = false;
    };
    enum Group : size_t {
        kObjects,
        kObjects2,
        kRedBars,
        kBlueBars,
        kRedBodies,
        kBlueBodies,
        kGroups
    };
    const core::Quaternion& TurnOf(Group group, const core::Vector3& degrees);
    void LocalAngles(const Objects& objects, Group group, const core::Vector3& degrees);

    std::array<Turn, kGroups> turns_{};
};
