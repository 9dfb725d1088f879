/*
 * Forwards to the physics query, turning the trigger flag into a per-call Collide or Ignore
 * option; the result may be empty.
 */
#include "match/spells/common/OverlapCircle.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

std::vector<engine::Collider2D*> OverlapCircle(core::Vector2 point, float radius, int32_t mask,
                                               bool hitTriggers) {
    return engine::Physics2D::OverlapCircleAll(
        point, radius, mask,
        hitTriggers ? engine::QueryTriggers::Collide : engine::QueryTriggers::Ignore);
}
