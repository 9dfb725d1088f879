#include "match/modes/LocalMatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "content/GameContent.h"
#include "content/StartupSections.h"

#include "core/Log.h"
#include "core/Random.h"
#include "core/TextForm.h"
#include "core/Value.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/GDDefines.h"
#include "data/PlayerEntityDeck.h"
#include "data/SpellsDatas.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/scene/Assets.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/CoreScript.h"
#include "match/arena/MapEventDefines.h"
#include "match/arena/TowerScript.h"
#include "match/computer/PlayerAI.h"
#include "match/control/PlayerControl.h"
#include "match/control/ScriptedInput.h"
#include "match/control/SpwanScript.h"
#include "match/control/hud/ItemInfo_Manager.h"
#include "match/control/hud/MenuItem_LevelUp.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/slots/ItemShop.h"
#include "match/items/slots/Player_Items.h"
#include "match/modes/MatchDigest.h"
#include "match/replays/LocalReplayRecorder.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/GameLocal.h"
#include "match/session/MatchDefines.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/spells/support/SpellDefaultDefines.h"
#include "match/sync/Network_Synchronizator.h"

namespace LocalMatch {

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;

struct Default {
    const char* key;
    const char* type;
    const char* value;
};

// The values the test arena is tuned for; a server's defines take precedence.
constexpr Default kDefaults[] = {
    {"TIMER_PER_TURN", GDDefines::DEFINE_TYPE_FLOAT, "30"},
    {"MOVE_MAX_AMPLITUDE", GDDefines::DEFINE_TYPE_FLOAT, "300"},
    {"HERO_MIN_VELOCITY", GDDefines::DEFINE_TYPE_FLOAT, "100"},
    {"NUMBER_MOVABLE_HEROES_PER_ROUND", GDDefines::DEFINE_TYPE_INTEGER, "4"},
    {"TELEPORT_SPEED_BONUS", GDDefines::DEFINE_TYPE_FLOAT, "2"},
    {"HERO_BACK_TIMER", GDDefines::DEFINE_TYPE_FLOAT, "2"},
    {"LOADING_SCREEN_TIME", GDDefines::DEFINE_TYPE_INTEGER, "1"},
    {"GAME_SWAP_WAIT_TIME", GDDefines::DEFINE_TYPE_INTEGER, "5"},
    {"NB_GOLD_START_GAME", GDDefines::DEFINE_TYPE_INTEGER, "10"},
    {"BUSH_LOOT_TIMER_VALUE", GDDefines::DEFINE_TYPE_INTEGER, "5"},
    {"NB_FIOLES_PER_TIME_BLOCK", GDDefines::DEFINE_TYPE_INTEGER, "1"},
    {"POOL_PREFAB_MAX_OBJECTS", GDDefines::DEFINE_TYPE_INTEGER, "200"},
    {"POOL_PREFAB_MAX_OBJECTS_ANDROID", GDDefines::DEFINE_TYPE_INTEGER, "120"},
    {"POOL_PARTICLES_MAX_OBJECTS", GDDefines::DEFINE_TYPE_INTEGER, "64"},
    {"POOL_PARTICLES_MAX_OBJECTS_ANDROID", GDDefines::DEFINE_TYPE_INTEGER, "64"},
    {"VELOCITY_LOST_REGAIN_BOUNCE_1", GDDefines::DEFINE_TYPE_FLOAT, "0.3"},
    {"VELOCITY_LOST_REGAIN_BOUNCE_2", GDDefines::DEFINE_TYPE_FLOAT, "0.6"},
    {"VELOCITY_LOST_REGAIN_BOUNCE_3", GDDefines::DEFINE_TYPE_FLOAT, "0.9"},
    {"BOOTS_LOST_REGAIN_BOUNCE_1", GDDefines::DEFINE_TYPE_FLOAT, "0.5"},
    {"BOOTS_LOST_REGAIN_BOUNCE_2", GDDefines::DEFINE_TYPE_FLOAT, "0.75"},
    {"BOOTS_LOST_REGAIN_BOUNCE_3", GDDefines::DEFINE_TYPE_FLOAT, "1"},
    {"JUNGLE_DOT_TICKS_NUMBER", GDDefines::DEFINE_TYPE_INTEGER, "3"},
    {"WARHORN_DEBUFF_ATTACK", GDDefines::DEFINE_TYPE_FLOAT, "0.2"},
    // Lives of four strikes or so of the catalogue (its impact forces run from 100 to 500), so
    // that a core can fall within the round limit.
    {"HEALTH_TOWER", GDDefines::DEFINE_TYPE_INTEGER, "400"},
    {"HEALTH_PORTAL", GDDefines::DEFINE_TYPE_INTEGER, "300"},
    {"HEALTH_CORE", GDDefines::DEFINE_TYPE_INTEGER, "400"},
    // The tap circle: shown without slowing the game, since the scripted sides do not tap it.
    {"SPELL_QTE_TIMESCALE", GDDefines::DEFINE_TYPE_FLOAT, "1"},
    {"QTE_SPELL_MINIMAL_TIME", GDDefines::DEFINE_TYPE_FLOAT, "0.3"},
    {"QTE_SPELL_FADEOUT_TIME", GDDefines::DEFINE_TYPE_FLOAT, "0.5"},
    {"QTE_SIZE", GDDefines::DEFINE_TYPE_INTEGER, "150"},
    // The zone and mark spells (heals and damage on the scale of the lives above).
    {"SPELL_HEALING_SPOT_DURATION", GDDefines::DEFINE_TYPE_INTEGER, "2"},
    {"SPELL_HEALING_SPOT_SIZE", GDDefines::DEFINE_TYPE_INTEGER, "300"},
    {"SPELL_HEALING_SPOT_SPEED_BUFF", GDDefines::DEFINE_TYPE_FLOAT, "0.5"},
    {"SPELL_HEALING_SPOT_BASE_HEAL", GDDefines::DEFINE_TYPE_INTEGER, "20"},
    {"SPELL_HEALING_SPOT_RATIO_HEAL", GDDefines::DEFINE_TYPE_FLOAT, "0.05"},
    {"SPELL_TERRITORY_DURATION", GDDefines::DEFINE_TYPE_INTEGER, "2"},
    {"SPELL_TERRITORY_SIZE", GDDefines::DEFINE_TYPE_INTEGER, "300"},
    {"SPELL_TERRITORY_SPEED_BUFF", GDDefines::DEFINE_TYPE_FLOAT, "0.5"},
    {"SPELL_TERRITORY_BASE_HEAL", GDDefines::DEFINE_TYPE_INTEGER, "20"},
    {"SPELL_TERRITORY_RATIO_HEAL", GDDefines::DEFINE_TYPE_FLOAT, "0.05"},
    {"SPELL_POISON_DURATION", GDDefines::DEFINE_TYPE_INTEGER, "1"},
    {"SPELL_SEEDS_BASE_HEAL", GDDefines::DEFINE_TYPE_INTEGER, "15"},
    {"SPELL_SEEDS_RATIO_HEAL", GDDefines::DEFINE_TYPE_FLOAT, "0.03"},
    {"SPELL_SEEDS_BASE_ATTACK", GDDefines::DEFINE_TYPE_INTEGER, "1"},
    {"SPELL_SEEDS_RATIO_ATTACK", GDDefines::DEFINE_TYPE_FLOAT, "0.1"},
    {"SPELL_SEED_SPEED_MULTIPLIER", GDDefines::DEFINE_TYPE_FLOAT, "0.5"},
    {"SPELL_SEEDS_DURATION", GDDefines::DEFINE_TYPE_INTEGER, "3"},
    {"SPELL_CLIMBER_MARKER_DURATION", GDDefines::DEFINE_TYPE_INTEGER, "3"},
    {"SPELL_CLIMBER_DURATION", GDDefines::DEFINE_TYPE_INTEGER, "2"},
    {"SPELL_CLIMBER_SLOWDOWN", GDDefines::DEFINE_TYPE_FLOAT, "0.5"},
    {"SPELL_CLIMBER_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "10"},
    {"SPELL_CLIMBER_RATIO_DAMAGE", GDDefines::DEFINE_TYPE_FLOAT, "0.5"},
    {"SPELL_SPORE_DURATION", GDDefines::DEFINE_TYPE_INTEGER, "2"},
    {"SPELL_SPORE_VISION_REDUCTION", GDDefines::DEFINE_TYPE_FLOAT, "0.25"},
    {"SPELL_FLAG_ATTACK_REDUCTION", GDDefines::DEFINE_TYPE_FLOAT, "-0.25"},
    {"SPELL_FLAG_ATTACK_REDUCTION_RATIO", GDDefines::DEFINE_TYPE_FLOAT, "0.5"},
    {"TIME_IN_SUSPENSION_DURATION", GDDefines::DEFINE_TYPE_INTEGER, "2"},
    {"SPELL_BLACK_VENOM_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "10"},
    // The projectile and blast spells (the fireball's shots read the minigun's bullet keys).
    {"SPELL_EXPLOSION_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "10"},
    {"SPELL_EXPLOSION_RATIO_DAMAGE", GDDefines::DEFINE_TYPE_FLOAT, "0.1"},
    {"SPELL_EXPLOSION_BASE_BOUNCE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "2"},
    {"SPELL_EXPLOSION_RATIO_BOUNCE_DAMAGE", GDDefines::DEFINE_TYPE_FLOAT, "0.05"},
    {"SPELL_DISPERSION_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "8"},
    {"SPELL_DISPERSION_RATIO_DAMAGE", GDDefines::DEFINE_TYPE_FLOAT, "0.2"},
    {"SPELL_SHURIKEN_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "6"},
    {"SPELL_SHURIKEN_RATIO_DAMAGE", GDDefines::DEFINE_TYPE_FLOAT, "0.15"},
    {"SPELL_HARPOON_SIZE", GDDefines::DEFINE_TYPE_INTEGER, "300"},
    {"SPELL_HARPOON_ATTRACTION", GDDefines::DEFINE_TYPE_FLOAT, "600"},
    {"SPELL_HARPOON_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "10"},
    {"SPELL_HARPOON_RATIO_DAMAGE", GDDefines::DEFINE_TYPE_FLOAT, "0.25"},
    {"SPELL_SHIELD_PUSH_DEFENSE_PUSH", GDDefines::DEFINE_TYPE_INTEGER, "800"},
    {"SPELL_MINIGUN_RATIO", GDDefines::DEFINE_TYPE_FLOAT, "0.05"},
    {"SPELL_MINIGUN_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "2"},
    {"SPELL_MINIGUN_FREEZE_ON_ATTACK", GDDefines::DEFINE_TYPE_BOOL, "true"},
    {"SPELL_MINIGUN_NUMBER_OF_TURNS", GDDefines::DEFINE_TYPE_FLOAT, "2"},
    {"SPELL_MINIGUN_RAFALE_OF_SHOOTING_TIME", GDDefines::DEFINE_TYPE_FLOAT, "1"},
    {"SPELL_MINIGUN_RATE_OF_FIRE", GDDefines::DEFINE_TYPE_FLOAT, "0.1"},
    {"SPELL_MINIGUN_BULLET_COLLISION_MAX", GDDefines::DEFINE_TYPE_INTEGER, "2"},
    {"SPELL_MINIGUN_BULLET_LIFETIME", GDDefines::DEFINE_TYPE_FLOAT, "1.2"},
    {"SPELL_MINIGUN_BULLET_VELOCITY", GDDefines::DEFINE_TYPE_FLOAT, "1200"},
    {"SPELL_MINIGUN_BULLET_MASS", GDDefines::DEFINE_TYPE_FLOAT, "0.1"},
    {"SPELL_MINIGUN_BULLET_LINEAR_DRAG", GDDefines::DEFINE_TYPE_FLOAT, "0"},
    {"SPELL_MINIGUN_BULLET_ANGULAR_DRAG", GDDefines::DEFINE_TYPE_FLOAT, "0"},
};
// The computer player's power when no define gives one: strong enough to buy and to tap
// most quick-time events.
constexpr int32_t kComputerPower = 250;

// A deck card of a local match: the catalogue's card, played at its first tier as a new
// player's deck holds it.
using Card = std::shared_ptr<EntityItemDatas::ItemData>;
constexpr int32_t kCardTier = 1;
constexpr size_t kDeckSize = 4;

// The two sides' decks of this match (side 1 at 0), in deck slot order.
std::array<std::vector<Card>, 2> gDecks;
// The shipped starter deck's item cards, in slot order (what a new account plays).
std::vector<int32_t> gStarterDeck;

const std::vector<Card>& DeckOf(PLAYER_ID side) {
    return gDecks[side == PLAYER_ID::PLAYER_1 ? 0 : 1];
}

// Place `start` of a rotation through `count` entries, eight a match (four a side) from a
// place the seed gives, so that consecutive seeds walk the whole list.
size_t RotationStart(uint32_t seed, size_t count, bool side2) {
    return count == 0 ? 0 : (static_cast<size_t>(seed) * 8u + (side2 ? 4u : 0u)) % count;
}

// Both sides play the starter deck. Rotated decks take, for each of the shop's costs, one of
// the catalogue's released cards of that cost in turn (side 1 the even places of a seed, side
// 2 the odd ones), so that a deck fills the shop's four slots and three consecutive seeds
// field every power.
void ChooseDecks(const MatchEntry::HeadlessMatchOptions& options) {
    const auto catalogue = EntityItemDatas::instance().GetItems();
    for (std::vector<Card>& deck : gDecks) {
        deck.clear();
    }
    if (catalogue == nullptr) {
        return;
    }
    if (!options.rotateRosters) {
        for (std::vector<Card>& deck : gDecks) {
            for (int32_t id : gStarterDeck) {
                if (Card card = EntityItemDatas::instance().GetItem(id)) {
                    deck.push_back(std::move(card));
                }
            }
        }
        return;
    }
    std::map<int32_t, std::vector<Card>> byCost;
    for (const Card& card : *catalogue) {
        if (card && card->released != 0) {
            byCost[card->cost].push_back(card);
        }
    }
    for (size_t side = 0; side < gDecks.size(); ++side) {
        for (const auto& [cost, cards] : byCost) {
            if (gDecks[side].size() < kDeckSize) {
                const size_t place = (static_cast<size_t>(options.seed) * 2u + side) % cards.size();
                gDecks[side].push_back(cards[place]);
            }
        }
    }
}

// The match's copy of both decks; without an account's deck (no lobby before), side 1's deck
// gives the shop its four cost slots.
void FillDecks() {
    ItemInfo_Manager& cards = ItemInfo_Manager::instance();
    cards.Clear();
    for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        auto& deck = side == PLAYER_ID::PLAYER_1 ? cards.player1ItemsInfo : cards.player2ItemsInfo;
        for (const Card& card : DeckOf(side)) {
            ItemInfo_Manager::ItemInfo info;
            info.InitFromItemData(card, kCardTier);
            deck.emplace(static_cast<int32_t>(deck.size()), std::move(info));
        }
    }
    PlayerEntityDeck& account = PlayerEntityDeck::instance();
    const auto slots = account.GetItemSlots();
    const bool empty = std::all_of(slots.begin(), slots.end(), [](const auto& slot) {
        return slot->itemID == 0 && slot->cost_category == 0;
    });
    const std::vector<Card>& mine = DeckOf(PLAYER_ID::PLAYER_1);
    if (!empty || slots.size() < mine.size()) {
        return;
    }
    for (size_t i = 0; i < mine.size(); ++i) {
        slots[i]->itemID = mine[i]->id;
        slots[i]->cost_category = mine[i]->cost;
    }
}

// A side's deck powers as this match was given them, in deck slot order: a one-device match
// fills them from its own decks (FillDecks), a match server from the sides' accounts.
struct DeckPower {
    int32_t clientId = 0;
    int32_t cost = 0;
};
std::vector<DeckPower> MatchDeck(PLAYER_ID side) {
    const ItemInfo_Manager& cards = ItemInfo_Manager::instance();
    const auto& held =
        side == PLAYER_ID::PLAYER_1 ? cards.player1ItemsInfo : cards.player2ItemsInfo;
    std::vector<DeckPower> deck;
    for (const auto& [key, info] : held) {
        (void)key;
        deck.push_back({info.client_id, info.cost});
    }
    return deck;
}

// A side buys the power of its deck at `next` when it can pay for it (it becomes active at the
// side's next turn); true when it bought it.
bool BuyPower(PLAYER_ID side, size_t next) {
    GamePlayEntity_Manager* powers = GamePlayEntity_Manager::Get_Instance();
    Resources_Manager* resources = Resources_Manager::instance.get();
    const std::vector<DeckPower> deck = MatchDeck(side);
    if (powers == nullptr || resources == nullptr || next >= deck.size()) {
        return false;
    }
    const DeckPower& card = deck[next];
    if (card.cost > resources->GetResourceCounter(GameConstants::RESOURCE_GOLD) ||
        !powers->HasEntityAvailable_WithOwner(card.clientId, side)) {
        return false;
    }
    powers->ActivateEntity(side, card.clientId, false);
    resources->RemoveGold(card.cost);
    return true;
}

// The price of a side's next team level-up once it has bought `bought`: the shipped list's
// entry, its last from then on.
int32_t LevelUpPrice(size_t bought) {
    const std::vector<int32_t> prices = MenuItem_LevelUp::Prices();
    return prices.empty() ? 0 : prices[std::min(bought, prices.size() - 1)];
}

// A side's team level-up on one device is live while a price is shipped, the side can pay it,
// the match has begun, the team level counter has room and one of the side's heroes is below
// its tier (a death cost it levels).
bool LevelUpOpen(PLAYER_ID side, size_t bought) {
    PlayerControl* control = PlayerControl::Instance();
    const Round_Manager* rounds = Round_Manager::instance.get();
    const Resources_Manager* resources = Resources_Manager::instance.get();
    // The team level counter stops at 10 (on one device both sides share it).
    if (MenuItem_LevelUp::Prices().empty() || control == nullptr || rounds == nullptr ||
        resources == nullptr || rounds->roundCounter <= 0 || resources->currentLevel >= 10 ||
        resources->GetResourceCounter(GameConstants::RESOURCE_GOLD) < LevelUpPrice(bought)) {
        return false;
    }
    for (const auto& hero : control->heroesScriptList(side)) {
        if (hero && hero->level < hero->heroEntityTier) {
            return true;
        }
    }
    return false;
}

// The side on turn buys a team level-up and, buying at the start of its own turn, has it
// applied at once; true when it bought one.
bool BuyLevelUp(PLAYER_ID side, size_t& bought) {
    PlayerControl* control = PlayerControl::Instance();
    Resources_Manager* resources = Resources_Manager::instance.get();
    if (!LevelUpOpen(side, bought) || control->player_owner != side) {
        return false;
    }
    resources->RemoveGold(LevelUpPrice(bought));
    ++bought;
    control->ApplyLevelUp();
    return true;
}

// The deck's powers of the side on turn and its level-up, as its shop shows them (one device:
// the gold is the side on turn's, and the side buys at the start of its own turn, when bought
// level-ups are applied, so a level-up it buys applies at once).
class DeckShop : public PlayerAIShop {
public:
    explicit DeckShop(PLAYER_ID side) : side_(side) {}
    std::vector<Item> UsableItems() const override {
        std::vector<Item> items;
        const GamePlayEntity_Manager* powers = GamePlayEntity_Manager::Get_Instance();
        if (powers == nullptr) {
            return items;
        }
        for (const DeckPower& card : MatchDeck(side_)) {
            if (powers->HasEntityAvailable_WithOwner(card.clientId, side_) &&
                !powers->HasEntityActive_WithOwner(card.clientId, side_)) {
                items.push_back({card.clientId, card.cost});
            }
        }
        return items;
    }
    int32_t Gold() const override {
        const Resources_Manager* resources = Resources_Manager::instance.get();
        return resources != nullptr ? resources->GetResourceCounter(GameConstants::RESOURCE_GOLD)
                                    : 0;
    }
    bool LevelUpInteractable() const override { return LevelUpOpen(side_, bought_); }
    int32_t LevelUpCost() const override { return LevelUpPrice(bought_); }
    void PressLevelUp() override { BuyLevelUp(side_, bought_); }
    void PressItem(int32_t clientID) override {
        const std::vector<DeckPower> deck = MatchDeck(side_);
        for (size_t i = 0; i < deck.size(); ++i) {
            if (deck[i].clientId == clientID) {
                BuyPower(side_, i);
            }
        }
    }

private:
    PLAYER_ID side_;
    size_t bought_ = 0;
};

// The computer players of a local match: one per side it plays, created with the match scene,
// told of each of their side's turns once the turn has begun, and buying at that turn's start.
class ComputerSides {
public:
    explicit ComputerSides(const MatchEntry::HeadlessMatchOptions& options) : seed_(options.seed) {
        if (options.computerPlayer1) {
            sides_.push_back({PLAYER_ID::PLAYER_1, DeckShop(PLAYER_ID::PLAYER_1), {}, -1});
        }
        if (options.computerPlayer2) {
            sides_.push_back({PLAYER_ID::PLAYER_2, DeckShop(PLAYER_ID::PLAYER_2), {}, -1});
        }
    }
    void Leave(Driver& driver) const {
        for (const Side& side : sides_) {
            driver.LeaveSide(side.id);
        }
    }
    void Step() {
        Round_Manager* rounds = Round_Manager::instance.get();
        PlayerControl* control = PlayerControl::Instance();
        if (sides_.empty() || rounds == nullptr || control == nullptr ||
            Base_Manager::IsGameEnded()) {
            return;
        }
        if (!rounds->isStarted || !rounds->isPlaying || control->isBeginningTurn ||
            rounds->player_turn != control->player_owner) {
            return;
        }
        for (Side& side : sides_) {
            if (side.id != rounds->player_turn || side.round == rounds->roundCounter) {
                continue;
            }
            side.round = rounds->roundCounter;
            PlayerAI* ai = side.ai.get();
            if (ai == nullptr) {
                engine::GameObject* object = engine::GameObject::Create("Player AI");
                ai = object->AddComponent<PlayerAI>();
                ai->SetPlayerID(side.id);
                ai->SeedDraws(seed_ * 2u + static_cast<uint32_t>(side.id));
                side.ai = ai;
            }
            side.ai->purchases.Run(side.shop, PlayerAI::PlayerPowerTest, PlayerAIRules::Tuning{},
                                   side.ai->random);
            if (Player_Items* items = Player_Items::get_Instance()) {
                side.ai->itemShop.Run(*items, PlayerAI::PlayerPowerTest,
                                      PlayerAIRules::Tuning{}.playerPower_UseItems);
            }
            side.ai->OnStartRound();
        }
    }

private:
    struct Side {
        PLAYER_ID id;
        DeckShop shop;
        engine::Ref<PlayerAI> ai;
        int32_t round = -1;
    };
    uint32_t seed_;
    std::vector<Side> sides_;
};

}  // namespace

// The hero, spell and card catalogues of the game's content, when no server has sent them: the
// roster turns each hero card's spells into in-match spell ids through the spell catalogue,
// and the decks are cards of the card catalogue. The content's defines fill those the table
// lacks, as a download would have brought them.
void LoadHeroCatalogue() {
    EntityHeroDatas& heroes = EntityHeroDatas::instance();
    SpellsDatas& spells = SpellsDatas::instance();
    EntityItemDatas& cards = EntityItemDatas::instance();
    const bool haveHeroes = heroes.GetHeroes() != nullptr && !heroes.GetHeroes()->empty();
    const bool haveSpells = !spells.GetSpells().empty();
    const bool haveCards = cards.GetItems() != nullptr && !cards.GetItems()->empty();
    try {
        const content::GameContent game =
            content::LoadContent(engine::Assets::SourceDir() / "content");
        const core::Value sections = content::StartupSections(game);
        if (!haveHeroes) {
            heroes.ResetTable();
            heroes.LoadExternal(sections.AsTable()->Get("heroes"));
        }
        if (!haveSpells) {
            spells.LoadExternal(sections.AsTable()->Get("spells"));
        }
        if (!haveCards) {
            cards.ResetTable();
            cards.LoadExternal(sections.AsTable()->Get("items"));
        }
        gStarterDeck.clear();
        if (const core::Value* deck =
                game.starter.IsTable() ? game.starter.AsTable()->Find("item_deck") : nullptr;
            deck != nullptr && deck->IsList()) {
            std::map<int32_t, int32_t> bySlot;
            for (const core::Value& slot : *deck->AsList()) {
                const core::Table& t = *slot.AsTable();
                bySlot[t.Get("id_slot").ToInt32()] = t.Get("id_item").ToInt32();
            }
            for (const auto& [slot, id] : bySlot) {
                gStarterDeck.push_back(id);
            }
        }
        const core::Value& defines = sections.AsTable()->Get("gddefines");
        if (defines.IsTable()) {
            for (const auto& [key, entry] : *defines.AsTable()) {
                const std::string name = core::ToText(key);
                if (!MatchDefines::Has(name.c_str())) {
                    GDDefines::instance().AddValue(name, entry);
                }
            }
        }
    } catch (const std::exception& error) {
        core::Log::Warning("match",
                           std::string("local match without a hero catalogue: ") + error.what());
    }
}

namespace {
// Side 2's heroes by catalogue id: Morra (ghouls), Digger (drill), Gatling (bush bombs) and
// Bruno (summoned beasts), so that the map-object spells play in every local match.
constexpr std::array<int32_t, 4> kSide2Heroes = {117, 127, 125, 126};

// The tier a rotated roster plays the hero of `slot` (1 to 4) at. The computer player's heroes
// are first-tier cards; a person's account has upgraded one card of its four to its second
// tier, the seed choosing which (a card above tier 1 enters above level 1, so a death can cost
// it levels to buy back).
int32_t RotatedTier(const EntityHeroDatas::HeroData& hero, uint32_t seed, int32_t slot,
                    bool person) {
    const bool upgraded = person && static_cast<uint32_t>(slot - 1) == seed % 4u;
    return upgraded && hero.heroTiers.Count() >= 2 ? 2 : 1;
}

bool DeckHoldsAHero() {
    const auto slots = PlayerEntityDeck::instance().GetHeroSlots();
    return std::any_of(slots.begin(), slots.end(),
                       [](const auto& slot) { return slot && slot->heroID > 0; });
}

// Side 1 plays the first four heroes of the catalogue at their first tier, as a new player's
// deck would give them; side 2 the heroes above. Rotated rosters take both sides' heroes in
// turn from the catalogue's released heroes instead, each at a tier of its card.
void ChooseHeroes(const MatchEntry::HeadlessMatchOptions& options) {
    const auto heroes = EntityHeroDatas::instance().GetHeroes();
    if (options.rotateRosters && heroes != nullptr) {
        std::vector<std::shared_ptr<EntityHeroDatas::HeroData>> released;
        for (const auto& hero : *heroes) {
            if (hero && hero->released != 0) {
                released.push_back(hero);
            }
        }
        if (!released.empty()) {
            for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
                const size_t start =
                    RotationStart(options.seed, released.size(), side == PLAYER_ID::PLAYER_2);
                const bool person = side == PLAYER_ID::PLAYER_1 ? !options.computerPlayer1
                                                                : !options.computerPlayer2;
                for (int32_t slot = 1; slot <= 4; ++slot) {
                    const size_t at = (start + static_cast<size_t>(slot - 1)) % released.size();
                    GameLocal::SetHero(side, slot, released[at]->id,
                                       RotatedTier(*released[at], options.seed, slot, person));
                }
            }
            return;
        }
    }
    for (int32_t slot = 1; slot <= 4; ++slot) {
        const auto index = static_cast<size_t>(slot - 1);
        const int32_t id = heroes != nullptr && index < heroes->size() ? (*heroes)[index]->id : 0;
        GameLocal::SetHero(PLAYER_ID::PLAYER_1, slot, id, 1);
        GameLocal::SetHero(PLAYER_ID::PLAYER_2, slot, kSide2Heroes[index], 1);
    }
}
}  // namespace

Driver::Driver(uint32_t seed) : random_(seed) {}

void Driver::Step() {
    Round_Manager* rounds = Round_Manager::instance.get();
    PlayerControl* control = PlayerControl::Instance();
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (rounds == nullptr || control == nullptr || Base_Manager::IsGameEnded()) {
        return;
    }
    if (rounds->roundCounter != round_) {
        round_ = rounds->roundCounter;
        launches_ = 0;
        bought_ = false;
    }
    if (!rounds->isStarted || !rounds->isPlaying || control->isEndTurnRequested ||
        control->isBeginningTurn || control->IsRecallUnderWay() ||
        (sync != nullptr && sync->isSamplerActive) ||
        rounds->player_turn != control->player_owner ||
        std::find(leftSides_.begin(), leftSides_.end(), control->player_owner) !=
            leftSides_.end()) {
        return;
    }
    std::vector<HeroScript*> ready;
    for (const auto& hero : control->playerHeroesScriptList()) {
        if (hero && hero->canBeActivated && hero->deadNbRound <= 0 &&
            hero->gameObject()->activeInHierarchy()) {
            ready.push_back(hero.get());
        }
    }
    if (!bought_) {
        // Each side buys its deck's powers once each, one a turn, in deck order.
        bought_ = true;
        size_t& next = nextPower_[control->player_owner];
        if (BuyPower(control->player_owner, next)) {
            ++next;
        }
        // And a team level-up when a death left a hero below its tier.
        BuyLevelUp(control->player_owner, levelUps_[control->player_owner]);
        if (pickItems_) {
            VisitItemShop();
        }
    }
    if (ready.empty() || launches_ >= kLaunchesPerTurn) {
        rounds->Btn_EndTurn();
        return;
    }
    ++launches_;
    HeroScript* hero = ready[static_cast<size_t>(random_.Range(0, static_cast<int>(ready.size())))];
    if (SpwanScript* point = RecallPoint(*control, *hero)) {
        ScriptedInput::ScriptedRecall(hero->uniqueID, *point);
        return;
    }
    const std::vector<core::Vector3> targets = Targets(*control, hero->owner);
    float angle = random_.Range(0.0f, 360.0f);
    if (!targets.empty()) {
        const core::Vector3 target =
            targets[static_cast<size_t>(random_.Range(0, static_cast<int>(targets.size())))];
        const core::Vector3 from = hero->transform()->position();
        // A person's aim is off by a little.
        angle = std::atan2(target.y - from.y, target.x - from.x) * kDegrees +
                random_.Range(-kAimNoise, kAimNoise);
    }
    const float amplitude = random_.Range(120.0f, 300.0f);
    // A drag too short to launch is a person's miss too; the turn then simply ends.
    ScriptedInput::ScriptedLaunch(hero->uniqueID, angle, amplitude);
}

void Driver::VisitItemShop() {
    Player_Items* items = Player_Items::get_Instance();
    if (items == nullptr) {
        return;
    }
    if (items->GetCurrentUpgrade() < Player_Items::kMaxUpgrade &&
        ItemShop::Gold() >= items->GetNextUpgradeCost()) {
        ItemShop::BuyUpgrade(*items);
    }
    std::vector<int32_t> choice;
    for (int32_t slot = 0; slot < Player_Items::kSlotCount; ++slot) {
        const std::vector<int32_t> offer = ItemShop::Offer(slot);
        choice.push_back(offer[static_cast<size_t>(itemVisits_ + slot) % offer.size()]);
    }
    ++itemVisits_;
    if (ItemShop::Gold() >= ItemShop::ChoicePrice(*items, choice)) {
        ItemShop::Confirm(*items, choice);
    }
}

// Where a person sends a hero below half its life instead of launching it: the first of its
// side's base spawn points that the teleportation power opens to it, else the first jungle
// spawn point an outpost gave the side; none when no point takes the hero.
SpwanScript* Driver::RecallPoint(const PlayerControl& control, const HeroScript& hero) {
    if (hero.HP() * 2 >= hero.get_baseHP()) {
        return nullptr;
    }
    const auto pointOf = [](const engine::Ref<engine::GameObject>& feedback) -> SpwanScript* {
        engine::Transform* parent = feedback ? feedback->transform()->parent() : nullptr;
        return parent != nullptr ? parent->gameObject()->GetComponent<SpwanScript>() : nullptr;
    };
    const auto& base =
        hero.owner == PLAYER_ID::PLAYER_1 ? control.player1Spwaners : control.player2Spwaners;
    for (const auto& feedback : base) {
        if (SpwanScript* point = pointOf(feedback);
            point != nullptr && point->AcceptsRecallOf(hero)) {
            return point;
        }
    }
    for (const auto& feedback : control.jungleSpawners) {
        if (SpwanScript* point = pointOf(feedback); point != nullptr && point->isActivated &&
                                                    point->owner == hero.owner &&
                                                    point->AcceptsRecallOf(hero)) {
            return point;
        }
    }
    return nullptr;
}

// The other side's standing towers and portals, in the registry's order, then its core.
std::vector<core::Vector3> Driver::Targets(const PlayerControl& control, PLAYER_ID side) {
    std::vector<core::Vector3> targets;
    for (const auto& tower : control.towerList) {
        if (tower && tower->owner != side && !tower->destroyed &&
            tower->gameObject()->activeInHierarchy()) {
            targets.push_back(tower->transform()->position());
        }
    }
    const PLAYER_ID other = side == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
    if (const CoreScript* core = control.PlayerCoreScript(other);
        core != nullptr && !core->IsDestroyed()) {
        targets.push_back(core->transform()->position());
    }
    return targets;
}

std::string Outcome(const Base_Manager& base) {
    const bool roundLimit = Round_Manager::instance &&
                            Round_Manager::instance->roundCounter >= Round_Manager::kRoundLimit;
    const char* reason = base.decidedByLeave       ? "(opponent left)"
                         : base.decidedBySurrender ? "(surrender)"
                         : roundLimit              ? "(round limit)"
                                                   : "(core destroyed)";
    if (base.decidedDraw) {
        return std::string("draw ") + reason;
    }
    return std::string(MatchDigest::SideName(base.decidedWinner)) + " won " + reason;
}

void SetDefaultDefines() {
    for (const Default& d : kDefaults) {
        if (!MatchDefines::Has(d.key)) {
            GDDefines::instance().AddValue(
                d.key, core::Value::Table({{"type", d.type}, {"value", d.value}}));
        }
    }
    ArenaSession::SetDefaultDefines();
    MapEventDefines::SetDefaultDefines();
    SpellDefaultDefines::SetDefaultDefines();
}

MatchEntry::HeadlessMatchResult Play(const MatchEntry::HeadlessMatchOptions& options,
                                     const std::function<void(const std::string&)>& printLine) {
    SetDefaultDefines();
    core::Log::Info("match", "local match, seed " + std::to_string(options.seed));
    core::Random::Shared().Seed(options.seed);
    // The frames before (a lobby's, of real length) leave the fixed steps at any phase of the
    // frames and the game time at any value: the match starts on a clock of its own.
    engine::Runtime::Get().RestartGameClock();
    LoadHeroCatalogue();
    // The session keeps both sides' streams, as the match server does (for a replay
    // container), and tells when a switch of turn leaves: the turn's digest is written then.
    // It gives both sides the local player's deck; a match of its own has no player (no lobby
    // before: the deck holds no hero), and rotated rosters are the seed's, so the command
    // line's rosters stand in for it there.
    auto session = std::make_unique<LocalReplayRecorder>();
    if (options.rotateRosters || !DeckHoldsAHero()) {
        ChooseHeroes(options);
    }
    ChooseDecks(options);
    FillDecks();
    session->useWebGateway = false;
    session->onTurnEnd = [printLine](PLAYER_ID endingSide) {
        if (const Round_Manager* r = Round_Manager::instance.get()) {
            printLine(MatchDigest::TurnLine(r->roundCounter, endingSide));
        }
    };
    session->ConnectToSocketServer();

    engine::Runtime& runtime = engine::Runtime::Get();
    Driver driver(options.seed);
    ComputerSides computer(options);
    computer.Leave(driver);
    if (options.personPlayer1 && !options.computerPlayer1) {
        driver.LeaveSide(PLAYER_ID::PLAYER_1);
    }
    PlayerAI::PlayerPowerTest = MatchDefines::Int("AI_TUTO_POWER", kComputerPower);
    const double frame = runtime.stepSize();
    double gameSeconds = 0.0;
    MatchEntry::HeadlessMatchResult result;
    Round_Manager* fogged = nullptr;
    while (gameSeconds < options.maxGameSeconds) {
        runtime.Frames(1);
        gameSeconds += frame;
        Round_Manager* rounds = Round_Manager::instance.get();
        if (rounds != nullptr && rounds != fogged) {
            // One device sees both sides: the fog shows, the opponent's pieces reveal it.
            rounds->ActiveFog(false);
            fogged = rounds;
        }
        const Base_Manager* base = Base_Manager::instance.get();
        if (result.ended) {
            // A person at the window reads the result on the end screen and leaves the match by
            // its way out (or closes the window, which afterFrame tells).
            const EndGame* end = base != nullptr ? base->endGame.get() : nullptr;
            if (end == nullptr || !end->isOpen) {
                break;
            }
            if (!options.afterFrame()) {
                break;
            }
            continue;
        }
        if (base != nullptr && base->gameIsEnd && base->endScreenShown) {
            result.ended = true;
            result.outcome = Outcome(*base);
            const EndGame* end = base->endGame.get();
            if (!options.personPlayer1 || !options.afterFrame || end == nullptr || !end->isOpen) {
                break;
            }
            continue;
        }
        driver.Step();
        computer.Step();
        if (options.afterFrame && !options.afterFrame()) {
            break;
        }
    }
    if (const Round_Manager* rounds = Round_Manager::instance.get()) {
        result.rounds = rounds->roundCounter;
    }
    result.gameSeconds = gameSeconds;
    session->onTurnEnd = nullptr;
    if (!options.recordReplayTo.empty()) {
        std::string error;
        if (!session->Write(options.recordReplayTo, error)) {
            core::Log::Error("match", "the replay is not written: " + error);
        }
    }
    return result;
}

}  // namespace LocalMatch
