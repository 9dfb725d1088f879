/*
 * Jumps onto the followed transform each frame, records the length of the jump, and broadcasts the
 * colliders it enters. Without an owner it stays where it is.
 */
#include "match/heroes/feedback/HeroMoveChecker.h"

#include "app/bus/Messenger.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/session/MatchEvents.h"

void HeroMoveChecker::SetOwner(engine::Transform* owner_) {
    owner = engine::Ref<engine::Transform>(owner_);
}

void HeroMoveChecker::Start() {
    oldPos = transform()->position();
}

void HeroMoveChecker::Update() {
    engine::Transform* followed = owner.get();
    if (followed == nullptr) {
        return;
    }
    const core::Vector3 target = followed->position();
    // A frame without movement leaves speed at the last jump's value rather than 0.
    if (target == transform()->position()) {
        return;
    }
    transform()->SetPosition(target);
    // A jump from (0, 0) to (3, 4) gives 5, a distance per jump that is not divided by time.
    speed = (target - oldPos).magnitude();
    oldPos = target;
}

void HeroMoveChecker::OnTriggerEnter2D(engine::Collider2D* other) {
    Messenger::Broadcast(MatchEvents::ON_MOVE_CHECKER_COLLIDE, other);
}

void HeroMoveChecker::Register() {
    engine::ComponentRegistry::Register<HeroMoveChecker>("HeroMoveChecker");
}
