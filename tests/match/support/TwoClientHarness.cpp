/*
 * Runs the same moves on two clients, one after the other, and reduces each client to a state that
 * can be compared. StartClient copies the fixture's row and spells into the roster, so both must
 * be set before it, then loads the arena and opens side 1's first turn. FinishMove collects what
 * the first client sent. StartWatcher rebuilds the fixture for side 2, and Replay passes the
 * records through PlayMoves to the installed players.
 */
#include "match/support/TwoClientHarness.h"

#include <algorithm>
#include <optional>

#include "core/Value.h"
#include "data/GDDefines.h"
#include "data/HeroInfo_Manager.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/scene/Instantiate.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/replays/MatchPlaybackHost.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchDefines.h"
#include "match/sync/Network_Synchronizator.h"

namespace matchtest {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using matchtest::SetDefine;

// The lists keep the order they have on the hero and are compared element by element, so the same
// effects in another order make two states differ.
HeroState ReadHero(const HeroScript& hero) {
    HeroState state;
    state.uniqueID = hero.uniqueID;
    state.hp = hero.HP();
    state.deadNbRound = hero.deadNbRound;
    for (const auto& effect : hero.spellEffectMgr.spellEffectList) {
        state.effects.push_back(effect->spellEffectID);
    }
    for (const auto& special : hero.heroAlterationMgr.alterationsSpecial) {
        state.specials.push_back(static_cast<int32_t>(special->alterationTypeID));
    }
    for (const auto& [caract, list] : hero.heroAlterationMgr.alterationsCaract) {
        // Several alterations of one key stay separate pairs instead of being summed, so 10 and 5
        // do not equal a single 15.
        for (const auto& alteration : list) {
            state.caracts.emplace_back(caract, alteration->value);
        }
    }
    return state;
}

// One record of any kind, placed in the move's time order.
struct Timed {
    float time = 0.0f;
    int kind = 0;  // section order
    size_t index = 0;
};

}  // namespace

void PrintTo(const ClientState& state, std::ostream* os) {
    for (const HeroState& h : state.heroes) {
        *os << "\n  hero " << h.uniqueID << ": hp " << h.hp << ", dead " << h.deadNbRound
            << ", effects [";
        for (int32_t e : h.effects) {
            *os << e << ' ';
        }
        *os << "], specials [";
        for (int32_t s : h.specials) {
            *os << s << ' ';
        }
        *os << "], caracts [";
        for (const auto& [k, v] : h.caracts) {
            *os << k << '=' << v << ' ';
        }
        *os << ']';
    }
    *os << "\n  structures [";
    for (int32_t s : state.structures) {
        *os << s << ' ';
    }
    *os << "], cores " << state.core1 << ' ' << state.core2;
}

ClientState ReadClientState() {
    ClientState state;
    const PlayerControl* control = PlayerControl::Instance();
    // With no player control the state keeps its defaults: no heroes, no structures, both cores 0.
    if (control == nullptr) {
        return state;
    }
    for (int32_t id = 0; id < 8; ++id) {
        if (const HeroScript* hero = control->hero(id)) {
            state.heroes.push_back(ReadHero(*hero));
        }
    }
    for (const auto& tower : control->FullTowersList()) {
        if (const TowerScript* t = tower.get()) {
            state.structures.push_back(t->GetHp());
        }
    }
    if (const CoreScript* c = control->PlayerCoreScript(GameConstants::PLAYER_ID::PLAYER_1)) {
        state.core1 = c->GetLife();
    }
    if (const CoreScript* c = control->PlayerCoreScript(GameConstants::PLAYER_ID::PLAYER_2)) {
        state.core2 = c->GetLife();
    }
    return state;
}

RecordPlayers RecordPlayers::Default() {
    // The shipped playback: the same checked path the other client and every replay take.
    RecordPlayers players;
    players.collision = [](const MoveRecordFormat::CollisionInfo& record) {
        MatchPlaybackHost::Shared().PlayCollision(record);
    };
    players.spell = [](const MoveRecordFormat::SpellInfo& record) {
        MatchPlaybackHost::Shared().PlaySpell(record);
    };
    players.item = [](const MoveRecordFormat::ItemInfo& record) {
        MatchPlaybackHost::Shared().PlayItem(record);
    };
    players.entity = [](const MoveRecordFormat::EntityInfo& record) {
        MatchPlaybackHost::Shared().PlayEntity(record);
    };
    // playerSpell stays empty here, and PlayMoves skips those records until a test installs a
    // player.
    return players;
}

void PlayMoves(const std::vector<MoveMessage>& moves, const RecordPlayers& players,
               float settleSeconds) {
    engine::Runtime& runtime = engine::Runtime::Get();
    for (const MoveMessage& move : moves) {
        std::vector<Timed> order;
        auto add = [&order](const auto& list, int kind) {
            for (size_t i = 0; i < list.size(); ++i) {
                order.push_back({list[i].timeOffset, kind, i});
            }
        };
        // These numbers select the case in the switch below and also break ties between kinds at
        // equal times.
        add(move.collisions, 0);
        add(move.spells, 1);
        add(move.items, 2);
        add(move.playerSpells, 3);
        add(move.entities, 4);
        // The stable sort keeps records of the same kind and time in list order. With a spell and
        // a collision both at 0.5, the collision (kind 0) plays before the spell (kind 1).
        std::stable_sort(order.begin(), order.end(), [](const Timed& a, const Timed& b) {
            return a.time < b.time || (a.time == b.time && a.kind < b.kind);
        });
        // Offsets count from the start of their own move, so the clock restarts at 0 for each. The
        // next move begins directly after the last record of the previous one, with no settling
        // between.
        float clock = 0.0f;
        for (const Timed& t : order) {
            // Stops once the record lies within one frame, so it can play up to a frame early: for
            // an offset of 0.04 two frames run, the clock reaches about 0.033, and the record
            // plays then.
            while (t.time > clock + kFrame) {
                runtime.Frames(1);
                clock += kFrame;
            }
            switch (t.kind) {
                case 0:
                    // An empty std::function throws when called, so a kind without a player is
                    // skipped here and in the cases below.
                    if (players.collision) {
                        players.collision(move.collisions[t.index]);
                    }
                    break;
                case 1:
                    if (players.spell) {
                        players.spell(move.spells[t.index]);
                    }
                    break;
                case 2:
                    if (players.item) {
                        players.item(move.items[t.index]);
                    }
                    break;
                case 3:
                    if (players.playerSpell) {
                        players.playerSpell(move.playerSpells[t.index]);
                    }
                    break;
                default:
                    if (players.entity) {
                        players.entity(move.entities[t.index]);
                    }
                    break;
            }
        }
    }
    // The count is truncated to whole frames: 2.0 seconds give 120, and 0.01 gives none. This
    // settling happens once, after the last move.
    runtime.Frames(static_cast<int>(settleSeconds * 60.0f));
}

std::vector<MoveRecordFormat::SpellInfo> SpellRecords(const std::vector<MoveMessage>& moves) {
    std::vector<MoveRecordFormat::SpellInfo> all;
    for (const MoveMessage& move : moves) {
        all.insert(all.end(), move.spells.begin(), move.spells.end());
    }
    return all;
}

void TwoClientFixture::SetUp() {
    MatchFixture::SetUp();
    spells_.fill({-1, -1});
    // The quick-time event's defines.
    SetDefine("SPELL_QTE_TIMESCALE", GDDefines::DEFINE_TYPE_FLOAT, "0.25");
    SetDefine("QTE_SPELL_MINIMAL_TIME", GDDefines::DEFINE_TYPE_FLOAT, "0.3");
    SetDefine("QTE_SPELL_FADEOUT_TIME", GDDefines::DEFINE_TYPE_FLOAT, "0.5");
    SetDefine("QTE_SIZE", GDDefines::DEFINE_TYPE_INTEGER, "120");
    // A death played back on the other client pays the kill's gold there.
    GDDefines::instance().AddValue("GOLD_POP_BASE_HERO_KILL",
                                   core::Value::Table({{"type", GDDefines::DEFINE_TYPE_JSON_ARRAY},
                                                       {"value", core::Value::List({40, 0, 0})}}));
    SetDefine("POOL_PREFAB_MAX_OBJECTS", GDDefines::DEFINE_TYPE_INTEGER, "64");
    SetDefine("POOL_PREFAB_MAX_OBJECTS_ANDROID", GDDefines::DEFINE_TYPE_INTEGER, "64");
    row.impactForce = 100;
    row.base_HP = 1000;
    row.current_hp = 1000;
}

void TwoClientFixture::TearDown() {
    // The time scale is static and outlives the fixture, so a slowdown still in force when a test
    // ends is undone here.
    engine::Time::SetTimeScale(1.0f);
    MatchFixture::TearDown();
}

void TwoClientFixture::SetSpells(int32_t uniqueID, int32_t spell1, int32_t spell2) {
    // at() throws for an id outside 0 to 7; a negative one becomes a huge index in the cast and
    // throws too.
    spells_.at(static_cast<size_t>(uniqueID)) = {spell1, spell2};
}

void TwoClientFixture::StartClient(PLAYER_ID local, GAME_MODE mode) {
    GameConstants::GAME_MODE_CURRENT = mode;
    game_->localPlayerID = local;
    SetRoster(row);
    HeroInfo_Manager& roster = HeroInfo_Manager::instance();
    for (int32_t id = 0; id < 8; ++id) {
        auto& side = id < 4 ? roster.player1HeroesInfo : roster.player2HeroesInfo;
        const auto& info = side[static_cast<size_t>(id % 4)];
        info->spell1_id = spells_[static_cast<size_t>(id)].first;
        info->spell2_id = spells_[static_cast<size_t>(id)].second;
    }
    LoadArena();
    PrepareClient();
    // Side 1 gets the first turn whichever side is local, so a watcher on side 2 starts off turn,
    // at the same point as the decider.
    rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
    rounds().OnChangeRound();
    rounds().OnLaunchRound();
    RunUntilMoveSent();
    // Drops the requests made while the client was starting, so they do not count among those the
    // test itself causes.
    game_->requests.clear();
}

void TwoClientFixture::AddPool() {
    ScenePool();
    Frames(1);
}

void TwoClientFixture::StartDecider(GAME_MODE mode) {
    StartClient(PLAYER_ID::PLAYER_1, mode);
}

std::vector<MoveMessage> TwoClientFixture::FinishMove(float maxSeconds) {
    RunUntilMoveSent(maxSeconds);
    return SentMoves();
}

std::vector<MoveMessage> TwoClientFixture::SentMoves() const {
    std::vector<MoveMessage> all;
    for (const platform::SocketObject& message : Moves()) {
        std::vector<std::string> warnings;
        std::optional<MoveMessage> move = MoveMessage::Read(message, {}, warnings);
        if (move) {
            all.push_back(std::move(*move));
        }
    }
    return all;
}

void TwoClientFixture::StartWatcher(GAME_MODE mode) {
    // A fresh engine: nothing of the first client survives but the roster set-up.
    const auto spells = spells_;
    // The copies are taken before SetUp, which resets the spells to -1 and the row's life and
    // impact force to their defaults.
    const RosterRow kept = row;
    RecordPlayers keptPlayers = players;
    // Both calls are virtual, so a derived fixture's overrides run again too.
    TearDown();
    SetUp();
    spells_ = spells;
    row = kept;
    players = std::move(keptPlayers);
    StartClient(PLAYER_ID::PLAYER_2, mode);
}

void TwoClientFixture::Replay(const std::vector<MoveMessage>& moves, float settleSeconds) {
    PlayMoves(moves, players, settleSeconds);
    // Both checks are non-fatal and come after the settling, so the test can still compare the
    // states when one fails.
    EXPECT_TRUE(Moves().empty()) << "the second client sent a move of its own";
    EXPECT_FALSE(sync().isSamplerActive) << "the second client is recording a move";
}

}  // namespace matchtest
