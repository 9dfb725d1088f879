// The mummy: quick-time successes turning the side's heroes into mummies (through the slots'
// entry points), the bandages between successive mummies, hits on mummies, and a crossing
// decided live and played back on the other side's client.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "core/Log.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/RawImage.h"
#include "match/heroes/HeroScript.h"
#include "match/items/AttachedItemArena.h"
#include "match/items/attached/ItemMummy.h"
#include "match/items/attached/ItemMummyParts.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/framework/SpellBase.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;
using I = Player_Items;
using engine::RigidbodyConstraints2D;

class MummyAnySpell : public SpellBase {
public:
    MummyAnySpell(int32_t id, HeroScript* owner) : SpellBase(id, owner) {}
};

constexpr int32_t kBandage = 30;

class ItemMummyTest : public matchtest::AttachedItemFixture {
protected:
    void SetUp() override {
        AttachedItemFixture::SetUp();
        SetDefine("MUMMY_HITS_RECEIVED", GDDefines::DEFINE_TYPE_INTEGER, 2);
        SetDefine("MUMMY_RETALIATION", GDDefines::DEFINE_TYPE_INTEGER, 50);
        SetDefine("MUMMY_ATTACK_BANDAGE", GDDefines::DEFINE_TYPE_INTEGER, kBandage);
    }
    // A-B in a row, C and D above, opponent 4 below the line A-B, the others out of the way.
    void PrepareClient() override {
        AttachedItemFixture::PrepareClient();
        Place(0, -300, 0);
        Place(1, 300, 0);
        Place(2, 300, 400);
        Place(3, -300, 400);
        Place(4, 0, -400);
        Place(5, -900, -900);
        Place(6, 0, -900);
        Place(7, 900, -900);
    }
    void Place(int32_t id, float x, float y) {
        hero(id).transform()->SetPosition({x, y, 0.0f});
        hero(id).RigidbodyHero()->SetVelocity({0.0f, 0.0f});
    }
    ItemMummy& Start(int32_t upgrade) {
        StartDecider();
        AddPool();
        auto* mummy =
            dynamic_cast<ItemMummy*>(Activate(PLAYER_ID::PLAYER_1, I::ITEM_MUMMY, upgrade));
        EXPECT_NE(mummy, nullptr);
        return *mummy;
    }
    ItemMummy* Mummy() const {
        return dynamic_cast<ItemMummy*>(items().GetItemWithID(PLAYER_ID::PLAYER_1, I::ITEM_MUMMY));
    }
    void Succeed(int32_t id, int32_t spell = HeroSpellsManager::SPELL_DISPERSION + 1) {
        MummyAnySpell qte(spell, &hero(id));
        items().OnSuccessQTE(hero(id).owner, &qte);
    }
    bool Frozen(int32_t id) const {
        return hero(id).RigidbodyHero()->constraints() == RigidbodyConstraints2D::FreezeAll;
    }
    std::map<int32_t, int32_t> Links() const { return Mummy()->dictMummyLinks; }
};

TEST_F(ItemMummyTest, SuccessiveMummiesAreJoinedAndEndingTheMiddleOneRemovesBothItsLines) {
    ItemMummy& mummy = Start(0);
    Succeed(0, HeroSpellsManager::SPELL_DISPERSION);  // never makes a mummy
    EXPECT_FALSE(Frozen(0));
    Succeed(4);  // an opponent's success: nothing for side 1
    EXPECT_FALSE(Frozen(4));
    Succeed(0);
    Succeed(1);
    // A moving hero becomes a mummy at the end of its move.
    hero(2).isMoving = true;
    Succeed(2);
    EXPECT_FALSE(Frozen(2));
    hero(2).isMoving = false;
    items().OnEndMove(&hero(2));
    EXPECT_TRUE(Frozen(2));
    EXPECT_EQ(mummy.listMummyHeroes, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(Links(), (std::map<int32_t, int32_t>{{0, 1}, {1, 2}}));
    EXPECT_EQ(mummy.dictMummyLines.size(), 2u);
    // B is launched: both of its lines go, A and C stay unjoined.
    items().OnHeroPlay(&hero(1));
    EXPECT_FALSE(Frozen(1));
    EXPECT_TRUE(Links().empty());
    EXPECT_TRUE(mummy.dictMummyLines.empty());
    EXPECT_EQ(mummy.listMummyHeroes, (std::vector<int32_t>{0, 2}));
    // D joins C, the last mummy.
    Succeed(3);
    EXPECT_EQ(Links(), (std::map<int32_t, int32_t>{{2, 3}}));
    // A recall re-places the lines that end at the hero.
    Frames(40);  // grown
    auto* line = ItemMummyLine::Of(mummy.dictMummyLines[2].get());
    const float before = line->rect()->sizeDelta().x;
    Place(3, 300, 700);
    items().OnHeroRecall(&hero(3));
    EXPECT_EQ(line->rect()->sizeDelta().x, 300.0f);
    EXPECT_NE(before, 300.0f);
    // A death ends a mummy without a record; the item's end frees everyone.
    items().OnDead(&hero(3));
    EXPECT_FALSE(Frozen(3));
    EXPECT_TRUE(Links().empty());
    Empty(PLAYER_ID::PLAYER_1, I::ITEM_TYPE_ALLIES);
    EXPECT_FALSE(Frozen(0));
    EXPECT_FALSE(Frozen(2));
}

TEST_F(ItemMummyTest, TheOtherClientMakesAndEndsTheSameMummiesFromTheRecords) {
    Start(1);
    Succeed(0);
    Succeed(1);
    Succeed(2);
    items().OnHeroPlay(&hero(1));
    Succeed(3);
    const auto moves = FinishMove();
    const std::vector<int32_t> mummies = Mummy()->listMummyHeroes;
    const std::map<int32_t, int32_t> links = Links();
    ASSERT_EQ(mummies, (std::vector<int32_t>{0, 2, 3}));
    ASSERT_EQ(links, (std::map<int32_t, int32_t>{{2, 3}}));
    for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        SCOPED_TRACE(mode == GAME_MODE::PVP ? "the other side" : "a replay viewer");
        StartWatcher(mode);
        AddPool();
        Replay(moves);
        ASSERT_NE(Mummy(), nullptr);
        EXPECT_EQ(Mummy()->listMummyHeroes, mummies);
        EXPECT_EQ(Links(), links);
        EXPECT_EQ(Mummy()->dictMummyLines.size(), 1u);
        for (int32_t id : {0, 2, 3}) {
            EXPECT_TRUE(Frozen(id));
        }
        EXPECT_FALSE(Frozen(1));
    }
}

TEST_F(ItemMummyTest, EachHitStopsAMummyTheLastEndsItAndFromLevelOneItStrikesBack) {
    struct Case {
        int32_t upgrade;
        bool strikesBack;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.upgrade);
        Start(c.upgrade);
        Succeed(0);
        const int32_t attackerLife = hero(4).HP();
        const auto back = static_cast<int32_t>(
            std::nearbyint(0.5f * static_cast<float>(hero(4).get_heroAttack(false))));
        hero(0).RigidbodyHero()->SetVelocity({200.0f, 0.0f});
        items().OnHitOpponent(&hero(4), &hero(0));
        EXPECT_EQ(hero(0).RigidbodyHero()->velocity().x, 0.0f);
        EXPECT_TRUE(Frozen(0));
        EXPECT_EQ(hero(4).HP(), c.strikesBack ? attackerLife - back : attackerLife);
        items().OnHitOpponent(&hero(4), &hero(0));
        EXPECT_FALSE(Frozen(0));
        EXPECT_TRUE(Mummy()->listMummyHeroes.empty());
        // A hero whose hits are spent takes no more.
        const int32_t now = hero(4).HP();
        items().OnHitOpponent(&hero(4), &hero(0));
        EXPECT_EQ(hero(4).HP(), now);
    }
}

// Each strike back shows its spikes on the mummy's circle and gives them back to the pool; the
// second strike takes the spikes the first gave back, parked under the pool's inactive object
// until they get the mummy as parent.
TEST_F(ItemMummyTest, EveryStrikeBackShowsItsSpikesOnTheMummyAndGivesThemBack) {
    Start(1);
    const core::LogCapture log;
    for (int strike = 1; strike <= 2; ++strike) {
        SCOPED_TRACE(strike);
        Succeed(0);
        items().OnHitOpponent(&hero(4), &hero(0));
        engine::Transform* spikes = hero(0).transform()->Find(
            "Animated_Graphics_Container/Animated_Graphics/CircleHero/MummyRetaliation");
        ASSERT_NE(spikes, nullptr);
        EXPECT_TRUE(spikes->gameObject()->activeInHierarchy());
        Advance(1.2);
        EXPECT_FALSE(spikes->gameObject()->activeInHierarchy());
        EXPECT_NE(
            spikes->parent(),
            hero(0).transform()->Find("Animated_Graphics_Container/Animated_Graphics/CircleHero"));
        items().OnHitOpponent(&hero(4), &hero(0));  // the mummy's last hit ends it
    }
    EXPECT_EQ(log.Count(core::LogLevel::Error), 0u);
}

// A lethal crossing of the line of a hero carrying the seed bonus, within a move's recording and
// as the line's first record after the move closed (the crossing opens a recording of its own):
// the hit's record goes before the death's, so that the other client and a replay take the hit
// before the death too, and the hit spends the bonus there as it did here.
TEST_F(ItemMummyTest, ALethalCrossingSpendsTheLinesHeroSeedBonusOnEveryClient) {
    for (const bool recording : {true, false}) {
        SCOPED_TRACE(recording ? "within a recording" : "after the move closed");
        const auto prepare = [this] {
            auto alteration = hero(0).heroAlterationMgr.AddAlterationCaract("heroAttack", 4.0f, -1);
            hero(0).spellEffectMgr.AddSpellEffect(
                nullptr, HeroSpellsEffectManager::SPELL_EFFECT_SEED_ATTACK_BUFF, -1, -1, nullptr,
                nullptr, alteration);
            hero(4).set_HP(1);
        };
        Start(0);
        prepare();
        Succeed(0);
        Succeed(1);
        Frames(45);  // past the line's first half second
        ASSERT_FALSE(sync().isSamplerActive);
        if (recording)
            sync().Start_Sampler("a move under way");
        Place(4, 0, 0);
        Frames(3);
        ASSERT_EQ(hero(4).death, 1);
        ASSERT_FALSE(hero(0).spellEffectMgr.HasSpellEffect(
            HeroSpellsEffectManager::SPELL_EFFECT_SEED_ATTACK_BUFF));
        const auto moves = FinishMove();
        const matchtest::ClientState live = matchtest::ReadClientState();
        for (const GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
            SCOPED_TRACE(mode == GAME_MODE::PVP ? "the other client" : "a replay");
            StartWatcher(mode);
            AddPool();
            prepare();
            Replay(moves);
            EXPECT_EQ(hero(4).death, 1);
            EXPECT_FALSE(hero(0).spellEffectMgr.HasSpellEffect(
                HeroSpellsEffectManager::SPELL_EFFECT_SEED_ATTACK_BUFF));
            EXPECT_EQ(matchtest::ReadClientState(), live);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ItemMummyTest, ACrossingHurtsTheOpponentOnceAndTheOtherClientShowsTheBandage) {
    Start(0);
    Succeed(0);
    Succeed(1);
    const int32_t life = hero(4).HP();
    // An own hero crossing is ignored; so is anyone in the line's first half second.
    Place(4, 0, 0);
    Frames(3);
    EXPECT_EQ(hero(4).HP(), life);
    Place(4, 0, -400);
    Frames(45);
    Place(2, 0, 0);
    Frames(3);
    Place(2, 300, 400);
    Frames(3);
    Place(4, 0, 0);
    Frames(3);
    EXPECT_EQ(hero(4).HP(), life - kBandage);
    int32_t stakes = 0;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Untagged")) {
        stakes += go->name() == "ItemMummyStake" && go->activeInHierarchy();
    }
    EXPECT_EQ(stakes, 2);
    Place(4, 0, -400);
    const auto moves = FinishMove();
    int32_t shows = 0;
    for (const auto& r : ItemArgs(moves)) {
        if (const std::string* v = r.args->Find(ItemMummy::kShowLineKey)) {
            EXPECT_EQ(*v, "0");
            ++shows;
        }
    }
    EXPECT_EQ(shows, 1);
    const matchtest::ClientState live = matchtest::ReadClientState();

    StartWatcher(GAME_MODE::PVP);
    AddPool();
    bool shown = false;
    players.item = [this, &shown](const MoveRecordFormat::ItemInfo& r) {
        items().ItemReplay(r.owner, r.idItem, r.upgrade, r.index, r.args.get());
        ItemMummy* mummy = Mummy();
        if (mummy != nullptr && mummy->dictMummyLines.count(0) != 0) {
            auto* line = ItemMummyLine::Of(mummy->dictMummyLines[0].get());
            shown = shown || line->image()->enabled();
        }
    };
    Replay(moves);
    EXPECT_TRUE(shown);  // shown for the opponent after the contact
    ASSERT_NE(Mummy(), nullptr);
    auto* line = ItemMummyLine::Of(Mummy()->dictMummyLines[0].get());
    EXPECT_TRUE(line->isOnOppClient);
    EXPECT_FALSE(line->image()->enabled());  // hidden again 0.75 s later
    EXPECT_TRUE(Frozen(0));
    EXPECT_TRUE(Frozen(1));
    EXPECT_EQ(matchtest::ReadClientState(), live);
    // A record naming no hero is dropped.
    RecordArgs bad;
    bad.Set(ItemMummy::kEffectOnKey, "99");
    core::Log::ExpectMessage(core::LogLevel::Warning, "not a hero");
    items().ItemReplay(1, I::ITEM_MUMMY, -1, -1, &bad);
}

}  // namespace
