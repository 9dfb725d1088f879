/*
 * Drives the arena for hero tests: plays the opening turn, sets heroes at rest or in motion, and
 * reads back collision records and effect objects. StartFirstTurn ends by parking the heroes, so a
 * test places its own afterwards. Push opens a recording if none is active, Steps advances the
 * physics, and Records then copies what the sender holds, for RecordsOf and Arg to narrow down.
 */
#include "match/heroes/HeroArena.h"

#include "app/pools/Particles_Manager.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/control/PlayerControl.h"
#include "match/session/Round_Manager.h"
#include "match/sync/NetSync_SampleAndSend.h"
#include "match/sync/Network_Synchronizator.h"

namespace matchtest {

void HeroArenaTest::StartFirstTurn(const RosterRow& row) {
    SetRoster(row);
    LoadArena();
    rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
    rounds().OnChangeRound();
    rounds().OnLaunchRound();
    RunUntilMoveSent();
    // A failure here leaves only this function: the requests stay uncleared and the heroes
    // unparked, while the calling test carries on.
    ASSERT_FALSE(sync().isSamplerActive);
    game_->requests.clear();
    ParkAll();
}

void HeroArenaTest::Place(int32_t id, core::Vector2 world) {
    HeroScript& h = hero(id);
    h.transform()->SetPosition({world.x, world.y, 0.0f});
    // The body is moved along with the transform, and its velocity zeroed so that an earlier push
    // does not carry on.
    if (engine::Rigidbody2D* rb = h.RigidbodyHero()) {
        rb->SetPosition(world);
        rb->SetVelocity({0.0f, 0.0f});
    }
}

void HeroArenaTest::ParkAll() {
    for (int32_t id = 0; id < 8; ++id) {
        // Ids 0 to 7 stand 180 apart, from y = -700 up to 560; id 3 lands at -160.
        Place(id, {-540.0f, -700.0f + 180.0f * static_cast<float>(id)});
    }
    Steps(1);
}

void HeroArenaTest::Push(int32_t id, core::Vector2 velocity, bool launched) {
    // A second push during an active recording joins it, so several heroes can move within one
    // recorded move.
    if (!sync().isSamplerActive) {
        sync().Start_Sampler("test");
    }
    HeroScript& h = hero(id);
    if (launched) {
        h.OnHeroPlay();
        h.hasBeenMovedByPlayer = true;
        h.isActivated = true;
    }
    h.RigidbodyHero()->SetVelocity(velocity);
}

void HeroArenaTest::Steps(int n) {
    for (int i = 0; i < n; ++i) {
        Step(kStep);
    }
}

std::vector<HeroArenaTest::CollisionInfo> HeroArenaTest::Records() const {
    const NetSync_SampleAndSend* sender = sync().netSync_SampleSend.get();
    std::vector<CollisionInfo> records;
    // The index serves as a count: at 3, entries 0, 1 and 2 are copied. Without a sender the list
    // is empty.
    for (int32_t i = 0; sender != nullptr && i < sender->currentCollisionInfo_Index; ++i) {
        records.push_back(sender->arrayCollisionInfo[static_cast<size_t>(i)]);
    }
    return records;
}

std::vector<HeroArenaTest::CollisionInfo> HeroArenaTest::RecordsOf(CollisionType type) const {
    std::vector<CollisionInfo> found;
    for (const CollisionInfo& record : Records()) {
        if (record.type == type) {
            found.push_back(record);
        }
    }
    return found;
}

std::string HeroArenaTest::Arg(const CollisionInfo& record,
                               MoveRecordFormat::CollisionKeyArgsAdditional key) {
    if (record.args == nullptr) {
        return "";
    }
    const std::string* value = record.args->Find(MoveRecordFormat::Name(key));
    // An argument stored as empty text reads the same as an absent one.
    return value != nullptr ? *value : "";
}

core::Vector2 HeroArenaTest::WorldOf(int32_t id) const {
    const core::Vector3 p = hero(id).transform()->position();
    return {p.x, p.y};
}

std::vector<engine::GameObject*> HeroArenaTest::Playing(const std::string& templateName) const {
    std::vector<engine::GameObject*> found;
    const Particles_Manager* particles = Particles_Manager::Instance().get();
    const engine::Transform* container =
        particles != nullptr ? particles->transform_ParticlesContainer.get() : nullptr;
    for (int32_t i = 0; container != nullptr && i < container->childCount(); ++i) {
        engine::GameObject* child = container->GetChild(i)->gameObject();
        // Only direct children of the container count, and inactive ones are skipped.
        if (child->name() == templateName && child->activeInHierarchy()) {
            found.push_back(child);
        }
    }
    return found;
}

engine::GameObject* HeroArenaTest::OnSpellEffect(int32_t id, const std::string& name) const {
    engine::GameObject* container = hero(id).GetSpellEffectContainer();
    // Unlike Playing, this does not check activity, so the child returned may be inactive.
    engine::Transform* child = container != nullptr ? container->transform()->Find(name) : nullptr;
    return child != nullptr ? child->gameObject() : nullptr;
}

}  // namespace matchtest
