/*
 * Builds the game's rules by laying parsed content over built-in defaults, then answers lookups on
 * them. FromContent copies Defaults and hands each content part to a loader, which checks the
 * values and either replaces the default or throws, so a half-filled object never reaches the
 * caller. The loaders share small readers that put the place of the fault into the message. Order
 * matters in one spot: heroes and items go in before the starter cards, which are checked against
 * them. The later queries search the stored lists and return pointers or references into the
 * object, so these last no longer than the entries they point to.
 */
#include "server/rules/GameRules.h"

#include <stdexcept>

#include "core/TextForm.h"

namespace server {

namespace {

// Builds the shape that SumRewards reads back, where a name other than "soft" counts as hard.
core::Value Currency(const char* name, int32_t coins) {
    return core::Value::Table({{"type", "currency"}, {"currency_name", name}, {"nb_coins", coins}});
}

core::Value Xp(int32_t xp) {
    return core::Value::Table({{"type", "xp"}, {"nb_xp", xp}});
}

// Integers of the content arrive as numbers of any kind or as their text.
int32_t ReadInt(const core::Value& v, const std::string& where) {
    // Whatever the conversions throw ends in the same std::runtime_error as a value of the wrong
    // kind. SumRewards depends on that type, as it is the one it catches.
    try {
        if (v.IsNumber()) {
            return v.ToInt32();
        }
        if (v.IsText()) {
            return core::ParseInt32(v.AsText());
        }
    } catch (const std::exception&) {
    }
    throw std::runtime_error("content: " + where + " is not a 32-bit integer");
}

// Only a missing key fails here; a value of the wrong kind is left to the reader that the caller
// wraps around this. The reference points into the table.
const core::Value& Need(const core::Table& t, const char* key, const std::string& where) {
    const core::Value* v = t.Find(key);
    if (!v) {
        throw std::runtime_error("content: " + where + " has no \"" + key + "\"");
    }
    return *v;
}

// The pointer is returned by reference out of v, so v has to outlive its use, also in a range-for
// over the list.
const core::ListPtr& NeedList(const core::Value& v, const std::string& where) {
    if (!v.IsList()) {
        throw std::runtime_error("content: " + where + " is not a list");
    }
    return v.AsList();
}

const core::TablePtr& NeedTable(const core::Value& v, const std::string& where) {
    if (!v.IsTable()) {
        throw std::runtime_error("content: " + where + " is not a table");
    }
    return v.AsTable();
}

// A catalogue file: a list of records, or a table of records by id.
std::vector<core::Value> Records(const core::Value& file, const std::string& where) {
    std::vector<core::Value> out;
    if (file.IsList()) {
        out = file.AsList()->Items();
    } else if (file.IsTable()) {
        out = file.AsTable()->Values();
    } else {
        throw std::runtime_error("content: " + where + " is neither a list nor a table");
    }
    return out;
}

void LoadEntities(GameRules& rules, const core::Value& file, bool hero, const std::string& name) {
    for (const core::Value& record : Records(file, name)) {
        const auto& t = *NeedTable(record, name + " record");
        EntityRule entity;
        entity.id = ReadInt(Need(t, "id", name + " record"), name + " id");
        entity.hero = hero;
        // A null rarity counts as absent and leaves 0, while one that is present but unreadable
        // throws.
        if (const core::Value* rarity = t.Find("rarity"); rarity && !rarity->IsNull()) {
            entity.rarity = ReadInt(*rarity, name + " rarity");
        }
        const std::string where = name + " " + std::to_string(entity.id);
        if (const core::Value* tiers = t.Find("tiers"); tiers && !tiers->IsNull()) {
            for (const core::Value& tv : *NeedList(*tiers, where + " tiers")) {
                const auto& tier = *NeedTable(tv, where + " tier");
                TierRule rule;
                rule.tier = ReadInt(Need(tier, "tier", where), where + " tier");
                rule.numberRequired =
                    ReadInt(Need(tier, "number_required", where), where + " number_required");
                rule.cost = tier.Contains("cost") ? ReadInt(tier.Get("cost"), where + " cost") : 0;
                // With two tiers stored the next must be number 3, so a list 1, 3 fails at its
                // second entry. This keeps tier n at index n - 1.
                if (rule.tier != static_cast<int32_t>(entity.tiers.size()) + 1) {
                    throw std::runtime_error("content: " + where + " tiers are not numbered 1..n");
                }
                entity.tiers.push_back(rule);
            }
        }
        // Missing and null both give 0, but a malformed value still throws from ReadInt.
        const auto optional = [&](const char* key) {
            const core::Value* v = t.Find(key);
            return v && !v->IsNull() ? ReadInt(*v, where + " " + key) : 0;
        };
        if (hero) {
            entity.spell1Unlock = optional("spell1_unlock_value");
            entity.spell2Unlock = optional("spell2_unlock_value");
            entity.spell2Id = optional("spell2_id");
        } else {
            entity.cost = optional("cost");
        }
        // Stored only once the whole record has been read.
        rules.SetEntity(std::move(entity));
    }
}

void LoadFarm(GameRules& rules, const core::Table& defines) {
    if (const core::Value* v = defines.Find("FARM_SPAWNABLES")) {
        // Collected apart and handed over whole, so the content's list replaces the default
        // monsters instead of adding to them; an empty list leaves none.
        std::vector<MonsterRule> monsters;
        for (const core::Value& mv : *NeedList(*v, "FARM_SPAWNABLES")) {
            const auto& m = *NeedTable(mv, "FARM_SPAWNABLES entry");
            MonsterRule rule;
            rule.id = ReadInt(Need(m, "id", "FARM_SPAWNABLES entry"), "FARM_SPAWNABLES id");
            const std::string where = "FARM_SPAWNABLES " + std::to_string(rule.id);
            rule.life = ReadInt(Need(m, "life", where), where + " life");
            rule.respawnSeconds =
                ReadInt(Need(m, "max_spawn_time", where), where + " max_spawn_time");
            // A monster needs at least one tap to kill; a respawn time of 0 is accepted.
            if (rule.life < 1 || rule.respawnSeconds < 0) {
                throw std::runtime_error("content: " + where +
                                         " has a life below 1 or a negative time");
            }
            // Rewards are optional and their entries are not checked here. SumRewards later counts
            // anything that is not a list as nothing.
            if (const core::Value* r = m.Find("rewards"); r && r->IsTable()) {
                rule.perHit = r->AsTable()->Get("per_hit");
                rule.whenDead = r->AsTable()->Get("when_dead");
            }
            monsters.push_back(std::move(rule));
        }
        rules.SetMonsters(std::move(monsters));
    }
    if (const core::Value* v = defines.Find("FARM_BUSH_LOOT_TIME_ON_GROUND")) {
        try {
            // The number goes through a double, so a fraction is cut off: 90.9 becomes 90.
            rules.bushLootSeconds = static_cast<int32_t>(
                v->IsNumber() ? v->ToDouble() : core::ParseDouble(v->IsText() ? v->AsText() : ""));
        } catch (const std::exception&) {
            throw std::runtime_error("content: FARM_BUSH_LOOT_TIME_ON_GROUND is not a number");
        }
    }
}

void LoadRoles(GameRules& rules, const core::Value& file) {
    // {"roles": [{"properties": {"id", "slug", "power"}}]} as the start-up section carries it, or
    // the bare list.
    const core::Value list = file.IsTable() ? file.AsTable()->Get("roles") : file;
    std::vector<TeamRole> roles;
    // The loop walks a reference taken from the local copy, which therefore has to stay a named
    // variable.
    for (const core::Value& rv : *NeedList(list, "team_roles")) {
        const auto& entry = *NeedTable(rv, "team_roles entry");
        // An entry may hold its fields under "properties" or directly; both forms are read alike
        // from here on.
        const auto& p = entry.Contains("properties")
                            ? *NeedTable(entry.Get("properties"), "team_roles properties")
                            : entry;
        TeamRole role;
        role.id = ReadInt(Need(p, "id", "team_roles entry"), "team_roles id");
        // The slug has to be present, but one that is not text becomes empty instead of being
        // refused.
        role.slug = Need(p, "slug", "team_roles entry").IsText() ? p.Get("slug").AsText() : "";
        role.power = ReadInt(Need(p, "power", "team_roles entry"), "team_roles power");
        roles.push_back(std::move(role));
    }
    // Caught here so that the error names the content; SetRoles would throw std::invalid_argument
    // instead.
    if (roles.empty()) {
        throw std::runtime_error("content: team_roles is empty");
    }
    rules.SetRoles(std::move(roles));
}

void LoadStarter(GameRules& rules, const core::Value& file) {
    const auto& t = *NeedTable(file, "starter");
    if (t.Contains("soft_currency")) {
        rules.startSoftCurrency = ReadInt(t.Get("soft_currency"), "starter soft_currency");
    }
    if (t.Contains("hard_currency")) {
        rules.startHardCurrency = ReadInt(t.Get("hard_currency"), "starter hard_currency");
    }
    // Tested after both reads, so it holds for whichever of the two the content changed.
    if (rules.startSoftCurrency < 0 || rules.startHardCurrency < 0) {
        throw std::runtime_error("content: starter currencies must not be negative");
    }
    if (const core::Value* cards = t.Find("collection")) {
        for (const core::Value& cv : *NeedList(*cards, "starter collection")) {
            const auto& card = *NeedTable(cv, "starter collection entry");
            GameRules::StarterCard starterCard;
            starterCard.entityId =
                ReadInt(Need(card, "id_entity", "starter collection entry"), "starter id_entity");
            starterCard.quantity =
                ReadInt(Need(card, "quantity", "starter collection entry"), "starter quantity");
            // The lookup needs the catalogues loaded first: with neither heroes nor items in
            // place, each starter card would be refused. A quantity of 0 is accepted.
            if (!rules.Entity(starterCard.entityId) || starterCard.quantity < 0) {
                throw std::runtime_error("content: starter card " +
                                         std::to_string(starterCard.entityId) +
                                         " is not in the catalogues or has a negative quantity");
            }
            rules.starterCards.push_back(starterCard);
        }
    }
}

// The team, social, nickname, tutorial and currency figures of the defines.
void LoadDefines(GameRules& rules, const core::Table& table) {
    if (const core::Value* max = table.Find("TEAM_MAX_MEMBERS_COUNT")) {
        rules.teamMaxMembers = ReadInt(*max, "TEAM_MAX_MEMBERS_COUNT");
    }
    if (const core::Value* reward = table.Find("REWARD_FIRST_CLAN")) {
        const core::List& entries = *NeedList(*reward, "REWARD_FIRST_CLAN");
        // Only the first entry is used, and an empty list keeps the default reward.
        if (!entries.Empty()) {
            const auto& first = *NeedTable(entries[0], "REWARD_FIRST_CLAN entry");
            rules.firstTeamGems = ReadInt(Need(first, "nb_coins", "REWARD_FIRST_CLAN entry"),
                                          "REWARD_FIRST_CLAN nb_coins");
            if (rules.firstTeamGems < 0) {
                throw std::runtime_error("content: REWARD_FIRST_CLAN pays a negative amount");
            }
        }
    }
    // Overwrites the target only when the key exists, so a missing define keeps the default
    // already stored there.
    const auto define = [&table](const char* key, int32_t& into) {
        if (const core::Value* v = table.Find(key)) {
            into = ReadInt(*v, key);
        }
    };
    // The same table lists the client's cards that may be asked for: one source for both.
    if (const core::Value* asked = table.Find("NB_ENTITY_PER_REQUEST")) {
        // The content's table replaces the defaults rather than merging with them: {"1": 20}
        // leaves rarities 2 to 4 without an amount, so they can no longer be asked for.
        rules.social.amountByRarity.clear();
        for (const auto& [rarity, amount] : *NeedTable(*asked, "NB_ENTITY_PER_REQUEST")) {
            int32_t rarityNumber = 0;
            // The keys arrive as text, such as "2", and become the integer keys of the map.
            if (!rarity.IsText() || !core::TryParseInt32(rarity.AsText(), rarityNumber)) {
                throw std::runtime_error("content: NB_ENTITY_PER_REQUEST keys are rarities");
            }
            const int32_t copies = ReadInt(amount, "NB_ENTITY_PER_REQUEST");
            if (copies < 1) {
                throw std::runtime_error(
                    "content: NB_ENTITY_PER_REQUEST asks for fewer than one copy");
            }
            rules.social.amountByRarity[rarityNumber] = copies;
        }
    }
    define("NB_MAX_DONATION_PER_REQUEST_ENTITY", rules.social.maxDonationPerRequest);
    define("TIME_BETWEEN_ENTITY_REQUESTS", rules.social.minutesBetweenRequests);
    define("TEAMCHAT_NB_MESSAGES", rules.social.chatMessages);
    define("CHANGE_PSEUDO_COST", rules.nicknameCost);
    if (rules.nicknameCost < 0) {
        throw std::runtime_error("content: CHANGE_PSEUDO_COST is negative");
    }
    if (const core::Value* currency = table.Find("CHANGE_PSEUDO_COST_CURRENCY_TYPE")) {
        // Once the key is present, any value but the text "soft" selects gems.
        rules.nicknameCostSoft = currency->IsText() && currency->AsText() == "soft";
    }
    if (const core::Value* skipable = table.Find("TUTORIAL_SKIPABLE")) {
        // Numbers and text are refused here, not converted to a truth value.
        if (!skipable->IsBool()) {
            throw std::runtime_error("content: TUTORIAL_SKIPABLE is not a boolean");
        }
        rules.tutorialSkipable = skipable->AsBool();
    }
    if (const core::Value* chests = table.Find("TUTORIAL_CHEST_REWARDS")) {
        for (const auto& [step, type] : *NeedTable(*chests, "TUTORIAL_CHEST_REWARDS")) {
            int32_t stepNumber = 0;
            if (!step.IsText() || !core::TryParseInt32(step.AsText(), stepNumber) ||
                stepNumber < 1) {
                throw std::runtime_error(
                    "content: TUTORIAL_CHEST_REWARDS keys are step numbers from 1");
            }
            rules.tutorialChestRewards[stepNumber] = ReadInt(type, "TUTORIAL_CHEST_REWARDS");
        }
    }
    if (const core::Value* ratio = table.Find("_RATIO_SOFT_TO_HARD")) {
        // Written as !(x > 0) because NaN fails every comparison: this form rejects it, while x <=
        // 0 would let it through.
        if (!ratio->IsNumber() || !(ratio->ToDouble() > 0) || ratio->ToDouble() > 1000) {
            throw std::runtime_error("content: _RATIO_SOFT_TO_HARD is not a number in (0, 1000]");
        }
        rules.softToHardRatio = static_cast<float>(ratio->ToDouble());
    }
}

void LoadLeagues(GameRules& rules, const core::Value& leagues) {
    // Entries are appended in file order, which need not follow id or entry score: LeagueOf and
    // TopLeague compare the whole list.
    for (const core::Value& entry : *NeedList(leagues, "leagues")) {
        const auto& t = *NeedTable(entry, "league");
        LeagueRule league;
        league.id = ReadInt(Need(t, "id", "league"), "league id");
        league.eloIn = ReadInt(Need(t, "elo_in", "league"), "league elo_in");
        // The name is optional, and one that is not text is stored empty.
        const core::Value& name = t.Get("name");
        league.name = name.IsText() ? name.AsText() : "";
        if (const core::Value& rewards = t.Get("rewards"); rewards.IsTable()) {
            league.rewards = rewards;
        }
        rules.leagues.push_back(std::move(league));
    }
}

}  // namespace

GameRules GameRules::Defaults() {
    GameRules rules;
    // The braces follow the field order of MonsterRule: id, life, respawn seconds, reward per hit,
    // reward for the kill. Reordering the struct's fields would change the meaning of these rows.
    rules.monsters_ = {
        {1, 3, 60, core::Value::List({Currency("soft", 1)}),
         core::Value::List({Currency("soft", 10), Xp(5)})},
        {2, 5, 300, core::Value::List({Currency("soft", 2)}),
         core::Value::List({Currency("soft", 25), Xp(10)})},
        {3, 8, 900, core::Value::List({Currency("soft", 3)}),
         core::Value::List({Currency("hard", 1), Xp(20)})},
    };
    // FromContent has no loader for bushes, so these stay in force until SetBushes is called. The
    // columns are id, reload seconds and rewards.
    rules.bushes_ = {
        {1, 600, core::Value::List({Currency("soft", 5)})},
        {2, 600, core::Value::List({Currency("soft", 5)})},
        {3, 1800, core::Value::List({Currency("soft", 15), Xp(5)})},
        {4, 3600, core::Value::List({Currency("hard", 1)})},
    };
    // The powers fit the limits in TeamPowers: 127 lies above 126 and may lead, 64 just reaches
    // the invite limit, and 20 and 10 open neither.
    rules.roles_ = {{1, "leader", 127}, {2, "co_leader", 64}, {3, "elder", 20}, {4, "member", 10}};
    return rules;
}

GameRules GameRules::FromContent(const core::Table& content) {
    GameRules rules = Defaults();
    if (const core::Value* heroes = content.Find("heroes")) {
        LoadEntities(rules, *heroes, true, "heroes");
    }
    if (const core::Value* items = content.Find("items")) {
        LoadEntities(rules, *items, false, "items");
    }
    if (const core::Value* defines = content.Find("defines")) {
        const auto& table = *NeedTable(*defines, "defines");
        LoadFarm(rules, table);
        LoadDefines(rules, table);
    }
    // A shop that is not a table is passed over, but a "soft" entry in it that is neither null nor
    // a list throws.
    if (const core::Value* shop = content.Find("shop"); shop && shop->IsTable()) {
        if (const core::Value* soft = shop->AsTable()->Find("soft"); soft && !soft->IsNull()) {
            for (const core::Value& entry : *NeedList(*soft, "shop soft")) {
                const auto& offer = *NeedTable(entry, "shop soft entry");
                rules.goldOffers.push_back(
                    GoldOffer{ReadInt(Need(offer, "soft", "shop soft entry"), "shop soft"),
                              ReadInt(Need(offer, "hard", "shop soft entry"), "shop hard")});
            }
        }
    }
    if (const core::Value* roles = content.Find("team_roles")) {
        LoadRoles(rules, *roles);
    }
    if (const core::Value* starter = content.Find("starter")) {
        LoadStarter(rules, *starter);
    }
    // Null means no ladder here, whereas a null team_roles or starter makes its loader throw.
    if (const core::Value* leagues = content.Find("leagues"); leagues && !leagues->IsNull()) {
        LoadLeagues(rules, *leagues);
    }
    return rules;
}

// Heroes and items share one set of ids, and the last one stored wins: an item with a hero's id
// would replace the hero.
void GameRules::SetEntity(EntityRule entity) {
    const int32_t id = entity.id;
    entities_[id] = std::move(entity);
}

// Null for an unknown id. Map nodes do not move, so the pointer survives the insertion of other
// entities.
const EntityRule* GameRules::Entity(int32_t id) const {
    auto it = entities_.find(id);
    return it == entities_.end() ? nullptr : &it->second;
}

// The first match wins if ids repeat. SetMonsters replaces the storage, so pointers taken before
// it must not be used afterwards.
const MonsterRule* GameRules::Monster(int32_t id) const {
    for (const MonsterRule& m : monsters_) {
        if (m.id == id) {
            return &m;
        }
    }
    return nullptr;
}

const BushRule* GameRules::Bush(int32_t id) const {
    for (const BushRule& b : bushes_) {
        if (b.id == id) {
            return &b;
        }
    }
    return nullptr;
}

void GameRules::SetRoles(std::vector<TeamRole> roles) {
    // Keeps the list from becoming empty, which Strongest and Weakest rely on when they start from
    // its front.
    if (roles.empty()) {
        throw std::invalid_argument("GameRules: a team needs at least one role");
    }
    roles_ = std::move(roles);
}

const TeamRole* GameRules::Role(int32_t id) const {
    for (const TeamRole& r : roles_) {
        if (r.id == id) {
            return &r;
        }
    }
    return nullptr;
}

// Requires at least one role. The strict comparison keeps the earlier role when two have the same
// power.
const TeamRole& GameRules::Strongest() const {
    const TeamRole* best = &roles_.front();
    for (const TeamRole& r : roles_) {
        if (r.power > best->power) {
            best = &r;
        }
    }
    return *best;
}

// Mirrors Strongest: the earlier role wins a tie here too, and the list must not be empty.
const TeamRole& GameRules::Weakest() const {
    const TeamRole* low = &roles_.front();
    for (const TeamRole& r : roles_) {
        if (r.power < low->power) {
            low = &r;
        }
    }
    return *low;
}

// Takes the weakest of the roles stronger than the given one. With the defaults, elder (20) sees
// 64 and 127 and gets co_leader. Roles of equal power are passed over; the strongest role and an
// unknown id give null.
const TeamRole* GameRules::Promotion(int32_t roleId) const {
    const TeamRole* from = Role(roleId);
    if (!from) {
        return nullptr;
    }
    const TeamRole* best = nullptr;
    for (const TeamRole& r : roles_) {
        if (r.power > from->power && (!best || r.power < best->power)) {
            best = &r;
        }
    }
    return best;
}

// The strongest of the weaker roles: leader (127) drops to co_leader (64), and member, with
// nothing below 10, gives null.
const TeamRole* GameRules::Demotion(int32_t roleId) const {
    const TeamRole* from = Role(roleId);
    if (!from) {
        return nullptr;
    }
    const TeamRole* best = nullptr;
    for (const TeamRole& r : roles_) {
        if (r.power < from->power && (!best || r.power > best->power)) {
            best = &r;
        }
    }
    return best;
}

// For entry scores 0, 1000 and 2000, a score of 1500 reaches the first two and gets the league of
// 1000, in whatever order they are listed. The id comparison settles equal entry scores, so the
// answer does not depend on file order.
int32_t GameRules::LeagueOf(int32_t score) const {
    const LeagueRule* best = nullptr;
    for (const LeagueRule& league : leagues) {
        if (score >= league.eloIn && (!best || league.eloIn > best->eloIn ||
                                      (league.eloIn == best->eloIn && league.id < best->id))) {
            best = &league;
        }
    }
    return best ? best->id : 0;
}

const LeagueRule* GameRules::League(int32_t id) const {
    for (const LeagueRule& league : leagues) {
        if (league.id == id) {
            return &league;
        }
    }
    return nullptr;
}

int32_t GameRules::TopLeague() const {
    // 0 doubles as "nothing found yet", so the ladder's ids are expected to be positive.
    int32_t top = 0;
    for (const LeagueRule& league : leagues) {
        if (top == 0 || league.id < top) {
            top = league.id;
        }
    }
    return top;
}

LevelInfo GameRules::Level(int32_t xp) const {
    // Level n starts at 50 * n * (n - 1) experience.
    LevelInfo info;
    auto start = [](int64_t n) { return 50 * n * (n - 1); };
    int64_t level = 1;
    // For 350 experience, levels 2, 3 and 4 start at 100, 300 and 600, so the result is level 3
    // with bounds 300 and 600. The level stops at 100, whose upper bound stays 505000 however much
    // experience there is; this also keeps the casts below within 32 bits. Negative experience
    // gives level 1.
    while (level < 100 && start(level + 1) <= xp) {
        ++level;
    }
    info.level = static_cast<int32_t>(level);
    info.previousXp = static_cast<int32_t>(start(level));
    info.nextXp = static_cast<int32_t>(start(level + 1));
    return info;
}

// Anything but a list sums to zero, which covers monsters without rewards. Entries that are not
// tables, or whose type is unknown or not text, are skipped.
RewardTotals GameRules::SumRewards(const core::Value& entries) {
    RewardTotals totals;
    if (!entries.IsList()) {
        return totals;
    }
    for (const core::Value& e : *entries.AsList()) {
        if (!e.IsTable()) {
            continue;
        }
        const core::Table& t = *e.AsTable();
        const core::Value& type = t.Get("type");
        if (!type.IsText()) {
            continue;
        }
        // The try encloses a single entry, so a bad one does not cost the player the others.
        // ReadInt throws before the addition, which leaves the totals as they were.
        try {
            if (type.AsText() == "currency") {
                const int32_t coins = ReadInt(t.Get("nb_coins"), "reward nb_coins");
                // Only the exact name "soft" adds gold; a missing or different name adds to hard.
                const core::Value& name = t.Get("currency_name");
                (name.IsText() && name.AsText() == "soft" ? totals.soft : totals.hard) += coins;
            } else if (type.AsText() == "xp") {
                totals.xp += ReadInt(t.Get("nb_xp"), "reward nb_xp");
            }
        } catch (const std::runtime_error&) {
            // A malformed entry pays nothing; content validation catches it at start.
        }
    }
    return totals;
}

}  // namespace server
