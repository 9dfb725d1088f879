/*
 * Drives the arena for the structure tests: it brings a match to the launch of the first turn,
 * strikes towers and cores without flying a hero into them, and reads back what was recorded and
 * sent. A strike opens a recording, FinishMove runs frames until that move is sent and decodes the
 * collision records, and Replay feeds such records to StructurePlayback on a freshly started
 * arena. StartArena has to come before the lookups and strikes, which work on the loaded arena.
 */
#include "match/arena/StructureArena.h"

#include <optional>

#include "core/Value.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/CoreScript.h"
#include "match/arena/StructureHero.h"
#include "match/arena/StructurePlayback.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveMessage.h"

namespace matchtest {

void SetStructureDefines() {
    ArenaSession::SetDefaultDefines();
}

void StructureFixture::SetUp() {
    MatchFixture::SetUp();
    SetStructureDefines();
}

void StructureFixture::TearDown() {
    // Powers that a test installed are taken out before the match is torn down, so they don't
    // carry over into the next test.
    ArenaPowers::Install(nullptr);
    MatchFixture::TearDown();
}

// The local side and the roster are set before the arena loads, then the turn switch, round change
// and launch follow in that order.
void StructureFixture::StartArena(PLAYER_ID local) {
    game_->localPlayerID = local;
    RosterRow row;
    row.impactForce = 100;
    row.base_HP = 1000;
    row.current_hp = 1000;
    SetRoster(row);
    LoadArena();
    rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
    rounds().OnChangeRound();
    rounds().OnLaunchRound();
    RunUntilMoveSent();
    // Drops the requests made while starting, so that Requests counts what the test itself causes.
    game_->requests.clear();
    for (int32_t id = 0; id < 8; ++id) {
        // With every hero at 100, a plain strike takes 100 lives; tests that need other strengths
        // overwrite this afterwards.
        hero(id).heroForceImpact = 100;
    }
}

bool StructureFixture::InRegistry(const TowerScript& t) const {
    for (const auto& entry : control().towerList) {
        if (entry.get() == &t) {
            return true;
        }
    }
    return false;
}

bool StructureFixture::HasPortal(const CoreScript& c, const TowerScript& portal) {
    for (const auto& entry : c.listPortals) {
        // The core lists game objects, not scripts, so the portal is compared through its own.
        if (entry.get() == portal.gameObject()) {
            return true;
        }
    }
    return false;
}

// The name must be that of a structure under the towers' container, because the result is
// dereferenced without a check.
TowerScript& StructureFixture::tower(const std::string& name) const {
    engine::Transform* container = control().TowersContainer();
    engine::Transform* found = container->Find(name);
    return *found->GetComponent<TowerScript>();
}

CoreScript& StructureFixture::core(PLAYER_ID side) const {
    return *control().PlayerCoreScript(side);
}

void StructureFixture::StrikeTower(int32_t heroId, TowerScript& structure) {
    HeroScript& h = hero(heroId);
    engine::GameObject* defence = structure.physicalCollider->gameObject();
    // The contact point is the defence's own position, so no flight or real contact is needed.
    const core::Vector3 p = defence->transform()->position();
    sync().Start_Sampler("test strike");
    sync().AddCollisionInfo_Sampler(&h, defence->GetComponent<GoColliderIndexed>(), {p.x, p.y},
                                    CollisionType::HERO_TOWER_DEFENSE);
    defence->GetComponent<Tower_DefenseCollider>()->OnHit({p.x, p.y}, h.gameObject(), 1.0f);
}

void StructureFixture::StrikeCore(int32_t heroId, CoreScript& structure) {
    HeroScript& h = hero(heroId);
    engine::GameObject* defence = structure.physicalCollider->gameObject();
    const core::Vector3 p = defence->transform()->position();
    sync().Start_Sampler("test strike");
    // Here the strike runs before the contact record is added, the reverse of StrikeTower, so
    // whatever the strike records itself comes first.
    defence->GetComponent<CoreDefense>()->OnHit({p.x, p.y}, h.gameObject());
    sync().AddCollisionInfo_Sampler(&h, defence->GetComponent<GoColliderIndexed>(), {p.x, p.y},
                                    CollisionType::HERO_CORE_DEFENSE);
}

// The result covers earlier moves too: after several strikes, the last call alone returns the
// records of all of them, in the order sent.
std::vector<StructureFixture::Record> StructureFixture::FinishMove(float maxSeconds) {
    RunUntilMoveSent(maxSeconds);
    return SentCollisions();
}

std::vector<StructureFixture::Record> StructureFixture::SentCollisions() const {
    std::vector<Record> all;
    for (const platform::SocketObject& message : Moves()) {
        std::vector<std::string> warnings;
        const std::optional<MoveMessage> move = MoveMessage::Read(message, {}, warnings);
        if (!move) {
            // A message that can't be read as a move adds nothing, and its warnings are dropped.
            continue;
        }
        all.insert(all.end(), move->collisions.begin(), move->collisions.end());
    }
    return all;
}

// Counts by type alone, so a contact record without damage counts just like one that carries it.
int32_t StructureFixture::CountKind(const std::vector<Record>& records, CollisionType kind) {
    int32_t n = 0;
    for (const Record& r : records) {
        n += r.type == kind ? 1 : 0;
    }
    return n;
}

int32_t StructureFixture::Damage(const Record& record) {
    int32_t damage = -1;
    return ArenaSession::RecordedDamage(record, damage) ? damage : -1;
}

void StructureFixture::Replay(const std::vector<Record>& records) {
    float last = 0.0f;
    for (const Record& record : records) {
        // A new move starts its offsets again.
        if (record.timeOffset < last) {
            // Without this, a later move's small offsets would stay below the previous move's last
            // one and its records would play with no frames between them.
            last = record.timeOffset;
        }
        // Records of later moments wait for the frames between (the strikes' extra hits run).
        while (record.timeOffset > last + 1.0f / 60.0f) {
            Frames(1);
            last += 1.0f / 60.0f;
        }
        StructurePlayback::Play(record);
    }
    // Two seconds at 60 frames a second let extra hits and delayed falls started by the last
    // records finish before the test reads the lives.
    Frames(120);
}

std::vector<platform::SocketObject> StructureFixture::Requests(const std::string& code) const {
    std::vector<platform::SocketObject> found;
    for (const RecordingGame::Request& request : game_->requests) {
        if (request.name == code) {
            found.push_back(request.args);
        }
    }
    return found;
}

// Tests compare this before and after a fall, as StartArena sets no starting amount.
int32_t StructureFixture::Gold() const {
    return Resources_Manager::instance->GetResourceCounter(GameConstants::RESOURCE_GOLD);
}

}  // namespace matchtest
