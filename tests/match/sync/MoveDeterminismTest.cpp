/*
 * Plays the same scripted launches twice through the physics and the move sampler and demands
 * identical bytes. PlayScriptedMoves puts eight BumpingHero bodies under a Network_Synchronizator,
 * launches three of them with seeded velocities and returns the messages SessionCapture received.
 * Contacts reach the sampler through the heroes' collision callback, so a change in the physics or
 * in the random draws shows in the bytes. The test then decodes the first run to prove that heroes
 * met, and plays another seed to prove that the bytes depend on it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/api/GameConstants.h"
#include "match/session/GoColliderIndexed.h"
#include "match/support/SilentMatchHosts.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveMessage.h"
#include "support/EngineFixture.h"

namespace {

using CT = NetSync_SampleAndSend::CollisionType;

// A hero stand-in that records its hits on other named bodies, as the heroes do.
class BumpingHero : public GoColliderIndexed {
public:
    void OnCollisionEnter2D(engine::Collision2D& collision) override {
        const engine::GameObject* other = collision.gameObject();
        const auto* target = other ? other->GetComponent<GoColliderIndexed>() : nullptr;
        // The contact count has to be checked before GetContact(0) is used below. When heroes 2
        // and 5 meet and both get the callback, 2 records the hit with damage 3 + 2 = 5 and 5
        // returns here.
        if (!target || collision.contactCount() == 0 || target->GetIndex() < GetIndex()) {
            return;  // each pair once, from the lower index
        }
        auto args = std::make_shared<RecordArgs>();
        args->SetInt("COL_KEY_DMG_VALUE", 3 + GetIndex()).SetBool("COL_KEY_IMPACT_FEDDBACK", true);
        Network_Synchronizator::Instance()->AddCollisionInfo_Sampler(
            this, target, collision.GetContact(0).point, CT::HERO_OPPHERO, args);
    }
};

// Local side and turn side are both 1, so the sampled moves belong to this client's own turn.
// Messages are kept in wire form, which lets two runs be compared byte by byte.
class SessionCapture : public testsupport::SilentSyncHost {
public:
    std::vector<std::vector<uint8_t>> messages;
    int32_t LocalSide() const override { return 1; }
    int32_t TurnSide() const override { return 1; }
    int32_t LocalGold() const override { return 100; }
    void SendRequestToServer(const std::string&, const platform::SocketObject& args) override {
        messages.push_back(args.ToBinary());
    }
    void ForceStopSampler() override { Network_Synchronizator::Instance()->Stop_Sampler("forced"); }
};

class MoveDeterminismTest : public testsupport::EngineFixture {
protected:
    // Eight heroes in two rows; three launches with seeded aims; every move message sent.
    // Each play in a fresh engine: the same clock, physics world and statics from the start.
    std::vector<std::vector<uint8_t>> PlayScriptedMoves(uint32_t seed) {
        // The test framework has already set the engine up for the first play, so only later plays
        // in the same test rebuild it.
        if (played_) {
            EngineFixture::TearDown();
            EngineFixture::SetUp();
        }
        played_ = true;
        GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
        SessionCapture session;
        engine::GameObject* root = engine::GameObject::Create("Match");
        engine::GameObject* sync = engine::GameObject::Create("Sync", root->transform());
        auto* hub = sync->AddComponent<Network_Synchronizator>();
        hub->netSync_SampleSend = sync->AddComponent<NetSync_SampleAndSend>();
        hub->sampleTimeRate = 0.05f;
        hub->SetHost(&session);
        std::vector<engine::Rigidbody2D*> bodies;
        for (int i = 0; i < 8; ++i) {
            engine::GameObject* h =
                engine::GameObject::Create("Hero" + std::to_string(i), root->transform());
            // Hero 5, for example, stands at x = -300 + 200 * 1 = -100, y = 150. Neighbours in a
            // row are 200 apart with a radius of 40, so no two touch before a launch.
            h->transform()->SetLocalPosition(
                {-300.0f + 200.0f * static_cast<float>(i % 4), i < 4 ? -150.0f : 150.0f, 0.0f});
            auto* body = h->AddComponent<engine::Rigidbody2D>();
            body->SetGravityScale(0.0f);
            body->SetDrag(1.5f);
            h->AddComponent<engine::CircleCollider2D>()->SetRadius(40.0f);
            h->AddComponent<BumpingHero>();
            hub->goList.emplace_back(h);
            hub->goHeroesList.emplace_back(h);
            bodies.push_back(body);
        }
        Step(1.0 / 60.0);

        core::Random aim(seed);
        for (int launch = 0; launch < 3; ++launch) {
            // Launches heroes 0, 3 and 6 in turn.
            const int k = launch * 3 % 8;
            // Braces evaluate from left to right, so x always takes the first draw and y the
            // second. Ordinary function arguments would leave that order open, and with it the
            // bytes.
            const core::Vector2 v{aim.Range(-900.0f, 900.0f), aim.Range(-900.0f, 900.0f)};
            hub->Start_Sampler("launch");
            hub->AddCollisionInfo_Sampler(
                bodies[static_cast<size_t>(k)]->gameObject()->GetComponent<BumpingHero>(), nullptr,
                v, CT::SELECTED_HERO);
            bodies[static_cast<size_t>(k)]->SetVelocity(v);
            Advance(2.0);
            hub->Stop_Sampler("idle");
        }
        // The hub was given the address of a local object, so it is detached before that object
        // goes out of scope.
        hub->SetHost(nullptr);
        engine::DestroyImmediate(root);
        return session.messages;
    }

private:
    bool played_ = false;
};

TEST_F(MoveDeterminismTest, TheSameScriptedLaunchesGiveTheSameBytes) {
    const auto first = PlayScriptedMoves(7);
    const auto second = PlayScriptedMoves(7);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first, second);
    // The moves carry more than their launch and stop: the heroes met.
    size_t hits = 0;
    for (const auto& bytes : first) {
        std::vector<std::string> warnings;
        const auto move =
            MoveMessage::Read(platform::SocketObject::FromBinary(bytes), {8, 8}, warnings);
        ASSERT_TRUE(move.has_value());
        EXPECT_TRUE(warnings.empty());
        for (const auto& r : move->collisions) {
            hits += r.type == CT::HERO_OPPHERO ? 1 : 0;
        }
    }
    // With no hit, the equality above would have compared only heroes sliding freely.
    EXPECT_GT(hits, 0u);
    EXPECT_NE(PlayScriptedMoves(8), first);
}

}  // namespace
