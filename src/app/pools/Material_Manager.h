#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Material;
class PhysicsMaterial2D;
}  // namespace engine

// The match's recall and grey-scale materials and the 2D physics materials that heroes, items
// and statues switch between, assigned in the scene. The instance and the two lists are set
// before the scene's first frame (Start), not on creation.
class Material_Manager : public engine::Behaviour {
public:
    using MaterialPtr = std::shared_ptr<engine::Material>;
    using PhysicsMaterialPtr = std::shared_ptr<engine::PhysicsMaterial2D>;

    // Indices into materials.
    static constexpr int32_t BLUE_RECALL_MAT = 0;
    static constexpr int32_t RED_RECALL_MAT = 1;
    // Indices into physicalsMaterials2D.
    static constexpr int32_t HERO_PHYSIC_MAT = 0;
    static constexpr int32_t BUFFED_HERO_PHYSIC_MAT = 1;
    static constexpr int32_t ITEM_MUMMY_PHYSIC_MAT = 2;
    static constexpr int32_t ENTITY_STATUE_LEVEL3_MAT = 3;

    static engine::Ref<Material_Manager> Instance;

    void Start() override;
    void OnDestroy() override;

    // An index outside the list raises std::out_of_range.
    MaterialPtr getMaterial(int32_t category) const;
    PhysicsMaterialPtr getPhysicalMaterial2D(int32_t category) const;

    static void Register();

    MaterialPtr blue_recall_mat;
    MaterialPtr red_recall_mat;
    MaterialPtr grayscaleMaterial;
    PhysicsMaterialPtr Hero_physicMat;
    PhysicsMaterialPtr Buffed_Hero_physicMat;
    PhysicsMaterialPtr Item_Mummy_physicMat;
    PhysicsMaterialPtr Entity_StatueLevel3_physicMat;

    std::vector<MaterialPtr> materials;
    std::vector<PhysicsMaterialPtr> physicalsMaterials2D;
};
