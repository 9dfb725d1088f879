/*
 * Colours a pooled trail by progress and returns it to the pool after a delay. InitTrail may come
 * before the engine has called Awake, so it calls Awake itself; the null test there keeps a reused
 * trail on the material it already has.
 */
#include "match/items/attached/ItemArmorTrail.h"

#include <algorithm>

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/items/powers/PowerContext.h"

void ItemArmorTrail::Awake() {
    if (material == nullptr) {
        material = engine::Material::Create("Trail");
        if (auto* renderer = gameObject()->GetComponent<engine::Renderer>()) {
            renderer->sharedMaterial = material;
        }
    }
}

core::Color ItemArmorTrail::Tint(float _coeffColor) const {
    // The lower range is stretched over the whole first blend: 0.4 is halfway to nearFullColor.
    // From 0.8 on the target changes, so 0.8 gives 80% of the way to fullColor.
    if (_coeffColor < 0.8f) {
        return core::Color::Lerp(emptyColor, nearFullColor, _coeffColor / 0.8f);
    }
    return core::Color::Lerp(emptyColor, fullColor, std::clamp(_coeffColor, 0.0f, 1.0f));
}

void ItemArmorTrail::InitTrail(float _coeffColor) {
    Awake();
    material->SetColor(kTintProperty, Tint(_coeffColor));
}

engine::Routine ItemArmorTrail::ReleaseTrail_Coroutine() {
    co_await engine::WaitForSeconds(kReleaseDelay);
    powerctx::ReturnToPool(Prefabs_Container::PREFAB_ITEM_ARMOR_TRAIL, gameObject());
}

void ItemArmorTrail::Register() {
    engine::ComponentRegistry::Register<ItemArmorTrail>("ItemArmorTrail");
}
