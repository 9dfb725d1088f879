/*
 * Forwards 3D ray queries to one process-wide, replaceable callback and drops hits whose object
 * reads null before returning the rest in the callback's order; while no callback is set, a query
 * returns an empty list.
 */
#include "engine/physics/Physics3D.h"

#include <utility>

#include "core/Statics.h"

namespace engine {

namespace {

Physics3D::RaycastProvider& Provider() {
    static Physics3D::RaycastProvider provider;
    // Initialised on the first call only, so the reset is registered once, before this accessor
    // can hand out the slot.
    static const bool registered = [] {
        core::Statics::Register("engine.Physics3D", [] { Provider() = nullptr; });
        return true;
    }();
    (void)registered;
    return provider;
}

}  // namespace

std::vector<RaycastHit> Physics3D::RaycastAll(const Ray& ray, float maxDistance,
                                              int32_t layerMask) {
    const RaycastProvider& provider = Provider();
    if (!provider)
        return {};
    std::vector<RaycastHit> hits = provider(ray, maxDistance, layerMask);
    std::erase_if(hits, [](const RaycastHit& h) { return h.gameObject.get() == nullptr; });
    return hits;
}

void Physics3D::SetRaycastProvider(RaycastProvider provider) {
    Provider() = std::move(provider);
}

bool Physics3D::HasRaycastProvider() {
    return static_cast<bool>(Provider());
}

}  // namespace engine
