// The tower missiles: the missile item's salvos by level, the missiles power's by level, the
// flight onto a moving hero, the damage on the deciding client only, the redirection of an
// unlocked missile, and the replay flying the same indexed missiles.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/arena/ArenaPowers.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/ItemArena.h"
#include "match/items/powers/Entity_Missiles.h"
#include "match/items/slots/ItemMissile.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;
using Items = Player_Items;
using EntityManager = GamePlayEntity_Manager;
using Kind = MoveRecordFormat::CollisionType;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Wraps the two ways a tower can fire missiles, the item in slot 2 and the power from the deck,
// and finds the missiles either one sends out.
class MissilesTest : public matchtest::ItemFixture {
protected:
    TowerScript& Tower() const {
        // Takes the first tower of side 1 that is not a portal, so repeated calls in a test give
        // the same tower. It throws when there is none, since a reference cannot be empty.
        for (TowerScript* t : control().PlayerTowersList(PLAYER_ID::PLAYER_1)) {
            if (!t->IsPortal()) {
                return *t;
            }
        }
        throw std::runtime_error("no tower");
    }
    // Follows a record's key to an index and then to the object registered under it. A missing
    // key, or an index that belongs to something other than a missile, gives null.
    ItemMissileEntity* Missile(const RecordArgs& args, const char* key) const {
        const std::string* text = args.Find(key);
        return text != nullptr
                   ? dynamic_cast<ItemMissileEntity*>(sync().GetCollider(std::stoi(*text)))
                   : nullptr;
    }
    // The pool's missiles out in play (named "TowerMissile"), in index order.
    std::vector<ItemMissileEntity*> Fired() const {
        // Missiles at rest hang under the pool's container, so the parent decides and not the
        // active flag. The later missiles of a salvo are already out while still hidden, and must
        // be counted.
        std::vector<ItemMissileEntity*> out;
        for (const auto& entry : sync().goList) {
            auto* m = entry ? entry->GetComponent<ItemMissileEntity>() : nullptr;
            if (m != nullptr && m->name() == "TowerMissile" &&
                m->transform()->parent() != nullptr &&
                m->transform()->parent()->gameObject()->name() != "PrefabsDesactivateContainer") {
                out.push_back(m);
            }
        }
        return out;
    }
    // Keeps the order in which the record lists its entries, because the tests compare that order
    // too.
    static std::vector<std::string> Keys(const RecordArgs& args) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : args.Entries()) {
            keys.push_back(k);
        }
        return keys;
    }
    // Fills slot 2 of side 1 directly and returns the item now held there; 8 is the missile's id.
    ItemMissile& Item(int32_t level) {
        items().ActivateItem(PLAYER_ID::PLAYER_1, Items::ITEM_MISSILE, level, 2);
        return *dynamic_cast<ItemMissile*>(items().GetItemWithID(PLAYER_ID::PLAYER_1, 8));
    }
    // The deck has to be set before the client starts, and the power is then activated at once.
    void StartWithPower(int32_t level) {
        Deck(PLAYER_ID::PLAYER_1,
             Card(EntityManager::ENTITY_MISSILES, level, R"({"args":[["n",2]]})"));
        StartDecider();
        manager().ActivateEntity(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_MISSILES, false);
    }
    // Needs the power to be active, so call StartWithPower first; otherwise a null pointer is
    // dereferenced.
    Entity_Missiles& Power() const {
        return *dynamic_cast<Entity_Missiles*>(
            manager().get_ActiveEntityWithID(EntityManager::ENTITY_MISSILES, PLAYER_ID::PLAYER_1));
    }
    // Lets a test hand a hero's collider to a missile's trigger itself, without steering the two
    // into contact.
    engine::Collider2D* Body(int32_t heroId) const {
        return hero(heroId).gameObject()->GetComponent<engine::Collider2D>();
    }
    // Steps at 60 frames a second, rounded to the nearest frame: 0.21 s is 12.6 + 0.5 = 13.1, so
    // 13 frames.
    void RunSeconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Counts the damage records a tower leaves on heroes, over all the moves given.
    static int32_t Damages(const std::vector<MoveMessage>& moves) {
        int32_t n = 0;
        for (const MoveMessage& move : moves) {
            for (const auto& c : move.collisions) {
                n += c.type == Kind::TOWER_DAMAGE_TO_HERO ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(MissilesTest, TheItemFiresOneLockedMissileAndOneMorePerLevel) {
    // The order is part of the expectation: tower_id follows the first missile, and the further
    // missiles come after it.
    const std::vector<std::vector<std::string>> keys = {
        {"target", "m1_id", "tower_id"},
        {"target", "m1_id", "tower_id", "m2_id"},
        {"target", "m1_id", "tower_id", "m2_id", "m3_id"}};
    for (int32_t level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        StartDecider();
        Item(level).ShootMissiles(&Tower(), hero(4).gameObject());
        const std::vector<ItemMissileEntity*> fired = Fired();
        // Levels count from 0, so level 2 means three missiles.
        ASSERT_EQ(fired.size(), static_cast<size_t>(level + 1));
        std::vector<bool> locked, shown, shownLater;
        for (ItemMissileEntity* m : fired) {
            locked.push_back(m->isTargetLocked);
            shown.push_back(m->gameObject()->activeSelf());
        }
        // 13 frames are about 0.217 s, just past the 0.2 s between two missiles. The second one
        // shows by then and the third does not.
        RunSeconds(0.21f);
        for (ItemMissileEntity* m : fired) {
            shownLater.push_back(m->gameObject()->activeSelf());
        }
        // Only the first missile is locked on its target. The others may still be drawn to another
        // hero on the way.
        const std::vector<std::vector<bool>> expectedLocked = {
            {true}, {true, false}, {true, false, false}};
        const std::vector<std::vector<bool>> expectedShown = {
            {true}, {true, false}, {true, false, false}};
        const std::vector<std::vector<bool>> expectedLater = {
            {true}, {true, true}, {true, true, false}};
        EXPECT_EQ(locked, expectedLocked[static_cast<size_t>(level)]);
        EXPECT_EQ(shown, expectedShown[static_cast<size_t>(level)]);
        EXPECT_EQ(shownLater, expectedLater[static_cast<size_t>(level)]);
        const auto records = ItemRecords(FinishMove());
        ASSERT_FALSE(records.empty());
        // The last item record of the move is the salvo's, with the target, the tower and every
        // missile given by index.
        const RecordArgs& args = *records.back().args;
        EXPECT_EQ(Keys(args), keys[static_cast<size_t>(level)]);
        EXPECT_EQ(*args.Find("target"), std::to_string(hero(4).GetIndex()));
        EXPECT_EQ(*args.Find("tower_id"), std::to_string(Tower().GetIndex()));
        EXPECT_EQ(*args.Find("m1_id"), std::to_string(fired[0]->GetIndex()));
        // Run by hand so each level starts from a fresh fixture. The last SetUp is matched by the
        // TearDown the test framework calls itself.
        TearDown();
        SetUp();
    }
}

TEST_F(MissilesTest, ThePowerFiresByItsLevelTableThreeAboveFour) {
    // One missile per level up to 4, then 3 for the levels tested above it. Unlike the item's
    // levels, these start at 1.
    const std::vector<std::pair<int32_t, int32_t>> table = {{1, 1}, {2, 2}, {3, 3},
                                                            {4, 4}, {5, 3}, {9, 3}};
    for (const auto& [level, missiles] : table) {
        EXPECT_EQ(Entity_Missiles::MissilesAtLevel(level), missiles) << "level " << level;
    }
    StartWithPower(4);
    EXPECT_EQ(ArenaPowers::Current().MissilesLevel(PLAYER_ID::PLAYER_1), 4);
    // Side 2 has no such power, which reads as level 0.
    EXPECT_EQ(ArenaPowers::Current().MissilesLevel(PLAYER_ID::PLAYER_2), 0);
    EXPECT_EQ(ArenaPowers::Current().ShootMissiles(Tower(), hero(5).gameObject()), 4);
    const std::vector<ItemMissileEntity*> fired = Fired();
    ASSERT_EQ(fired.size(), 4u);
    std::vector<bool> shown;
    // The steps add up to 0.1, 0.3, 0.5 and 0.7 s, each halfway between two launches, so a frame
    // of drift cannot change the result.
    for (float t : {0.1f, 0.2f, 0.2f, 0.2f}) {
        RunSeconds(t);
        // Starts at 1, because the first missile does not wait.
        for (size_t i = 1; i < fired.size(); ++i) {
            shown.push_back(fired[i]->gameObject()->activeSelf());
        }
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false,  // 0.1 s
                                        true, false, false,   // 0.3 s
                                        true, true, false,    // 0.5 s
                                        true, true, true}));  // 0.7 s
    const auto entities = Entities(FinishMove());
    ASSERT_FALSE(entities.empty());
    const RecordArgs* args = nullptr;
    for (const auto& e : entities) {
        // The power's activation is an entity record as well, so the salvo's is picked out by its
        // m1_id key. The pointer stays valid only while the entities list lives.
        if (e.args != nullptr && e.args->Find("m1_id") != nullptr) {
            args = e.args.get();
        }
    }
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(Keys(*args),
              (std::vector<std::string>{"target", "m1_id", "tower_id", "m2_id", "m3_id", "m4_id"}));
}

TEST_F(MissilesTest, AnAttackOfTheSidesTowerFiresTheSalvoInsteadOfAShot) {
    StartWithPower(2);
    TowerScript& tower = Tower();
    tower.LaunchProjectile(hero(4).gameObject());
    RunSeconds(0.55f);  // past the attack's delay
    EXPECT_EQ(Fired().size(), 2u);
    EXPECT_EQ(tower.nbAttackInProgress, 2);  // one unit per missile
    // Long enough for both missiles to land. Each landing gives back one unit, and the missiles
    // then return to the pool.
    RunSeconds(2.0f);
    EXPECT_EQ(tower.nbAttackInProgress, 0);
    EXPECT_TRUE(Fired().empty());
}

TEST_F(MissilesTest, AnAttackOfTheSidesTowerFiresTheItemsSalvoInsteadOfAShot) {
    StartDecider();
    Item(1);
    TowerScript& tower = Tower();
    tower.LaunchProjectile(hero(4).gameObject());
    RunSeconds(0.55f);  // past the attack's delay
    EXPECT_EQ(Fired().size(), 2u);
    EXPECT_EQ(tower.nbAttackInProgress, 2);  // one unit per missile
    const auto records = ItemRecords(FinishMove());
    // ActivateItem leaves no record by itself, so the single record is the salvo's.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].idItem, Items::ITEM_MISSILE);
    // The count was 2 just above, so finishing the move let both missiles land before it closed.
    EXPECT_EQ(tower.nbAttackInProgress, 0);
}

TEST_F(MissilesTest, AMissileFollowsItsTargetAndHurtsOnlyWhereTheTurnIsDecided) {
    StartDecider();
    TowerScript& tower = Tower();
    ItemMissileEntity* missile =
        ItemMissileEntity::ShootSingleMissile(&tower, hero(4).gameObject(), true, -1, 0, true);
    ASSERT_NE(missile, nullptr);
    // The missile is fired without an attack behind it, so the unit its landing gives back is
    // added by hand.
    tower.nbAttackInProgress = 1;
    const int32_t before = hero(4).HP();
    RunSeconds(0.5f);
    // The hero moves: the missile lands where the hero is now.
    const core::Vector3 moved =
        hero(4).transform()->position() + core::Vector3{200.0f, 100.0f, 0.0f};
    // The transform and the physics body are both moved, so that neither keeps the hero's old
    // place.
    hero(4).transform()->SetPosition(moved);
    hero(4).GetComponent<engine::Rigidbody2D>()->SetPosition({moved.x, moved.y});
    // Brings the flight to 0.8 s, still in the air. The next 0.3 s takes it to 1.1 s, by which
    // time it has landed.
    RunSeconds(0.3f);
    EXPECT_EQ(hero(4).HP(), before);  // still flying
    RunSeconds(0.3f);
    // The damage is the tower's own attack value against this hero; the missile adds nothing to
    // it.
    EXPECT_EQ(hero(4).HP(), before - tower.Attack(&hero(4)));
    EXPECT_EQ(tower.nbAttackInProgress, 0);
    EXPECT_EQ(Damages(FinishMove()), 1);
    // On the other side's turn the missile lands without damage.
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    const int32_t now = hero(5).HP();
    ASSERT_NE(
        ItemMissileEntity::ShootSingleMissile(&tower, hero(5).gameObject(), true, -1, 0, true),
        nullptr);
    // 1.2 s is more than the 1.1 s that covered the first flight, so an unchanged life means no
    // damage and not a missile still on its way.
    RunSeconds(1.2f);
    EXPECT_EQ(hero(5).HP(), now);
}

TEST_F(MissilesTest, AMissileLandingOnAHeroAlreadyDownRecordsNoDamage) {
    StartDecider();
    TowerScript& tower = Tower();
    ASSERT_NE(
        ItemMissileEntity::ShootSingleMissile(&tower, hero(4).gameObject(), true, -1, 0, true),
        nullptr);
    tower.nbAttackInProgress = 1;
    hero(4).set_HP(0);  // killed while the missile flies
    RunSeconds(1.2f);
    // The unit is given back even though nobody is hurt. Otherwise the tower would still count an
    // attack in progress.
    EXPECT_EQ(tower.nbAttackInProgress, 0);
    EXPECT_EQ(Damages(FinishMove()), 0);
}

TEST_F(MissilesTest, AnUnlockedMissileTurnsOnceToAnotherEnemyItTouches) {
    StartWithPower(3);
    TowerScript& tower = Tower();
    ArenaPowers::Current().ShootMissiles(tower, hero(4).gameObject());
    const std::vector<ItemMissileEntity*> fired = Fired();
    ASSERT_EQ(fired.size(), 3u);
    ItemMissileEntity* locked = fired[0];
    ItemMissileEntity* second = fired[1];
    ItemMissileEntity* third = fired[2];
    // The third missile has left by 0.4 s and the first one is still flying, so all three can take
    // a trigger.
    RunSeconds(0.45f);
    locked->OnTriggerEnter2D(Body(6));
    EXPECT_EQ(locked->goTarget.get(), hero(4).gameObject());  // locked: stays
    second->OnTriggerEnter2D(Body(1));                        // an ally of the tower: ignored
    EXPECT_EQ(second->goTarget.get(), hero(4).gameObject());
    second->OnTriggerEnter2D(Body(6));
    EXPECT_EQ(second->goTarget.get(), hero(6).gameObject());
    // Turning locks the missile, and that lock is what limits it to one redirection.
    EXPECT_TRUE(second->isTargetLocked);
    // The power remembers the heroes that drew a missile, and the whole salvo shares that memory.
    EXPECT_TRUE(Power().HasAlreadyBeenHit(hero(6).gameObject()));
    third->OnTriggerEnter2D(Body(6));  // hero 6 drew a missile already
    // The third missile is unlocked and hero 6 is an enemy, so the power's memory alone makes it
    // keep its target.
    EXPECT_EQ(third->goTarget.get(), hero(4).gameObject());
    const int32_t secondIndex = second->GetIndex();
    const auto all = Entities(FinishMove());
    ASSERT_FALSE(all.empty());
    const RecordArgs& redirect = *all.back().args;
    // A redirection has its own record: the new target, then the missile that turned, both as
    // indexes a peer can look up.
    EXPECT_EQ(redirect.Entries(), (Entries{{"redirect_target", std::to_string(hero(6).GetIndex())},
                                           {"m_id", std::to_string(secondIndex)}}));
}

TEST_F(MissilesTest, TheOtherClientFliesTheSameMissilesAndTakesTheDamageFromTheRecords) {
    StartWithPower(2);
    TowerScript& tower = Tower();
    ArenaPowers::Current().ShootMissiles(tower, hero(4).gameObject());
    // The salvo was fired directly, so the two units its landings give back are set by hand.
    tower.nbAttackInProgress = 2;
    const auto moves = FinishMove();
    ASSERT_EQ(Damages(moves), 2);
    const matchtest::ClientState live = matchtest::ReadClientState();
    // Copied, because the list returned by Entities is gone at the end of this statement.
    const RecordArgs args = *Entities(moves).back().args;
    for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        SCOPED_TRACE(mode == GAME_MODE::PVP ? "the other side" : "a replay viewer");
        StartWatcher(mode);
        std::vector<std::string> flying;
        // Wraps the usual player of collision records to look at the missiles just before the
        // first damage is applied. The usual player is captured first, so that it can still be
        // called.
        players.collision = [&, base = matchtest::RecordPlayers::Default().collision](
                                const MoveRecordFormat::CollisionInfo& r) {
            if (r.type == Kind::TOWER_DAMAGE_TO_HERO && flying.empty()) {
                for (const char* key : {"m1_id", "m2_id"}) {
                    ItemMissileEntity* m = Missile(args, key);
                    flying.push_back(
                        m != nullptr && m->gameObject()->activeInHierarchy() ? m->name() : "-");
                }
            }
            // Must still run for every record, since it is what brings the watcher's lives to the
            // live ones.
            base(r);
        };
        Replay(moves);
        // The wrapper refers to a list local to this pass of the loop, so it has to be removed
        // before the pass ends.
        players.collision = matchtest::RecordPlayers::Default().collision;
        EXPECT_EQ(matchtest::ReadClientState(), live);
        // At the first damage record the second missile, fired 0.2 s later, still flies.
        ASSERT_EQ(flying.size(), 2u);
        EXPECT_EQ(flying[1], "TowerMissile");
    }
}

TEST_F(MissilesTest, APlayedBackMissileOutsideThePoolIsNotFiredButTheRestIs) {
    StartWithPower(2);
    TowerScript& tower = Tower();
    RecordArgs args;
    args.SetInt("target", hero(4).GetIndex());
    args.SetInt("m1_id", 9999);
    args.SetInt("tower_id", tower.GetIndex());
    // An object does exist under this index, so the missile's type has to be checked as well as
    // the lookup.
    args.SetInt("m2_id", hero(0).GetIndex());  // an index, but not a missile's
    core::LogCapture capture;
    Power().OnReceiveReplayArgs(args);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "not fired"));
    RecordArgs good = args;
    // The first missile stays unusable and only the second is replaced below, so the test shows
    // that one failure does not stop the rest of the salvo.
    good.SetInt("m1_id", 9999);
    ItemMissileEntity* any = nullptr;
    // Any missile of the pool will do. The list can hold empty entries, hence the test before the
    // lookup.
    for (const auto& entry : sync().goList) {
        if (entry && (any = entry->GetComponent<ItemMissileEntity>()) != nullptr) {
            break;
        }
    }
    ASSERT_NE(any, nullptr);
    good.SetInt("m2_id", any->GetIndex());
    Power().OnReceiveReplayArgs(good);
    // 15 frames, past the 0.2 s the second missile waits even when the first was not fired.
    RunSeconds(0.25f);
    EXPECT_TRUE(any->gameObject()->activeInHierarchy());
    EXPECT_EQ(any->goTarget.get(), hero(4).gameObject());
}

}  // namespace
