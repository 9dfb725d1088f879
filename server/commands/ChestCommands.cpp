// The chest, pack, spell and league commands of the economy.

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "content/WireForm.h"
#include "core/Json.h"
#include "server/commands/CommandHelpers.h"
#include "server/commands/EconomyCommands.h"
#include "server/commands/PushedSections.h"
#include "server/storage/EconomyStore.h"
#include "server/storage/LobbyStore.h"

namespace server {

namespace {

using core::Value;

// Slots are numbered 1 to 4, and a slot below 1 means the chest is not on the map. The define
// "CHEST_NB_SLOT_MAX" can lower this limit but not raise it.
constexpr int32_t kMaxSlots = 4;

// The reference points into the content and must not outlive it. Callers test the value's kind
// before reading it, since a section may not be the table or list they expect.
const Value& Section(const StartupContent& content, const char* key) {
    return content.sections.AsTable()->Get(key);
}

// Falls back for anything but an Int32, so a number stored as text counts as absent.
int32_t IntIn(const Value& table, const char* key, int32_t fallback) {
    if (!table.IsTable()) {
        return fallback;
    }
    const Value& v = table.AsTable()->Get(key);
    return v.kind() == core::ValueKind::Int32 ? v.AsInt32() : fallback;
}

// A define is itself a table with its number under "value"; one that is no such table, or has no
// Int32 there, gives the fallback.
int32_t Define(const StartupContent& content, const char* key, int32_t fallback) {
    const Value& defines = Section(content, "gddefines");
    if (!defines.IsTable()) {
        return fallback;
    }
    return IntIn(defines.AsTable()->Get(key), "value", fallback);
}

// The entry of a list whose "type" is that type, or null.
Value ByType(const Value& list, int32_t type) {
    if (list.IsList()) {
        for (const Value& entry : *list.AsList()) {
            // An entry without a "type" reads as the lowest int32, so it is not taken for type 0.
            // The first match wins.
            if (IntIn(entry, "type", std::numeric_limits<int32_t>::min()) == type) {
                return entry;
            }
        }
    }
    return Value();
}

// Null when the section or the entry is missing; GrantChestContent turns that into a refusal.
Value ChestInfo(const StartupContent& content, int32_t type) {
    const Value& infos = Section(content, "chest_infos");
    return ByType(infos.IsTable() ? infos.AsTable()->Get("chest_infos_list") : Value(), type);
}

// A pack's type is also its chest type: OpenPack finds the price here and the content under the
// same number in "chest_infos".
Value ShopPack(const StartupContent& content, int32_t type) {
    const Value& shop = Section(content, "shop");
    return ByType(shop.IsTable() ? shop.AsTable()->Get("pack") : Value(), type);
}

struct Candidate {
    int32_t id = 0;
    bool hero = false;
    int32_t league = 0;  // the league that unlocks it (1 the top)
};

// The released cards a chest of this kind may give, in catalogue order: its pools' cards when
// it lists pools; for a hero chest the heroes unlocked in the player's league (its own and the
// lower ones, as the chest's pop-up lists them) that he lacks, or all of those once he owns
// them; else every card.
std::vector<Candidate> Candidates(CommandContext& c, const StartupContent& content,
                                  const Value& info) {
    std::vector<Candidate> all;
    // Heroes come before items, and this order feeds the seeded shuffle, so reordering the
    // catalogue changes what a given seed yields.
    for (const char* key : {"heroes", "items"}) {
        const Value& list = Section(content, key);
        if (!list.IsList()) {
            continue;
        }
        for (const Value& e : *list.AsList()) {
            const int32_t id = IntIn(e, "id", 0);
            // An entry without "released" counts as released; one without a positive id is
            // dropped.
            if (id > 0 && IntIn(e, "released", 1) != 0) {
                all.push_back({id, std::string(key) == "heroes", IntIn(e, "league_id", 0)});
            }
        }
    }
    const Value pools = info.AsTable()->Get("pools");
    if (pools.IsList()) {
        std::vector<Candidate> pooled;
        for (const Value& pool : *pools.AsList()) {
            const Value cards = pool.IsTable() ? pool.AsTable()->Get("cards") : Value();
            if (!cards.IsList()) {
                continue;
            }
            for (const Value& card : *cards.AsList()) {
                // Pool cards are matched against the released ones, so a pool cannot bring in an
                // unreleased or unknown id. A card named in two pools is kept twice, which raises
                // its odds.
                const auto it = std::find_if(all.begin(), all.end(), [&](const Candidate& k) {
                    return card.kind() == core::ValueKind::Int32 && k.id == card.AsInt32();
                });
                if (it != all.end()) {
                    pooled.push_back(*it);
                }
            }
        }
        // Returned even when empty: such a chest then gives gold and gems but no cards.
        return pooled;
    }
    // The value is a threshold here, not a roll: with 99 the chest draws from all cards, with 100
    // from heroes alone.
    if (IntIn(info, "probability_new_hero", 0) >= 100) {
        std::vector<Candidate> heroes;
        std::vector<Candidate> missing;
        const int32_t league = c.rules().LeagueOf(c.player().score);
        for (const Candidate& k : all) {
            // League 1 is the top, so a larger number is a lower league: in league 3, heroes of
            // leagues 3 and 4 qualify and one of league 2 does not.
            if (k.hero && k.league >= league) {
                heroes.push_back(k);
                if (!c.store().collection().Find(c.playerId(), k.id)) {
                    missing.push_back(k);
                }
            }
        }
        return missing.empty() ? heroes : missing;
    }
    return all;
}

// Decides what the chest holds, grants it, and returns the reveal in the client's form
// {"chest_type", "currency_reward": {"softCurrency", "hardCurrency"}, "entities": [[id, n]]}.
Value GrantChestContent(CommandContext& c, const StartupContent& content, int32_t chestType,
                        uint32_t seed) {
    const Value info = ChestInfo(content, chestType);
    // Refuse ends the command here; Candidates reads info as a table without testing it again.
    if (!info.IsTable()) {
        Refuse("Unknown chest type: " + std::to_string(chestType));
    }
    // All draws come from this one generator, the gold first and then the shuffle. The same seed
    // on the same content and collection gives the same chest, and swapping the draws would change
    // it.
    std::mt19937 random(seed);
    const int32_t goldMin = std::max(0, IntIn(info, "gold_min", 0));
    // The distribution needs a lower bound no greater than its upper one; a gold_min of 50 with a
    // gold_max of 20 becomes 50 to 50.
    const int32_t goldMax = std::max(goldMin, IntIn(info, "gold_max", goldMin));
    const int32_t gold = std::uniform_int_distribution<int32_t>(goldMin, goldMax)(random);
    const int32_t gems = std::max(0, IntIn(info, "hard_currency", 0));

    std::vector<Candidate> candidates = Candidates(c, content, info);
    const int32_t copies = std::clamp(IntIn(info, "card_number", 0), 0, 1000);
    auto entities = std::make_shared<core::List>();
    if (copies > 0 && !candidates.empty()) {
        std::shuffle(candidates.begin(), candidates.end(), random);
        // At most three different entries, and no more than there are copies, so each gets at
        // least one. The test above keeps kinds from being 0, which would divide by zero below.
        const int32_t kinds = std::min<int32_t>({3, copies, int32_t(candidates.size())});
        for (int32_t k = 0; k < kinds; ++k) {
            // The remainder goes to the first ones: 11 copies over 3 kinds give 4, 4 and 3.
            const int32_t n = copies / kinds + (k < copies % kinds ? 1 : 0);
            c.store().collection().Grant(c.playerId(), candidates[size_t(k)].id, n);
            entities->Add(ListOf({candidates[size_t(k)].id, n}));
        }
    }
    // Both amounts are zero or more here, so a failure is reported as a full wallet and not as a
    // lack of funds.
    if (!c.store().players().ChangeCurrencies(c.playerId(), gold, gems)) {
        Refuse("The wallet is full");
    }
    return Value::Table(
        {{"chest_type", chestType},
         {"currency_reward", Value::Table({{"softCurrency", gold}, {"hardCurrency", gems}})},
         {"entities", Value(entities)}});
}

// Mixes the three numbers into one 32-bit seed, the same for the same input. The last one keeps
// the chest kinds apart: 0 for map chests, 1 for scheduled and 2 for destruction ones; bought
// packs pass the time there.
uint32_t Seed(int32_t player, int32_t a, int32_t b) {
    std::seed_seq seq{uint32_t(player), uint32_t(a), uint32_t(b)};
    uint32_t out = 0;
    seq.generate(&out, &out + 1);
    return out;
}

// Grants the content once per key; a key already opened replays its reveal and grants nothing.
Value OpenOnce(CommandContext& c, const StartupContent& content, const std::string& key,
               int32_t chestType, uint32_t seed) {
    EconomyStore store(c.store().database());
    if (const auto earlier = store.Opening(c.playerId(), key)) {
        return content::ToWire(core::ParseJson(*earlier));
    }
    // The opening is recorded after the grant, so a refused grant leaves the key unused and the
    // chest can be tried again.
    Value reward = GrantChestContent(c, content, chestType, seed);
    // The whole reveal is stored, not the seed, so a replay shows the same gold, gems and cards
    // even if the content has changed since.
    store.RecordOpening(c.playerId(), key, core::ToJson(reward), c.now());
    return reward;
}

// Shared end of the openings. The chest list is built as it is attached, so callers must have
// removed the chest before calling. Without data the reply holds "success" alone; a table passed
// in is changed in place.
Reply Opened(CommandContext& c, const Value& reward, core::TablePtr data = nullptr) {
    // No "player" section: the opening pop-up credits the revealed gold and gems to the
    // client's wallet step by step; a wallet already set to the server's figure would count
    // them twice. The next "player" section of any reply carries the stored figure.
    PushedSections push(c);
    push.OpenChestReward(reward);
    push.ChestList();
    if (!data) {
        data = DataTable({});
    }
    data->Set("success", true);
    return Reply::Plain(data);
}

// Seconds the chest's countdown still runs (0 once ready); the whole time before it started.
int32_t SecondsLeft(const ChestRecord& chest, int32_t now) {
    if (chest.startTime < 1) {
        return chest.openTime;
    }
    // Summed in 64 bits because start plus duration may pass the int32 range. With a start of 1000
    // and 600 seconds, 300 are left at 1300 and 0 from 1600 on; a clock set back cannot show more
    // than the 600.
    const int64_t left = int64_t{chest.startTime} + chest.openTime - now;
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, chest.openTime));
}

// The lookup is by player and id, so another player's chest is refused as unknown.
ChestRecord OwnedChest(CommandContext& c, int32_t id) {
    auto chest = EconomyStore(c.store().database()).FindChest(c.playerId(), id);
    if (!chest) {
        Refuse("Unknown chest: " + std::to_string(id));
    }
    return *chest;
}

// The earlier opening is looked up first because the chest is removed once opened: a resend would
// otherwise end in "Unknown chest" and not get its reveal again.
Reply OpenMapChest(CommandContext& c, const StartupContent& content, int32_t id) {
    const std::string key = "map:" + std::to_string(id);
    EconomyStore store(c.store().database());
    if (const auto earlier = store.Opening(c.playerId(), key)) {
        return Opened(c, content::ToWire(core::ParseJson(*earlier)));
    }
    const ChestRecord chest = OwnedChest(c, id);
    // The chest must sit in a slot, and one with an opening time must have been started and have
    // run out; an opening time of 0 needs no start.
    if (chest.slot < 1 ||
        (chest.openTime > 0 && (chest.startTime < 1 || SecondsLeft(chest, c.now()) > 0))) {
        Refuse("The chest is not ready");
    }
    // The seed rests on the player and the chest id, not on the time, so trying again at another
    // moment does not draw a new one.
    const Value reward = OpenOnce(c, content, key, chest.chestType, Seed(c.playerId(), id, 0));
    store.RemoveChest(c.playerId(), id);
    return Opened(c, reward);
}

Reply OpenPack(CommandContext& c, const StartupContent& content, int32_t type) {
    const Value pack = ShopPack(content, type);
    if (!pack.IsTable()) {
        Refuse("Unknown pack: " + std::to_string(type));
    }
    // A negative cost counts as 0; otherwise the negation below would credit the buyer.
    const int32_t cost = std::max(0, IntIn(pack, "cost", 0));
    const Value& currency = pack.AsTable()->Get("currency");
    // Anything but the text "soft", a missing currency included, is charged in gems.
    const bool soft = currency.IsText() && currency.AsText() == "soft";
    if (!c.store().players().ChangeCurrencies(c.playerId(), soft ? -cost : 0, soft ? 0 : -cost)) {
        Refuse(soft ? "Not enough gold" : "Not enough gems");
    }
    // A bought pack is a new chest each time: the client never resends the purchase.
    const Value reward = GrantChestContent(c, content, type, Seed(c.playerId(), type, c.now()));
    return Opened(c, reward);
}

// The lowest free slot, or 0 when all four are taken. Chests outside 1 to 4, such as those not yet
// placed, take up no slot.
int32_t FreeSlot(CommandContext& c) {
    std::vector<bool> used(kMaxSlots + 1, false);
    for (const ChestRecord& k : ProgressStore(c.store().database()).Chests(c.playerId())) {
        if (k.slot >= 1 && k.slot <= kMaxSlots) {
            used[size_t(k.slot)] = true;
        }
    }
    for (int32_t s = 1; s <= kMaxSlots; ++s) {
        if (!used[size_t(s)]) {
            return s;
        }
    }
    return 0;
}

// Puts a chest in a slot if it has none yet and starts its countdown, provided no other countdown
// is still running.
Reply ActiveChest(CommandContext& c, const StartupContent& content) {
    const ChestRecord chest = OwnedChest(c, c.Id("id"));
    if (chest.startTime >= 1) {  // a resend of a start that went through
        PushedSections(c).ChestList();
        return Reply::Plain(DataTable({{"success", true}}));
    }
    for (const ChestRecord& k : ProgressStore(c.store().database()).Chests(c.playerId())) {
        // A chest whose countdown has run out but which is still unopened does not block the start
        // of another.
        if (k.slot >= 1 && k.startTime >= 1 && SecondsLeft(k, c.now()) > 0) {
            Refuse("There already is a chest in progress");
        }
    }
    // A chest already placed keeps its slot, and the limit is not applied to it.
    int32_t slot = chest.slot;
    if (slot < 1) {
        const int32_t max =
            std::clamp(Define(content, "CHEST_NB_SLOT_MAX", kMaxSlots), 0, kMaxSlots);
        slot = FreeSlot(c);
        // FreeSlot gives the lowest free one, so a slot above the limit means that those within it
        // are taken: with a limit of 2 and slots 1 and 2 in use it returns 3, which is refused.
        if (slot == 0 || slot > max) {
            Refuse("There isn't slot available in map");
        }
    }
    EconomyStore(c.store().database()).StartChest(c.playerId(), chest.id, slot, c.now());
    // The list as it stands after the start (a section is built when it is attached).
    PushedSections(c).ChestList();
    return Reply::Plain(DataTable({{"success", true}}));
}

// Opens a chest at once for gems, priced by the seconds left; one not yet started costs its whole
// time. It shares the "map:" key with OpenMapChest, so a chest opened by one command is replayed,
// not granted again, by the other.
Reply UnlockChest(CommandContext& c, const StartupContent& content) {
    const int32_t id = c.Id("id");
    const std::string key = "map:" + std::to_string(id);
    EconomyStore store(c.store().database());
    if (const auto earlier = store.Opening(c.playerId(), key)) {
        return Opened(
            c, content::ToWire(core::ParseJson(*earlier)));  // paid already: nothing more to debit
    }
    const ChestRecord chest = OwnedChest(c, id);
    // The floor of 1 keeps the division below valid.
    const int32_t ratio = std::max(1, Define(content, "CHEST_UNLOCK_HARD_SECONDE_RATIO", 60));
    const int32_t left = SecondsLeft(chest, c.now());
    // Rounds up: at 60 seconds per gem, 61 seconds cost 2 gems, 60 cost 1, and a finished chest
    // costs none.
    const int32_t gems = left / ratio + (left % ratio != 0 ? 1 : 0);
    if (!c.store().players().ChangeCurrencies(c.playerId(), 0, -gems)) {
        Refuse("Not enough gems");
    }
    const Value reward = OpenOnce(c, content, key, chest.chestType, Seed(c.playerId(), id, 0));
    store.RemoveChest(c.playerId(), id);
    return Opened(c, reward);
}

// Callers that change one field write the whole record back, so they must start from a fresh read
// such as this one.
TimedChestsRecord Timed(Storage& storage, int32_t playerId, int32_t now) {
    return LobbyStore(storage.database()).TimedChests(playerId, now);
}

Reply OpenScheduledChest(CommandContext& c, const StartupContent& content) {
    // The define is in minutes: 240 gives 14400 seconds. It is capped before the multiplication so
    // that the product stays within half the int32 range, and the period is at least a minute.
    const int32_t reload =
        std::max(60, std::min(Define(content, "SCHEDULED_CHEST_RELOAD_TIME", 240),
                              std::numeric_limits<int32_t>::max() / 120) *
                         60);
    TimedChestsRecord timed = Timed(c.store(), c.playerId(), c.now());
    const int32_t waiting =
        economy::ScheduledChestsWaiting(timed.scheduledReference, reload, c.now());
    if (waiting == 0) {
        Refuse("The free chest is not available yet");
    }
    // Keyed by the reference time, which moves on with each opening, so the following chest gets a
    // key of its own.
    const std::string key = "scheduled:" + std::to_string(timed.scheduledReference);
    const Value reward = OpenOnce(c, content, key, Define(content, "SCHEDULED_CHEST_TYPE", 6),
                                  Seed(c.playerId(), timed.scheduledReference, 1));
    // One chest less; a full stack stops gathering, so the next one is a whole period away.
    timed.scheduledReference =
        waiting == 2 ? std::max(timed.scheduledReference + reload, c.now() - reload + 1)
                     : timed.scheduledReference + reload;
    EconomyStore(c.store().database()).SetTimedChests(c.playerId(), timed);
    // Built after the write, because the section reads the stored record again and must carry the
    // new reference time.
    core::TablePtr data =
        economy::ScheduledChestSection(c.store(), c.playerId(), c.now()).AsTable();
    return Opened(c, reward, data);
}

// Two gates guard this chest: the waiting time must be over and enough destructions must be
// counted. An opening resets both.
Reply OpenDestructionChest(CommandContext& c, const StartupContent& content) {
    TimedChestsRecord timed = Timed(c.store(), c.playerId(), c.now());
    if (c.now() < timed.destructionReference) {
        Refuse("The destruction chest is not available yet");
    }
    const int32_t required =
        std::max(1, Define(content, "DESTRUCTION_REQUIRED_DESTRUCTION_CHEST", 10));
    if (timed.destructionCount < required) {
        Refuse("Not enough destructions");
    }
    const std::string key = "destruction:" + std::to_string(timed.destructionReference);
    const Value reward = OpenOnce(c, content, key, Define(content, "DESTRUCTION_CHEST_TYPE", 7),
                                  Seed(c.playerId(), timed.destructionReference, 2));
    // Minutes become seconds, with the define held to 0 to 525600, a year of 365 days, so the
    // product fits an int32. The default of 60 gives 3600.
    const int32_t reload =
        std::clamp(Define(content, "DESTRUCTION_CHEST_RELOAD_TIME", 60), 0, 525600) * 60;
    // The count restarts at 0 and does not just drop by the required number: with 14 counted and
    // 10 required, the extra 4 are not carried over.
    timed.destructionCount = 0;
    timed.destructionReference = c.now() + reload;
    EconomyStore(c.store().database()).SetTimedChests(c.playerId(), timed);
    core::TablePtr data =
        economy::DestructionChestSection(c.store(), c.playerId(), c.now()).AsTable();
    return Opened(c, reward, data);
}

// The player-spell catalogue's price of a spell: the content's "cost", or none.
std::optional<int32_t> SpellCost(const StartupContent& content, int32_t id) {
    const Value& list = Section(content, "player_spells");
    if (list.IsList()) {
        for (const Value& e : *list.AsList()) {
            if (IntIn(e, "id", 0) == id) {
                const int32_t cost = IntIn(e, "cost", -1);
                // A cost of 0 is a valid price; a missing or negative one gives none, and then the
                // spell can be neither bought nor used.
                return cost >= 0 ? std::optional<int32_t>(cost) : std::nullopt;
            }
        }
    }
    return std::nullopt;
}

// Adds the counts to the player's stock row by row, then debits the total in gold once. The lists
// must have the same length, as counts is read by the index of ids.
Reply BuySpells(CommandContext& c, const StartupContent& content, const std::vector<int32_t>& ids,
                const std::vector<int32_t>& counts) {
    const int32_t max = std::max(0, Define(content, "MAX_COUNT_PER_SPELL", 10));
    EconomyStore store(c.store().database());
    int64_t price = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        // A row of 0 is passed over before the catalogue lookup, so even an unknown id is not
        // refused there.
        if (counts[i] == 0) {
            continue;
        }
        const auto cost = SpellCost(content, ids[i]);
        if (!cost) {
            Refuse("Unknown spell: " + std::to_string(ids[i]));
        }
        const int64_t held = int64_t{store.SpellCount(c.playerId(), ids[i])} + counts[i];
        if (held > max) {
            Refuse("Too many of spell " + std::to_string(ids[i]));
        }
        // Written inside the loop so that a spell listed twice is checked against its earlier row:
        // holding 6 with a limit of 10, two rows of 3 reach 9 and are then refused at 12.
        store.SetSpellCount(c.playerId(), ids[i], static_cast<int32_t>(held));
        price += int64_t{*cost} * counts[i];
    }
    // The range is tested first, since the cast would otherwise turn a larger total into a wrong
    // amount.
    if (price > std::numeric_limits<int32_t>::max() ||
        !c.store().players().ChangeCurrencies(c.playerId(), -static_cast<int32_t>(price), 0)) {
        Refuse("Not enough gold");
    }
    PushedSections(c).Player();
    return Reply::Plain(DataTable({{"success", true}}));
}

Reply PurchaseSpells(CommandContext& c, const StartupContent& content) {
    constexpr size_t kMaxSpells = 64;
    const std::vector<int32_t> ids = c.IntList("spells_id", kMaxSpells, 1);
    const std::vector<int32_t> counts = c.IntList("count_spells", kMaxSpells, 0);
    // BuySpells walks both lists by one index, so a shorter second list would be read past its
    // end.
    if (ids.size() != counts.size()) {
        throw CommandError("Bad argument \"count_spells\": one count per spell");
    }
    return BuySpells(c, content, ids, counts);
}

// One spell bought at a time, as the deck's spell button buys it.
Reply PurchaseSpell(CommandContext& c, const StartupContent& content) {
    return BuySpells(c, content, {c.Id("spell_id")}, {1});
}

// A spell of the player's stock spent in a match.
Reply UseSpell(CommandContext& c, const StartupContent& content) {
    const int32_t id = c.Id("spell_id");
    // The price lookup serves as the test that the spell exists; using it costs no gold.
    if (!SpellCost(content, id)) {
        Refuse("Unknown spell: " + std::to_string(id));
    }
    EconomyStore store(c.store().database());
    const int32_t held = store.SpellCount(c.playerId(), id);
    if (held <= 0) {
        Refuse("No spell " + std::to_string(id) + " left");
    }
    store.SetSpellCount(c.playerId(), id, held - 1);
    PushedSections(c).Player();
    return Reply::Plain(DataTable({{"success", true}}));
}

// The player's league and the master league (the top one) with the ranking: the best players,
// and those of the master league.
Reply LeagueRanking(CommandContext& c) {
    const int32_t league = c.rules().LeagueOf(c.player().score);
    // A league without a rule gives an empty name.
    const LeagueRule* standing = c.rules().League(league);
    const std::string name = standing ? standing->name : "";
    const int32_t master = c.rules().TopLeague();
    auto division = std::make_shared<core::List>();
    auto masters = std::make_shared<core::List>();
    int32_t rank = 0;
    // The rank is the place among these 200, so a row in the masters list keeps its overall rank,
    // and master players further down are not listed.
    for (const PlayerRecord& p : c.store().players().Top(200)) {
        ++rank;
        Value row = Value::Table({{"rank", rank},
                                  {"id", p.id},
                                  {"player_id", p.id},
                                  {"nickname", p.nickname},
                                  {"score", p.score}});
        // The player's team, when he has one: the top list offers to show it.
        if (const auto member = c.store().teams().MemberOfPlayer(p.id)) {
            // A membership whose team is not found leaves the row without the team fields.
            if (const auto team = c.store().teams().Find(member->teamId)) {
                row.AsTable()->Set(Value("teamID"), Value(team->id));
                row.AsTable()->Set(Value("teamName"), Value(team->name));
            }
        }
        // The master league lists only its own players: empty, the client says nobody is in it.
        if (c.rules().LeagueOf(p.score) == master) {
            masters->Add(row);
        }
        // The first 50 rows, whatever their league; the masters list has no such cap and may hold
        // up to 200.
        if (division->Count() < 50) {
            division->Add(row);
        }
    }
    return Reply::Plain(DataTable({{"success", true},
                                   {"ranking", ListOf({Value(division), Value(masters)})},
                                   {"league", league},
                                   {"idLeagueMaster", master},
                                   {"divisionName", name}}));
}

}  // namespace

namespace economy {

// The time enters the seed, so it is the reveal recorded under the key that makes a repeat give
// the same chest.
Value OpenChestOnce(CommandContext& c, const StartupContent& content, const std::string& key,
                    int32_t chestType) {
    return OpenOnce(c, content, key, chestType, Seed(c.playerId(), chestType, c.now()));
}

// referenceTime is when the first chest becomes available, and the stack holds two at most. With a
// reference of 1000 and a period of 600 the result is 0 at 999, 1 at 1000 and 2 from 1600 on. With
// a period of 0 or less, two wait as soon as the reference is reached.
int32_t ScheduledChestsWaiting(int32_t referenceTime, int32_t reloadSeconds, int32_t now) {
    if (now < referenceTime) {
        return 0;
    }
    if (reloadSeconds <= 0) {
        return 2;
    }
    return int64_t{now} - referenceTime >= reloadSeconds ? 2 : 1;
}

Value ScheduledChestSection(Storage& storage, int32_t playerId, int32_t now) {
    const TimedChestsRecord timed = Timed(storage, playerId, now);
    return Value::Table(
        {{"reference_available_time", timed.scheduledReference}, {"server_time", now}});
}

Value DestructionChestSection(Storage& storage, int32_t playerId, int32_t now) {
    const TimedChestsRecord timed = Timed(storage, playerId, now);
    return Value::Table({{"destruction_count", timed.destructionCount},
                         {"reference_available_time", timed.destructionReference},
                         {"server_time", now}});
}

// Destructions add up even while the chest's waiting time still runs. A negative count adds
// nothing, and the total, summed in 64 bits, stops at 1000000.
void AddDestructions(Storage& storage, int32_t playerId, int32_t count, int32_t now) {
    TimedChestsRecord timed = Timed(storage, playerId, now);
    timed.destructionCount = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{timed.destructionCount} + std::max(0, count), 0, 1000000));
    EconomyStore(storage.database()).SetTimedChests(playerId, timed);
}

}  // namespace economy

// The wrapped handlers share ownership of the content, so it lives as long as they do. With null
// content registration still works, and those commands refuse when called.
void RegisterEconomyCommands(Gateway& gateway, std::shared_ptr<const StartupContent> content) {
    const CommandSpec plain{ReplyForm::Plain, true};
    // Takes a plain function pointer, so a lambda handed to it must not capture anything.
    auto with = [content](Reply (*run)(CommandContext&, const StartupContent&)) {
        return [content, run](CommandContext& c) {
            if (!content) {
                Refuse("The server has no game content");
            }
            return run(c, *content);
        };
    };
    gateway.Register("ChestGateway", "openChest",
                     with([](CommandContext& c, const StartupContent& s) {
                         // An "id" means a chest of the map, even if a "type" is sent too; with
                         // neither, pack type 1 is bought.
                         return c.args().Contains("id") ? OpenMapChest(c, s, c.Id("id"))
                                                        : OpenPack(c, s, c.Int("type", 1));
                     }),
                     plain);
    gateway.Register("ChestGateway", "activeChest", with(ActiveChest), plain);
    gateway.Register("ChestGateway", "unlockChest", with(UnlockChest), plain);
    gateway.Register("ChestGateway", "openScheduledChest", with(OpenScheduledChest), plain);
    gateway.Register("ChestGateway", "openDestructionChest", with(OpenDestructionChest), plain);
    // Acknowledgements of what the client showed; the server's timers need nothing from them.
    for (const char* seen : {"setScheduledChestSeen", "setDestructionChestStarted"}) {
        gateway.Register(
            "ChestGateway", seen,
            [](CommandContext&) {
                return Reply::Plain(DataTable({{"success", true}}));
            },
            plain);
    }
    gateway.Register("PlayerGateway", "purchaseMultipleSpell", with(PurchaseSpells), plain);
    gateway.Register("PlayerGateway", "purchaseSpell", with(PurchaseSpell), plain);
    gateway.Register("PlayerGateway", "useSpell", with(UseSpell), plain);
    // Registered without the wrapper: the ranking reads no content and answers without it.
    gateway.Register("DataLoader", "getLeagueRanking", LeagueRanking, plain);
}

}  // namespace server
