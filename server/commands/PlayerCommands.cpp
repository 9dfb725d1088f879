#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"
#include "server/gateway/WireForms.h"
#include "server/storage/LobbyStore.h"
#include "server/storage/Secrets.h"

namespace server {

namespace {

constexpr int kRankedPlayers = 50;
constexpr size_t kMaxHeroIds = 64;

Reply TopPlayers(CommandContext& c) {
    std::vector<core::Value> entries;
    for (const PlayerRecord& p : c.store().players().Top(kRankedPlayers)) {
        std::optional<TeamRecord> team;
        if (auto member = c.store().teams().MemberOfPlayer(p.id)) {
            team = c.store().teams().Find(member->teamId);
        }
        entries.push_back(wire::RankedPlayer(p, c.rules().Level(p.xp).level, team));
    }
    return Reply::Data(DataTable({{"players", ListOf(std::move(entries))}}));
}

// The skills the hero's stored match figures reach, as the home screen counts them: the second
// skill's figure unlocks both, whether or not the first was reached.
int32_t SkillsReached(const EntityRule& hero, const HeroStatsRecord& stats) {
    if (hero.spell2Id == EntityRule::kNoSpell) {
        return 0;
    }
    if (stats.towerHit >= hero.spell2Unlock) {
        return 2;
    }
    return stats.distance >= hero.spell1Unlock ? 1 : 0;
}

Reply UnlockHeroSkills(CommandContext& c) {
    const std::vector<int32_t> heroIds = c.IntList("hero_ids", kMaxHeroIds);
    LobbyStore lobby(c.store().database());
    for (int32_t id : heroIds) {
        const EntityRule* entity = c.rules().Entity(id);
        const auto card = c.store().collection().Find(c.playerId(), id);
        if (!entity || !entity->hero || !card) {
            Refuse("Hero not owned: " + std::to_string(id));
        }
        const int32_t reached =
            SkillsReached(*entity, lobby.HeroStatsOf(c.playerId(), id).value_or(HeroStatsRecord{}));
        if (reached == 0) {
            Refuse("Skill not reached: " + std::to_string(id));
        }
        c.store().collection().UnlockSkills(c.playerId(), id, reached);
    }
    return Reply::Data();
}

Reply EditPassword(CommandContext& c) {
    // The password itself is never logged nor stored; only its salted digest is.
    const std::string password = c.Text("password", TextRule{6, 128, false});
    c.store().players().SetPasswordHash(c.playerId(), secrets::HashPassword(password));
    c.PushPlayer();
    return Reply::Data();
}

}  // namespace

void RegisterPlayerCommands(Gateway& gateway) {
    gateway.Register("PlayerGateway", "findsTopPlayers", TopPlayers);
    // The caller's record in the form of the pushed "player" section.
    gateway.Register("PlayerGateway", "getObject", [](CommandContext& c) {
        return Reply::Data(
            wire::PlayerSection(c.store(), c.rules(), c.player(), c.now()).AsTable());
    });
    // The status poll's event bits the client has handled; only the caller's own.
    gateway.Register("PlayerGateway", "clearFlag", [](CommandContext& c) {
        c.store().players().ClearFlags(c.playerId(), c.Int("flag", 0));
        return Reply::Data();
    });
    gateway.Register("PlayerGateway", "getPasswordExist", [](CommandContext& c) {
        return Reply::Data(DataTable({{"exist", c.player().hasPassword}}));
    });
    gateway.Register("PlayerGateway", "unlockHeroSkills", UnlockHeroSkills);
    gateway.Register("PlayerGateway", "editPassword", EditPassword);
}

}  // namespace server
