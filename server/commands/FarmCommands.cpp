/*
 * Serves the farm's monsters and bushes, whose respawning and regrowing are worked out from stored
 * times whenever they are asked for, without any timer. CurrentMonster and CurrentReadyAt turn the
 * stored row, or its absence, into the state at the current moment and write nothing. Only the two
 * hit commands store: they check that state, save the new one and then pay the rule's rewards. The
 * reading commands and FarmRecord send the same computed state, so what the client sees agrees
 * with what a hit will accept.
 */
#include <algorithm>

#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"
#include "server/gateway/WireForms.h"

namespace server {

namespace {

const MonsterRule& MonsterType(CommandContext& c) {
    const MonsterRule* rule = c.rules().Monster(c.Id("monster_type_id"));
    if (!rule) {
        Refuse("Unknown monster type");
    }
    return *rule;
}

// The spawner as it stands now: fresh when it has no row, back to full life once its respawn
// time has passed.
MonsterState CurrentMonster(CommandContext& c, const MonsterRule& rule) {
    MonsterState state =
        c.store().farm().Monster(c.playerId(), rule.id).value_or(MonsterState{rule.life, 0});
    // Killed at 1000 with a respawn time of 60, the monster is dead up to 1059 and has full life
    // from 1060. The stored row keeps its old life until the next hit.
    if (state.life <= 0 && c.now() >= state.lastKilled + rule.respawnSeconds) {
        state.life = rule.life;
    }
    return state;
}

// The start of the bush's current or next loot window. A bush that nobody harvested spoils at
// the end of its window and regrows for its reload time, over and over.
int32_t CurrentReadyAt(CommandContext& c, const BushRule& rule) {
    const auto stored = c.store().farm().BushReadyAt(c.playerId(), rule.id);
    // A bush without a row is ready at whatever moment it is asked for, so it never spoils before
    // its first harvest. A stored time still ahead is the next window as it stands.
    if (!stored || c.now() < *stored) {
        return stored.value_or(c.now());
    }
    const int64_t loot = c.rules().bushLootSeconds;
    // At least 1, because the next line divides by it.
    const int64_t period = std::max<int64_t>(1, loot + rule.reloadSeconds);
    // Skips the whole periods gone by. With 100 seconds of loot, 50 of reload and a stored time of
    // 1000, a call at 1320 gives 1300, a window still open; at 1420 that window has been over
    // since 1400, so the next one, 1450, is returned.
    int64_t ready = *stored + (c.now() - *stored) / period * period;
    if (c.now() - ready >= loot) {
        ready += period;
    }
    return static_cast<int32_t>(ready);
}

const BushRule& BushOf(CommandContext& c) {
    const BushRule* rule = c.rules().Bush(c.Id("bush_id"));
    if (!rule) {
        Refuse("Unknown bush");
    }
    return *rule;
}

// A failed currency change refuses before any experience is added. The push comes last so that it
// shows both.
void Pay(CommandContext& c, const core::Value& rewards) {
    const RewardTotals totals = GameRules::SumRewards(rewards);
    if (!c.store().players().ChangeCurrencies(c.playerId(), totals.soft, totals.hard)) {
        Refuse("The wallet is full");
    }
    if (totals.xp > 0) {
        c.store().players().AddXp(c.playerId(), totals.xp);
    }
    c.PushPlayer();
}

Reply HitMonster(CommandContext& c) {
    const MonsterRule& rule = MonsterType(c);
    MonsterState state = CurrentMonster(c, rule);
    if (state.life <= 0) {
        Refuse("The monster has not spawned yet");
    }
    // The killing blow starts the respawn clock and pays the death reward instead of the hit
    // reward: a monster with 3 lives pays two hits, then one death.
    --state.life;
    if (state.life == 0) {
        state.lastKilled = c.now();
    }
    c.store().farm().SetMonster(c.playerId(), rule.id, state);
    Pay(c, state.life == 0 ? rule.whenDead : rule.perHit);
    return Reply::Data();
}

Reply HitBush(CommandContext& c) {
    const BushRule& rule = BushOf(c);
    if (c.now() < CurrentReadyAt(c, rule)) {
        Refuse("The bush has no loot yet");
    }
    // Counts from the harvest, not from the window's start, so a late harvest also delays the next
    // window.
    c.store().farm().SetBushReadyAt(c.playerId(), rule.id, c.now() + rule.reloadSeconds);
    Pay(c, rule.rewards);
    return Reply::Data();
}

}  // namespace

// Goes through the rules, not the stored rows, so a player who has never hit anything still gets
// every monster and bush.
core::Value FarmRecord(CommandContext& c) {
    std::vector<core::Value> monsters;
    for (const MonsterRule& rule : c.rules().Monsters()) {
        monsters.push_back(wire::Monster(rule.id, CurrentMonster(c, rule), c.now()));
    }
    std::vector<core::Value> bushes;
    for (const BushRule& rule : c.rules().Bushes()) {
        bushes.push_back(
            wire::Bush(rule, CurrentReadyAt(c, rule), c.rules().bushLootSeconds, c.now()));
    }
    return core::Value::Table(
        {{"monsters", ListOf(std::move(monsters))}, {"bushs", ListOf(std::move(bushes))}});
}

void RegisterFarmCommands(Gateway& gateway) {
    gateway.Register("FarmGateway", "getMonsterInstance", [](CommandContext& c) {
        const MonsterRule& rule = MonsterType(c);
        return Reply::Data(
            DataTable({{"monster", wire::Monster(rule.id, CurrentMonster(c, rule), c.now())}}));
    });
    gateway.Register("FarmGateway", "getMonsterInstances", [](CommandContext& c) {
        return Reply::Data(DataTable({{"monsters", FarmRecord(c).AsTable()->Get("monsters")}}));
    });
    gateway.Register("FarmGateway", "hitMonster", HitMonster);
    gateway.Register("FarmGateway", "hitBush", HitBush);
    gateway.Register("FarmGateway", "resyncBush", [](CommandContext& c) {
        const BushRule& rule = BushOf(c);
        return Reply::Data(DataTable({{"bush", wire::Bush(rule, CurrentReadyAt(c, rule),
                                                          c.rules().bushLootSeconds, c.now())}}));
    });
}

}  // namespace server
