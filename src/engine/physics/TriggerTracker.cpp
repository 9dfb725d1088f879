#include "engine/physics/TriggerTracker.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::detail {
namespace {

class OverlapCollector : public b2QueryCallback {
public:
    OverlapCollector(
        Collider2D& trigger, b2Fixture* fixture,
        std::map<std::pair<int32_t, int32_t>, std::pair<Collider2D*, Collider2D*>>& found)
        : trigger_(trigger), fixture_(fixture), found_(found) {}

    bool ReportFixture(b2Fixture* other) override {
        Collider2D* c = PhysicsWorld::ColliderOf(other);
        if (c == nullptr || c == &trigger_ ||
            !TriggerTracker::MayPair(trigger_, fixture_, *c, other)) {
            return true;
        }
        const int32_t a = trigger_.GetInstanceID();
        const int32_t b = c->GetInstanceID();
        const auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
        if (found_.count(key) != 0) {
            return true;
        }
        if (b2TestOverlap(fixture_->GetShape(), 0, other->GetShape(), 0,
                          fixture_->GetBody()->GetTransform(), other->GetBody()->GetTransform())) {
            found_[key] = a < b ? std::make_pair(&trigger_, c) : std::make_pair(c, &trigger_);
        }
        return true;
    }

private:
    Collider2D& trigger_;
    b2Fixture* fixture_;
    std::map<std::pair<int32_t, int32_t>, std::pair<Collider2D*, Collider2D*>>& found_;
};

bool InMask(const Collider2D& c, int32_t mask) {
    return (static_cast<uint32_t>(mask) >> static_cast<uint32_t>(c.gameObject()->layer())) & 1u;
}

}  // namespace

bool TriggerTracker::MayPair(const Collider2D& a, const b2Fixture* fa, const Collider2D& b,
                             const b2Fixture* fb) {
    if (fa->GetBody() == fb->GetBody() || !fa->GetBody()->IsEnabled() ||
        !fb->GetBody()->IsEnabled()) {
        return false;
    }
    if (!PhysicsWorld::IsMoving(a) && !PhysicsWorld::IsMoving(b)) {
        return false;
    }
    return PhysicsSettings::Get().Collides(a.physicsBinding().layer, b.physicsBinding().layer);
}

void TriggerTracker::Gather(b2World& world, const std::vector<Collider2D*>& colliders,
                            EventQueue& out) {
    std::map<Key, std::pair<Collider2D*, Collider2D*>> found;
    for (Collider2D* c : colliders) {
        const ColliderBinding& bind = c->physicsBinding();
        if (!bind.builtTrigger) {
            continue;
        }
        for (b2Fixture* f : bind.fixtures) {
            if (!f->GetBody()->IsEnabled()) {
                continue;
            }
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
            OverlapCollector collector(*c, f, found);
            world.QueryAABB(&collector, box);
        }
    }
    // Both maps are ordered by key: walk them side by side.
    auto old = pairs_.begin();
    auto now = found.begin();
    std::map<Key, Pair> next;
    auto push = [&out](PhysicsEventKind kind, const Ref<Collider2D>& lo,
                       const Ref<Collider2D>& hi) {
        out.Push(PhysicsEvent{kind, lo, hi, nullptr});
    };
    while (old != pairs_.end() || now != found.end()) {
        if (now == found.end() || (old != pairs_.end() && old->first < now->first)) {
            push(PhysicsEventKind::TriggerExit, old->second.lo, old->second.hi);
            ++old;
        } else if (old == pairs_.end() || now->first < old->first) {
            Pair p{Ref<Collider2D>(now->second.first), Ref<Collider2D>(now->second.second)};
            push(PhysicsEventKind::TriggerEnter, p.lo, p.hi);
            next.emplace(now->first, p);
            ++now;
        } else {
            push(PhysicsEventKind::TriggerStay, old->second.lo, old->second.hi);
            next.emplace(old->first, old->second);
            ++old;
            ++now;
        }
    }
    pairs_ = std::move(next);
}

std::vector<OwedExit> TriggerTracker::Forget(const Collider2D& c) {
    std::vector<OwedExit> owed;
    const int32_t id = c.GetInstanceID();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first != id && it->first.second != id) {
            ++it;
            continue;
        }
        const bool cIsLo = it->first.first == id;
        const Pair& p = it->second;
        const Ref<Collider2D>& other = cIsLo ? p.hi : p.lo;
        if (other) {
            owed.push_back(OwedExit{other, {}, cIsLo ? p.lo : p.hi});
        }
        it = pairs_.erase(it);
    }
    return owed;
}

bool TriggerTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
    const int32_t ia = a.GetInstanceID();
    const int32_t ib = b.GetInstanceID();
    return pairs_.count(ia < ib ? Key{ia, ib} : Key{ib, ia}) != 0;
}

bool TriggerTracker::IsTouchingLayers(const Collider2D& c, int32_t mask) const {
    const int32_t id = c.GetInstanceID();
    for (const auto& [key, p] : pairs_) {
        if (key.first != id && key.second != id) {
            continue;
        }
        const Collider2D* other = key.first == id ? p.hi.get() : p.lo.get();
        if (other != nullptr && InMask(*other, mask)) {
            return true;
        }
    }
    return false;
}

}  // namespace engine::detail
