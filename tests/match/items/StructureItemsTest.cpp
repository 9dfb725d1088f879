// The structure items and the powers that fire from structures: the bomb item and its tower
// bombs, the mines power, the catalyst's protectors, and the piercing hit; each decided on the
// client that owns the turn and repeated from its records on the other client and in replays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "match/arena/ArenaPowers.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/ItemArena.h"
#include "match/items/powers/Entity_Mines.h"
#include "match/items/powers/Entity_PiercingHit.h"
#include "match/items/slots/ItemBomb.h"
#include "match/items/slots/ItemCatalyst.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;
using Items = Player_Items;
using EntityManager = GamePlayEntity_Manager;
using Kind = MoveRecordFormat::CollisionType;
using Pos = TowerScript::TOWER_MAP_POSTION;

// Builds drop points by hand and calls the game's callbacks directly, so no body has to travel or
// collide for a bomb, an area or a hit to be tested. Each scenario plays a move on the deciding
// client, advances frames, then closes the move and looks at the state and the records; some also
// play those records back on a watching client and compare its state with the live one. Bombs are
// found by their "TowerBomb" object under a point, so the container must be added after the client
// starts and before anything fires.
class StructureItemsTest : public matchtest::ItemFixture {
protected:
    // Scans the side's tower list for the first structure at that position. A missing one throws,
    // so the test fails at the lookup and no caller has to check for null.
    TowerScript& Structure(PLAYER_ID side, Pos position) const {
        for (TowerScript* t : control().PlayerTowersList(side)) {
            if (t->mapPosition == position) {
                return *t;
            }
        }
        throw std::runtime_error("no such structure");
    }
    TowerScript& BottomTower() const { return Structure(PLAYER_ID::PLAYER_1, Pos::TOWER_BOTTOM); }

    // A mines container under the tower: `direct` points as direct children, or (groups) the
    // item's "Upgrade0" with one point and "Upgrade1+" with two.
    void AddMinesContainer(TowerScript& tower, int32_t direct, bool groups) {
        engine::GameObject* container = engine::GameObject::Create("MinesContainer");
        container->transform()->SetParent(tower.transform(), false);
        auto point = [](engine::GameObject* parent, const std::string& name, float x) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->transform()->SetParent(parent->transform(), false);
            go->transform()->SetLocalPosition({x, 0.0f, 0.0f});
            return go;
        };
        // Direct points are named from Point0 and spaced 40 units apart on local x: with four of
        // them, Point3 sits at 120.
        for (int32_t i = 0; i < direct; ++i) {
            point(container, "Point" + std::to_string(i), 40.0f * static_cast<float>(i));
        }
        // Both group objects sit at the container's origin, so A, B and C are told apart only by
        // their own x of 10, 20 and 30.
        if (groups) {
            engine::GameObject* level0 = point(container, "Upgrade0", 0.0f);
            point(level0, "A", 10.0f);
            engine::GameObject* level1 = point(container, "Upgrade1+", 0.0f);
            point(level1, "B", 20.0f);
            point(level1, "C", 30.0f);
        }
        // This replaces whatever container the tower held, so a test knows exactly which points
        // exist.
        tower.MinesContainer = container;
    }
    // True for one bomb or several, since the lookup stops at a match; tests that care about the
    // number count the children instead. A bomb dropped for an inactive tower hangs elsewhere and
    // is not seen here.
    static bool HoldsBomb(engine::GameObject* point) {
        return point->transform()->Find("TowerBomb") != nullptr;
    }
    // The path starts below the container, as in "Upgrade1+/B". A wrong path gives null, which
    // HoldsBomb and BombOn would dereference, so the names must match those AddMinesContainer
    // creates.
    static engine::GameObject* Child(TowerScript& tower, const std::string& path) {
        engine::Transform* found = tower.MinesContainer->transform()->Find(path);
        return found != nullptr ? found->gameObject() : nullptr;
    }
    static ItemBombEntity* BombOn(engine::GameObject* point) {
        engine::Transform* bomb = point->transform()->Find("TowerBomb");
        return bomb != nullptr ? bomb->gameObject()->GetComponent<ItemBombEntity>() : nullptr;
    }
    // The collider is passed straight to a bomb's OnTriggerEnter2D to stand for a contact,
    // wherever the hero is on the board.
    engine::Collider2D* Body(int32_t heroId) const {
        return hero(heroId).gameObject()->GetComponent<engine::Collider2D>();
    }
    // Turns seconds into whole frames at 60 a second. The added half rounds to the nearest frame,
    // so a product just under a whole number loses none: 0.16 s is 9.6, plus 0.5 is 10.1, hence 10
    // frames.
    void RunSeconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A record without arguments reads as an empty list, so it can be compared like the others
    // without a null check.
    static std::vector<std::pair<std::string, std::string>> Args(
        const MoveRecordFormat::ItemInfo& r) {
        return r.args != nullptr ? r.args->Entries()
                                 : std::vector<std::pair<std::string, std::string>>{};
    }
};

// --- Bombs ---

TEST_F(StructureItemsTest, ABombVolleyUsesTheDropPointsOfItsLevelAndIsRecorded) {
    // The three levels cover both groups: level 0 uses the single point of "Upgrade0", while 1 and
    // 2 share the two points of "Upgrade1+". The other group must stay empty each time.
    for (int32_t level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        StartDecider();
        TowerScript& tower = BottomTower();
        AddMinesContainer(tower, 0, true);
        items().ActivateItem(PLAYER_ID::PLAYER_1, Items::ITEM_BOMB, level, 2);
        auto* item = dynamic_cast<ItemBomb*>(items().GetItemWithID(PLAYER_ID::PLAYER_1, 7));
        ASSERT_NE(item, nullptr);
        item->ShootBombs(&tower);
        EXPECT_EQ(HoldsBomb(Child(tower, "Upgrade0/A")), level == 0);
        EXPECT_EQ(HoldsBomb(Child(tower, "Upgrade1+/B")), level > 0);
        EXPECT_EQ(HoldsBomb(Child(tower, "Upgrade1+/C")), level > 0);
        // A second volley while the first lies there adds nothing: one bomb per point.
        item->ShootBombs(&tower);
        // Counting the children is what rules out a second bomb, as HoldsBomb would answer true
        // for two as well.
        EXPECT_EQ(
            Child(tower, level == 0 ? "Upgrade0/A" : "Upgrade1+/B")->transform()->childCount(), 1);
        const auto records = ItemRecords(FinishMove());
        // Each call to ShootBombs leaves a record, even the second one, whose points were all
        // taken.
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(Args(records[0]), (std::vector<std::pair<std::string, std::string>>{
                                        {"bomb_src", std::to_string(tower.GetIndex())}}));
        EXPECT_EQ(records[0].idItem, Items::ITEM_BOMB);
        EXPECT_EQ(records[0].upgrade, -1);
        EXPECT_EQ(records[0].index, -1);
        // The fixture is restarted by hand so that the next level begins with no bombs or records
        // of this one. The last SetUp leaves a live fixture for the TearDown that gtest runs
        // itself.
        TearDown();
        SetUp();
    }
}

TEST_F(StructureItemsTest, AnAttackOfTheSidesTowerDropsTheItemsVolleyInsteadOfAShot) {
    StartDecider();
    TowerScript& tower = BottomTower();
    AddMinesContainer(tower, 0, true);
    items().ActivateItem(PLAYER_ID::PLAYER_1, Items::ITEM_BOMB, 1, 2);
    tower.LaunchProjectile(hero(4).gameObject());
    // These 33 frames also stay within the bombs' one second of life, so they still lie on their
    // points when checked.
    RunSeconds(0.55f);  // past the attack's delay
    EXPECT_FALSE(HoldsBomb(Child(tower, "Upgrade0/A")));
    EXPECT_TRUE(HoldsBomb(Child(tower, "Upgrade1+/B")));
    EXPECT_TRUE(HoldsBomb(Child(tower, "Upgrade1+/C")));
    EXPECT_EQ(tower.nbAttackInProgress, 2);  // one unit per bomb
    // By now 2.05 s have passed since the attack, longer than its delay and a bomb's life
    // together, so both units must be back.
    RunSeconds(1.5f);
    EXPECT_EQ(tower.nbAttackInProgress, 0);
    const auto records = ItemRecords(FinishMove());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].idItem, Items::ITEM_BOMB);
}

TEST_F(StructureItemsTest, ABombLivesOneSecondAndGivesItsTowerUnitBackOnce) {
    StartDecider();
    TowerScript& tower = BottomTower();
    AddMinesContainer(tower, 1, false);
    engine::GameObject* point = Child(tower, "Point0");
    ASSERT_NE(ItemBombEntity::DropOn(&tower, point), nullptr);
    // Set after the drop, so the count starts from a known 3 whatever the drop did to it. One unit
    // given back leaves 2; a bomb that cleared the whole count would leave 0.
    tower.nbAttackInProgress = 3;  // the bomb's unit and two of other projectiles
    // The two waits bracket the bomb's end: 54 frames are short of its second, and 12 more bring
    // the total to 66, just past it.
    RunSeconds(0.9f);
    EXPECT_TRUE(HoldsBomb(point));
    EXPECT_EQ(tower.nbAttackInProgress, 3);
    RunSeconds(0.2f);
    EXPECT_FALSE(HoldsBomb(point));
    EXPECT_EQ(tower.nbAttackInProgress, 2);
}

// The client playing a move back sees a tower that falls during its last shot go at once (it
// fires nothing of its own to wait for); the salvo's record comes after the fall.
TEST_F(StructureItemsTest, ABombOfATowerGoneFromTheBoardLiesWhereItsPointIsAndLivesItsSecond) {
    StartDecider();
    TowerScript& tower = BottomTower();
    AddMinesContainer(tower, 1, false);
    engine::GameObject* point = Child(tower, "Point0");
    // Read before the tower goes inactive, as the place the bomb must take even though it will not
    // hang from the point.
    const core::Vector3 at = point->transform()->position();
    // Turning the tower off also turns off everything below it, the drop point included. A bomb
    // parented there would be inactive too, so it has to hang from the tower's own parent.
    tower.gameObject()->SetActive(false);
    // The capture must exist before the drop, since the error looked for below would be logged
    // while the bomb starts.
    core::LogCapture capture;
    ItemBombEntity* bomb = ItemBombEntity::DropOn(&tower, point);
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(bomb->gameObject()->activeInHierarchy());
    ASSERT_NE(tower.transform()->parent(), nullptr);
    EXPECT_EQ(bomb->transform()->parent(), tower.transform()->parent());
    EXPECT_EQ(bomb->transform()->position(), at);
    EXPECT_FALSE(capture.Contains(core::LogLevel::Error, "cannot start"));
    // The bomb is still read after its end, which works because it is pooled and not destroyed;
    // the changed parent is the sign that it went back.
    RunSeconds(1.1f);
    // Its second over, it went back to the pool.
    EXPECT_NE(bomb->transform()->parent(), tower.transform()->parent());
}

TEST_F(StructureItemsTest, ABombHurtsEnemiesOnlyWhereTheTurnIsDecided) {
    StartDecider();
    TowerScript& tower = BottomTower();
    AddMinesContainer(tower, 1, false);
    ItemBombEntity* bomb = ItemBombEntity::DropOn(&tower, Child(tower, "Point0"));
    ASSERT_NE(bomb, nullptr);
    // Two units let a repeated return show: one given back leaves 1, a second would leave 0. That
    // is checked after both hits and again after the bomb's end.
    tower.nbAttackInProgress = 2;
    const int32_t ally = hero(0).HP();
    bomb->OnTriggerEnter2D(Body(0));  // the tower's own side passes
    EXPECT_EQ(hero(0).HP(), ally);
    const int32_t before4 = hero(4).HP();
    const int32_t before5 = hero(5).HP();
    // The expected loss is taken from the tower before the hit. It must be above zero, or a bomb
    // that did nothing would pass the HP checks below.
    const int32_t damage = tower.Attack(&hero(4));
    ASSERT_GT(damage, 0);
    bomb->OnTriggerEnter2D(Body(4));
    bomb->OnTriggerEnter2D(Body(5));  // a second enemy is hit the same way
    EXPECT_EQ(hero(4).HP(), before4 - damage);
    EXPECT_EQ(hero(5).HP(), before5 - tower.Attack(&hero(5)));
    EXPECT_EQ(tower.nbAttackInProgress, 1);  // one unit per bomb, whatever it hits
    RunSeconds(1.1f);
    EXPECT_EQ(tower.nbAttackInProgress, 1);  // and not again at its end
    // In the opponent's turn this client decides nothing.
    ItemBombEntity* other = ItemBombEntity::DropOn(&tower, Child(tower, "Point0"));
    ASSERT_NE(other, nullptr);
    // Only the turn's owner changes, while the bomb and the contact stay the same kind. Hero 6 was
    // not touched before, so it must still have its starting HP.
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    other->OnTriggerEnter2D(Body(6));
    EXPECT_EQ(hero(6).HP(), row.current_hp);
    // The turn goes back to side 1 before the move is closed, so the move ends under the side that
    // began it.
    rounds().player_turn = PLAYER_ID::PLAYER_1;
    const auto moves = FinishMove();
    // Damage records are counted over all the moves: one for hero 4 and one for hero 5. The ally's
    // contact and the contact in the opponent's turn must add none.
    int32_t damages = 0;
    for (const MoveMessage& move : moves) {
        for (const auto& c : move.collisions) {
            if (c.type == Kind::TOWER_DAMAGE_TO_HERO) {
                ++damages;
                EXPECT_EQ(c.idSrc, tower.GetIndex());
            }
        }
    }
    EXPECT_EQ(damages, 2);
}

// --- Mines ---

class MinesTest : public StructureItemsTest {
protected:
    // Puts the number of bombs in the card's arguments, so 3 gives {"args":[["mines",3]]}, then
    // activates the power without waiting for a turn change. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void StartWithMines(int32_t bombs) {
        Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_MINES, 1,
                                       R"({"args":[["mines",)" + std::to_string(bombs) + "]]}"));
        StartDecider();
        manager().ActivateEntity(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_MINES, false);
        ASSERT_TRUE(ArenaPowers::Current().MinesActive(PLAYER_ID::PLAYER_1));
        // Four points are more than the tests ask bombs for, so a salvo that drops too many shows
        // on a point that should be empty.
        AddMinesContainer(BottomTower(), 4, false);
    }
};

TEST_F(MinesTest, ASalvoDropsOneBombPerPointAFifteenthOfASecondApart) {
    StartWithMines(3);
    TowerScript& tower = BottomTower();
    // The return value counts the whole salvo at once, although only the first bomb is on its
    // point at this moment.
    EXPECT_EQ(ArenaPowers::Current().ShootBombs(tower), 3);
    std::vector<bool> at0, at15, at30;
    for (const char* p : {"Point0", "Point1", "Point2", "Point3"}) {
        at0.push_back(HoldsBomb(Child(tower, p)));
    }
    // The points are sampled at frames 0, 10 and 19, and each sample must show exactly one bomb
    // more than the one before. No bomb has ended by then, so none disappears between samples.
    RunSeconds(0.16f);
    for (const char* p : {"Point0", "Point1", "Point2", "Point3"}) {
        at15.push_back(HoldsBomb(Child(tower, p)));
    }
    RunSeconds(0.15f);
    for (const char* p : {"Point0", "Point1", "Point2", "Point3"}) {
        at30.push_back(HoldsBomb(Child(tower, p)));
    }
    EXPECT_EQ(at0, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(at15, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(at30, (std::vector<bool>{true, true, true, false}));
    const auto entities = Entities(FinishMove());
    ASSERT_FALSE(entities.empty());
    // The salvo is the last power record of the move. It has one numbered key per bomb, "0" to "2"
    // for three bombs, and the index of the tower that fired.
    const auto& last = entities.back();
    ASSERT_NE(last.args, nullptr);
    EXPECT_EQ(
        last.args->Entries(),
        (std::vector<std::pair<std::string, std::string>>{
            {"0", "0"}, {"1", "0"}, {"2", "0"}, {"bomb_src", std::to_string(tower.GetIndex())}}));
}

TEST_F(MinesTest, AnAttackOfTheSidesTowerDropsASalvoInsteadOfAShot) {
    StartWithMines(3);
    TowerScript& tower = BottomTower();
    tower.LaunchProjectile(hero(4).gameObject());
    RunSeconds(0.55f);  // past the attack's delay
    EXPECT_TRUE(HoldsBomb(Child(tower, "Point0")));
    // Only the first point is checked because the other bombs follow at intervals, while the count
    // must already hold the units of all three.
    EXPECT_EQ(tower.nbAttackInProgress, 3);  // one unit per bomb
    // Long enough for the last bomb: if the salvo began as late as 0.55 s, its third bomb falls
    // about 0.3 s later and ends near 1.85 s, before the 2.05 s reached here.
    RunSeconds(1.5f);
    EXPECT_EQ(tower.nbAttackInProgress, 0);
}

// Two attacks of a tower less than a bomb's life apart: the second salvo drops on the point where
// the first one's bomb still lies, and each bomb gives its unit back when it ends, so that the
// tower stops firing (a unit left held would keep the move open until the watchdog).
TEST_F(MinesTest, ASalvoDropsWhereAnEarlierBombStillLiesAndEveryBombEndsItsUnit) {
    StartWithMines(1);
    TowerScript& tower = BottomTower();
    tower.LaunchProjectile(hero(4).gameObject());
    // The gap of 0.3 s is shorter than a bomb's life, so the first bomb is still there when the
    // second falls.
    RunSeconds(0.3f);
    tower.LaunchProjectile(hero(4).gameObject());
    RunSeconds(0.55f);  // past both attacks' delays
    // Two bombs share the point here, unlike the bomb item's volley, which skips a point already
    // taken. Skipping would leave the second attack's unit with no bomb to give it back.
    EXPECT_EQ(Child(tower, "Point0")->transform()->childCount(), 2);
    EXPECT_EQ(tower.nbAttackInProgress, 2);
    RunSeconds(1.0f);
    EXPECT_FALSE(HoldsBomb(Child(tower, "Point0")));
    EXPECT_FALSE(tower.AttackInProgress());
}

TEST_F(MinesTest, ASalvoOfOneDropsAtOnceAndFewerPointsDropFewerBombs) {
    StartWithMines(1);
    EXPECT_EQ(ArenaPowers::Current().ShootBombs(BottomTower()), 1);
    EXPECT_TRUE(HoldsBomb(Child(BottomTower(), "Point0")));
    EXPECT_FALSE(HoldsBomb(Child(BottomTower(), "Point1")));
    TowerScript& top = Structure(PLAYER_ID::PLAYER_1, Pos::TOWER_TOP);
    // An empty reference makes the tower one with no points at all, so the requested bomb has
    // nowhere to go and the returned count must be 0, not 1.
    top.MinesContainer = engine::Ref<engine::GameObject>();  // a tower without a container
    core::LogCapture capture;
    EXPECT_EQ(ArenaPowers::Current().ShootBombs(top), 0);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning,
                                 "1 bombs for 0 drop points"));  // no container: nothing, no crash
}

TEST_F(MinesTest, TheOtherClientRepeatsTheSalvoAndTakesTheDamageFromTheRecords) {
    StartWithMines(2);
    TowerScript& tower = BottomTower();
    ArenaPowers::Current().ShootBombs(tower);
    // Twelve frames bring down the second bomb of the salvo. It is the one used for the hit, so
    // the playback has to repeat the delayed drop and not only the immediate one.
    RunSeconds(0.2f);
    ItemBombEntity* second = BombOn(Child(tower, "Point1"));
    ASSERT_NE(second, nullptr);
    second->OnTriggerEnter2D(Body(4));
    const auto moves = FinishMove();
    // The live state is read now because StartWatcher below replaces this client.
    const matchtest::ClientState live = matchtest::ReadClientState();
    for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        SCOPED_TRACE(mode == GAME_MODE::PVP ? "the other side" : "a replay viewer");
        StartWatcher(mode);
        Frames(1);  // the pool starts
        // The watcher has a new arena, so its tower needs the same points again before the records
        // play; otherwise the salvo would find nowhere to drop.
        AddMinesContainer(BottomTower(), 4, false);
        std::vector<bool> seen(2, false);
        // Wraps the default collision player to look at the points just before each collision
        // record is applied. The flags only ever go up, so a bomb that ends before the playback
        // does still counts as seen.
        players.collision = [&, base = matchtest::RecordPlayers::Default().collision](
                                const MoveRecordFormat::CollisionInfo& r) {
            seen[0] = seen[0] || HoldsBomb(Child(BottomTower(), "Point0"));
            seen[1] = seen[1] || HoldsBomb(Child(BottomTower(), "Point1"));
            base(r);
        };
        Replay(moves);
        // The wrapper refers to this pass's seen list, which dies at the end of the loop body, so
        // it has to be removed before then.
        players.collision = matchtest::RecordPlayers::Default().collision;
        EXPECT_EQ(matchtest::ReadClientState(), live);
        EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    }
}

// --- Catalyst ---

class CatalystTest : public StructureItemsTest {
protected:
    // Sets the two numbers the tests compute with: 5 attack granted per bonus, and half of the
    // granted attack taken back at a protector's death. Tests that restart the fixture in a loop
    // get them again through here.
    void SetUp() override {
        StructureItemsTest::SetUp();
        GDDefines::instance().AddValue(
            "CATALYST_TOWER_ATTACK_BONUS",
            core::Value::Table({{"type", GDDefines::DEFINE_TYPE_INTEGER}, {"value", "5"}}));
        GDDefines::instance().AddValue(
            "CATALYST_TOWER_ATTACK_MALUS",
            core::Value::Table({{"type", GDDefines::DEFINE_TYPE_FLOAT}, {"value", "0.5"}}));
    }
    ItemCatalyst& Catalyst(int32_t level) {
        items().ActivateItem(PLAYER_ID::PLAYER_1, Items::ITEM_CATALYST, level, 2);
        return *dynamic_cast<ItemCatalyst*>(
            items().GetItemWithID(PLAYER_ID::PLAYER_1, Items::ITEM_CATALYST));
    }
    // Reports the hero as inside the structure's area without moving it. The choice of a protector
    // waits for the end of the frame, so tests run Frames(1) before reading it.
    void Enter(int32_t heroId, TowerScript& tower) {
        items().OnHeroAllyEnterTowerCatalyseurCollider(&hero(heroId), &tower);
    }
    static int32_t P(Pos p) { return static_cast<int32_t>(p); }
    // Gives -1 for a structure nobody protects, which cannot be mistaken for hero 0.
    int32_t ProtectorId(const ItemCatalyst& c, Pos p) const {
        HeroScript* h = c.Protector(P(p));
        return h != nullptr ? h->uniqueID : -1;
    }
    // The item's argument records as "key hero-or-amount" (the tower left out).
    std::vector<std::string> CatalystRecords(const std::vector<MoveMessage>& moves) const {
        std::vector<std::string> out;
        for (const auto& r : ItemRecords(moves)) {
            if (r.args == nullptr) {
                continue;
            }
            // Arguments stay in the order they were recorded, because the tests check that order
            // as well as the content.
            for (const auto& [k, v] : r.args->Entries()) {
                if (k != "tower") {
                    out.push_back(k + " " + v);
                }
            }
        }
        return out;
    }
    // Records name a hero by GetIndex, while ProtectorId answers with uniqueID; the two must not
    // be mixed in an expectation.
    std::string Index(int32_t heroId) const { return std::to_string(hero(heroId).GetIndex()); }
};

TEST_F(CatalystTest, TheProtectorIsTheHealthiestFreeHeroAndTiesKeepTheEarlier) {
    StartDecider();
    ItemCatalyst& c = Catalyst(0);
    hero(0).set_HP(500);
    hero(1).set_HP(500);
    hero(2).set_HP(800);
    TowerScript& bottom = BottomTower();
    TowerScript& top = Structure(PLAYER_ID::PLAYER_1, Pos::TOWER_TOP);
    Enter(0, bottom);
    Enter(1, bottom);
    Frames(1);
    EXPECT_EQ(ProtectorId(c, Pos::TOWER_BOTTOM), 0);  // equal HP: the first in stays
    // Hero 2 stands in both areas: it protects one, the other keeps the next best.
    Enter(2, bottom);
    Enter(2, top);
    Enter(1, top);
    Frames(1);
    EXPECT_EQ(ProtectorId(c, Pos::TOWER_BOTTOM), 2);
    EXPECT_EQ(ProtectorId(c, Pos::TOWER_TOP), 1);
    EXPECT_EQ(c.Attached().size(), 2u);
    Enter(0, bottom);  // already inside: nothing
    // The size stays at 3, for heroes 0, 1 and 2; a second entry of hero 0 would make it 4.
    EXPECT_EQ(c.HeroesInArea(P(Pos::TOWER_BOTTOM)).size(), 3u);
}

TEST_F(CatalystTest, AWeakenedProtectorIsReplacedAtTheEndOfTheFrameDetachFirst) {
    StartDecider();
    ItemCatalyst& c = Catalyst(0);
    hero(0).set_HP(900);
    hero(1).set_HP(600);
    TowerScript& portal = Structure(PLAYER_ID::PLAYER_1, Pos::PORTAL_BOTTOM);
    Enter(0, portal);
    Enter(1, portal);
    Frames(1);
    ASSERT_EQ(ProtectorId(c, Pos::PORTAL_BOTTOM), 0);
    hero(0).set_HP(300);
    // Changing the HP is followed by an explicit notice to the items. The notice leaves the old
    // protector in place until the frame ends, so several changes in a frame can lead to one
    // choice.
    items().OnHeroHPChanged(&hero(0));
    EXPECT_EQ(ProtectorId(c, Pos::PORTAL_BOTTOM), 0);  // not before the frame ends
    Frames(1);
    EXPECT_EQ(ProtectorId(c, Pos::PORTAL_BOTTOM), 1);
    // Two heroes entered in the first frame, yet only hero 0 was attached, as the choice was made
    // once for both. At the change the detach comes before the attach, so a client applying the
    // records in order never has two protectors on the structure.
    EXPECT_EQ(CatalystRecords(FinishMove()),
              (std::vector<std::string>{
                  "addHeroToTowersRadius " + Index(0), "addHeroToTowersRadius " + Index(1),
                  "attachHeroToTower " + Index(0), "detachHeroFromTower " + Index(0),
                  "attachHeroToTower " + Index(1)}));
}

TEST_F(CatalystTest, AHitStructureHurtsItsProtectorAndGrantsAttackFromLevelOne) {
    for (int32_t level : {0, 1}) {
        SCOPED_TRACE(level);
        StartDecider();
        ItemCatalyst& c = Catalyst(level);
        TowerScript& tower = BottomTower();
        Enter(3, tower);
        Frames(1);
        ASSERT_EQ(ProtectorId(c, Pos::TOWER_BOTTOM), 3);
        const int32_t before = hero(3).HP();
        // The answer is the hero that takes the blow in the structure's place, or null when it has
        // no protector, as for the top tower further down.
        EXPECT_EQ(items().OnHitTower(&tower, &hero(5)), &hero(3));
        EXPECT_EQ(hero(3).HP(), before - hero(5).get_heroAttack(false));
        // The bonus comes with the protector's loss of HP, not with the hit itself. The call takes
        // the HP from before the loss, and the hit's bonus is used up by it: a repeat must leave
        // 5, not 10.
        items().OnHeroLoseHP(&hero(3), before);
        EXPECT_EQ(tower.AttackGrantedByCatalyst, level == 0 ? 0 : 5);
        items().OnHeroLoseHP(&hero(3), before);  // no second bonus for the same hit
        EXPECT_EQ(tower.AttackGrantedByCatalyst, level == 0 ? 0 : 5);
        EXPECT_EQ(items().OnHitTower(&Structure(PLAYER_ID::PLAYER_1, Pos::TOWER_TOP), &hero(5)),
                  nullptr);  // no protector there
        TearDown();
        SetUp();
    }
}

TEST_F(CatalystTest, AMarkerGoesToANewProtectorAndBackToItsStructureWithEachBonus) {
    StartDecider();
    AddPool();
    ItemCatalyst& c = Catalyst(1);
    TowerScript& tower = BottomTower();
    // The markers out of their pool.
    auto markers = [] {
        // The search includes inactive objects, so pooled markers are found too and have to be
        // filtered out by their active state.
        std::vector<ItemCatalystEntity*> out;
        for (auto* m : engine::Object::FindObjectsOfType<ItemCatalystEntity>(true)) {
            if (m->gameObject()->activeInHierarchy()) {
                out.push_back(m);
            }
        }
        return out;
    };
    Enter(3, tower);
    Frames(1);
    ASSERT_EQ(ProtectorId(c, Pos::TOWER_BOTTOM), 3);
    ASSERT_EQ(markers().size(), 1u);
    EXPECT_EQ(markers()[0]->goSource.get(), tower.gameObject());
    EXPECT_EQ(markers()[0]->goTarget.get(), hero(3).gameObject());
    EXPECT_EQ(markers()[0]->transform()->localScale().y, 1.0f);
    RunSeconds(0.6f);  // its trip done, it is back in its pool
    EXPECT_TRUE(markers().empty());
    const int32_t before = hero(3).HP();
    items().OnHitTower(&tower, &hero(5));
    items().OnHeroLoseHP(&hero(3), before);
    EXPECT_EQ(tower.AttackGrantedByCatalyst, 5);
    EXPECT_EQ(hero(3).HP(), before - hero(5).get_heroAttack(false));
    ASSERT_EQ(markers().size(), 1u);
    // For a bonus the source and target are swapped: the marker leaves the hero and goes to the
    // structure, while on attachment it went the other way.
    EXPECT_EQ(markers()[0]->goSource.get(), hero(3).gameObject());
    EXPECT_EQ(markers()[0]->goTarget.get(), tower.gameObject());
    EXPECT_EQ(markers()[0]->transform()->localScale().y, -1.0f);  // a bonus, upside down
}

TEST_F(CatalystTest, TheMalusRoundsHalvesToEven) {
    // Each row holds floats that are cast back to whole numbers. The ties tell the rounding apart:
    // 0.5 x 5 = 2.5 goes down to 2, while 0.5 x 7 = 3.5 goes up to 4. Always rounding halves up
    // would give 3 for the first.
    const std::vector<std::vector<float>> table = {
        // malus, granted, taken back
        {0.5f, 5, 2}, {0.5f, 7, 4}, {0.5f, 3, 2}, {0.25f, 10, 2}, {0.3f, 10, 3}, {0.5f, 0, 0}};
    for (const auto& row : table) {
        EXPECT_EQ(ItemCatalyst::Malus(row[0], static_cast<int32_t>(row[1])),
                  static_cast<int32_t>(row[2]))
            << row[0] << " x " << row[1];
    }
}

TEST_F(CatalystTest, ADeadProtectorTakesBackAShareOfTheGrantedAttack) {
    StartDecider();
    ItemCatalyst& c = Catalyst(1);
    TowerScript& tower = BottomTower();
    // The granted attack is set directly, so the test needs no hit to earn it first.
    tower.AttackGrantedByCatalyst = 5;
    hero(0).set_HP(900);
    hero(1).set_HP(400);
    Enter(0, tower);
    Enter(1, tower);
    Frames(1);
    ASSERT_EQ(ProtectorId(c, Pos::TOWER_BOTTOM), 0);
    items().OnDead(&hero(0));
    EXPECT_EQ(tower.AttackGrantedByCatalyst, 3);  // 5 - round(2.5)
    // The dead hero leaves the area at once, but its replacement is chosen only when the frame
    // ends.
    EXPECT_EQ(c.HeroesInArea(P(Pos::TOWER_BOTTOM)).size(), 1u);
    Frames(1);
    EXPECT_EQ(ProtectorId(c, Pos::TOWER_BOTTOM), 1);
    // An enemy's death leaves the side's areas alone.
    items().OnDead(&hero(5));
    EXPECT_EQ(tower.AttackGrantedByCatalyst, 3);
}

TEST_F(CatalystTest, LeavingAPortalsAreaLetsTheOtherStructuresButTheBottomTowerChooseAgain) {
    StartDecider();
    ItemCatalyst& c = Catalyst(0);
    TowerScript& bottom = BottomTower();
    TowerScript& top = Structure(PLAYER_ID::PLAYER_1, Pos::TOWER_TOP);
    TowerScript& portal = Structure(PLAYER_ID::PLAYER_1, Pos::PORTAL_TOP);
    hero(0).set_HP(900);
    hero(1).set_HP(400);
    Enter(0, portal);
    // This frame settles hero 0 on the portal before it enters the towers' areas, so neither tower
    // can take it although it has the most HP.
    Frames(1);
    Enter(0, top);
    Enter(1, top);
    Enter(0, bottom);
    Enter(1, bottom);
    Frames(1);
    // Hero 0 protects the portal, so the top tower (first to choose) takes hero 1 and the
    // bottom tower finds nobody free.
    ASSERT_EQ(ProtectorId(c, Pos::PORTAL_TOP), 0);
    ASSERT_EQ(ProtectorId(c, Pos::TOWER_TOP), 1);
    ASSERT_EQ(ProtectorId(c, Pos::TOWER_BOTTOM), -1);
    // Hero 0 leaves the portal: the top tower takes it at once (more HP), hero 1 is free, and
    // the bottom tower is not asked again.
    items().OnHeroAllyExitTowerCatalyseurCollider(&hero(0), &portal);
    Frames(1);
    EXPECT_EQ(ProtectorId(c, Pos::PORTAL_TOP), -1);
    EXPECT_EQ(ProtectorId(c, Pos::TOWER_TOP), 0);
    EXPECT_EQ(ProtectorId(c, Pos::TOWER_BOTTOM), -1);
}

TEST_F(CatalystTest, TheReevaluationStopsPastItsDepthGuard) {
    StartDecider();
    ItemCatalyst& c = Catalyst(0);
    Enter(0, BottomTower());
    core::LogCapture capture;
    // The call starts past the limit, so it must warn and return without choosing. The choice
    // still pending from the hero's entry is unaffected, and the next frame attaches hero 0.
    c.actualiseHeroAttachedToTower(&BottomTower(), ItemCatalyst::kMaxDepth + 1);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "deep and stopped"));
    EXPECT_EQ(ProtectorId(c, Pos::TOWER_BOTTOM), -1);
    Frames(1);
    EXPECT_EQ(ProtectorId(c, Pos::TOWER_BOTTOM), 0);
}

TEST_F(CatalystTest, TheOtherClientAndAReplayReachTheSameProtectorsAndAttack) {
    StartDecider();
    hero(0).set_HP(500);
    hero(1).set_HP(900);
    // The item is bought through the shop so that the playback can give it to the watching client,
    // which never activates it by itself. The upgrade is needed too, because level 0 grants no
    // attack and the 5 expected below would stay 0.
    items().OnCloseShop(std::vector<int32_t>{-1, -1, Items::ITEM_CATALYST});
    items().UpgradeShop();
    StartTurnOf(PLAYER_ID::PLAYER_1);
    auto& c = *dynamic_cast<ItemCatalyst*>(
        items().GetItemWithID(PLAYER_ID::PLAYER_1, Items::ITEM_CATALYST));
    TowerScript& tower = BottomTower();
    Enter(0, tower);
    Enter(1, tower);
    Frames(1);
    const int32_t before = hero(1).HP();
    items().OnHitTower(&tower, &hero(6));
    items().OnHeroLoseHP(&hero(1), before);
    ASSERT_EQ(tower.AttackGrantedByCatalyst, 5);
    const auto moves = FinishMove();
    const matchtest::ClientState live = matchtest::ReadClientState();
    // Kept as a plain number, since the item it comes from belongs to the client that StartWatcher
    // replaces.
    const int32_t protector = ProtectorId(c, Pos::TOWER_BOTTOM);
    for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        SCOPED_TRACE(mode == GAME_MODE::PVP ? "the other side" : "a replay viewer");
        StartWatcher(mode);
        hero(0).set_HP(500);  // as the deciding client had them before the move
        hero(1).set_HP(900);
        Replay(moves);
        auto* copy = dynamic_cast<ItemCatalyst*>(
            items().GetItemWithID(PLAYER_ID::PLAYER_1, Items::ITEM_CATALYST));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(ProtectorId(*copy, Pos::TOWER_BOTTOM), protector);
        EXPECT_EQ(copy->HeroesInArea(P(Pos::TOWER_BOTTOM)).size(), 2u);
        EXPECT_EQ(BottomTower().AttackGrantedByCatalyst, 5);
        EXPECT_EQ(matchtest::ReadClientState(), live);
    }
}

TEST_F(CatalystTest, TheMarkerTravelsBetweenTwoObjectsThenGoesBackToItsPool) {
    StartDecider();
    engine::GameObject* go = engine::GameObject::Create("marker");
    auto* marker = go->AddComponent<ItemCatalystEntity>();
    hero(0).transform()->SetPosition({0.0f, 0.0f, 0.0f});
    BottomTower().transform()->SetPosition({600.0f, 0.0f, 0.0f});
    marker->Init(hero(0).gameObject(), BottomTower().gameObject(), 1.0f, 0, true, false);
    EXPECT_FLOAT_EQ(go->transform()->localScale().y, -1.0f);
    RunSeconds(0.5f);
    // Halfway through a trip of one second the marker is near the middle of the 600 units. It
    // covers about 10 units a frame, so the tolerance of 15 allows for one frame more or less.
    EXPECT_NEAR(go->transform()->position().x, 300.0f, 15.0f);
    RunSeconds(0.6f);
    EXPECT_EQ(marker->timeMove, ItemCatalystEntity::kDone);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 600.0f);
}

// --- Piercing hit ---

class PiercingHitTest : public StructureItemsTest {
protected:
    // The tier decides which buildings grant the extra hit, and the "hits" argument how many such
    // hits the side has in all.
    Entity_PiercingHit& Start(int32_t tier, int32_t uses) {
        Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_PIERCING_HIT, tier,
                                       R"({"args":[["hits",)" + std::to_string(uses) + "]]}"));
        StartDecider();
        manager().ActivateEntity(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_PIERCING_HIT, false);
        return *dynamic_cast<Entity_PiercingHit*>(
            Power(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_PIERCING_HIT));
    }
};

TEST_F(PiercingHitTest, EachHeroHasOneExtraHitATurnUntilTheUsesAreSpent) {
    Entity_PiercingHit& power = Start(0, 2);
    using T = ArenaPowers::PiercingTarget;
    EXPECT_EQ(ArenaPowers::Current().PiercingHit(hero(0)), T::TOWER_AND_PORTAL);
    EXPECT_EQ(ArenaPowers::Current().PiercingHit(hero(4)), T::NONE);  // the other side's
    EXPECT_EQ(power.Get_DurationMaxValue(), 2);
    // Reports an extra hit as made, which costs hero 0 its hit for this turn and the side one of
    // its two uses.
    manager().OnDoubleHitBuilding(&hero(0), BottomTower().gameObject());
    EXPECT_EQ(ArenaPowers::Current().PiercingHit(hero(0)), T::NONE);
    EXPECT_EQ(power.Get_DurationMaxValue(), 1);
    manager().OnDoubleHitBuilding(&hero(0), BottomTower().gameObject());  // used: no charge
    EXPECT_EQ(power.Get_DurationMaxValue(), 1);
    // The next own turn gives hero 0 its hit back.
    SwitchTo(PLAYER_ID::PLAYER_2);
    // The opponent's turn gives nothing back; the hero's hit returns only when its own side's turn
    // starts.
    EXPECT_EQ(ArenaPowers::Current().PiercingHit(hero(0)), T::NONE);
    SwitchTo(PLAYER_ID::PLAYER_1);
    EXPECT_EQ(ArenaPowers::Current().PiercingHit(hero(0)), T::TOWER_AND_PORTAL);
    // Hero 1 spends the last use, which ends the power for the whole side. Hero 0 had its hit back
    // and did not use it, yet it is left with none.
    manager().OnDoubleHitBuilding(&hero(1), BottomTower().gameObject());
    EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_PIERCING_HIT));
    EXPECT_EQ(ArenaPowers::Current().PiercingHit(hero(0)), T::NONE);
}

TEST_F(PiercingHitTest, FromLevelOneEveryBuildingGrantsTheExtraHit) {
    Start(1, 3);
    // The same question at tier 0 answers with towers and portals only, so the tier alone widens
    // the choice here.
    EXPECT_EQ(ArenaPowers::Current().PiercingHit(hero(2)),
              ArenaPowers::PiercingTarget::EVERY_BUILDINGS);
}

}  // namespace
