/*
 * Publishes one scene component as the shared instance and gives indexed access to its materials.
 * Start copies the single scene-assigned members into two lists, and the getters read only those
 * lists, so a lookup before Start throws and a member changed after Start is not seen through
 * them.
 */
#include "app/pools/Material_Manager.h"

#include <stdexcept>
#include <string>

#include "core/Statics.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistry.h"

engine::Ref<Material_Manager> Material_Manager::Instance;

namespace {

// Returns a copy of the shared pointer, so the caller keeps the material alive by itself. Only the
// index is checked: a member left unassigned in the scene comes back as null.
template <class T>
T At(const std::vector<T>& list, int32_t index, const char* name) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        throw std::out_of_range(std::string("Material_Manager: ") + name + " has no entry " +
                                std::to_string(index));
    }
    return list[static_cast<size_t>(index)];
}

}  // namespace

void Material_Manager::Start() {
    static const bool registered = [] {
        core::Statics::Register("Material_Manager::Instance",
                                [] { Material_Manager::Instance.reset(); });
        return true;
    }();
    (void)registered;
    Instance = this;
    // The order must match the index constants: getMaterial(1) gives red_recall_mat, and
    // getMaterial(2) throws. grayscaleMaterial is in neither list and is reached through its
    // member. Assigning instead of appending keeps the lists from growing if Start runs again.
    materials = {blue_recall_mat, red_recall_mat};
    physicalsMaterials2D = {Hero_physicMat, Buffed_Hero_physicMat, Item_Mummy_physicMat,
                            Entity_StatueLevel3_physicMat};
}

void Material_Manager::OnDestroy() {
    // Only the current instance clears the slot, so a component that has been replaced leaves its
    // successor in place.
    if (Instance == this) {
        Instance.reset();
    }
}

Material_Manager::MaterialPtr Material_Manager::getMaterial(int32_t category) const {
    return At(materials, category, "materials");
}

Material_Manager::PhysicsMaterialPtr Material_Manager::getPhysicalMaterial2D(
    int32_t category) const {
    return At(physicalsMaterials2D, category, "physicalsMaterials2D");
}

void Material_Manager::Register() {
    engine::ComponentRegistry::Register<Material_Manager>("Material_Manager")
        .Member("blue_recall_mat", &Material_Manager::blue_recall_mat)
        .Member("red_recall_mat", &Material_Manager::red_recall_mat)
        .Member("grayscaleMaterial", &Material_Manager::grayscaleMaterial)
        .Member("Hero_physicMat", &Material_Manager::Hero_physicMat)
        .Member("Buffed_Hero_physicMat", &Material_Manager::Buffed_Hero_physicMat)
        .Member("Item_Mummy_physicMat", &Material_Manager::Item_Mummy_physicMat)
        .Member("Entity_StatueLevel3_physicMat", &Material_Manager::Entity_StatueLevel3_physicMat);
}
