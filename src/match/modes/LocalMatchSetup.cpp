#include "match/modes/LocalMatchSetup.h"

#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <memory>
#include <vector>

#include "content/GameContent.h"
#include "content/StartupSections.h"

#include "core/Log.h"
#include "core/TextForm.h"
#include "core/Value.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/GDDefines.h"
#include "data/PlayerEntityDeck.h"
#include "data/SpellsDatas.h"
#include "engine/scene/Assets.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/MapEventDefines.h"
#include "match/control/hud/ItemInfo_Manager.h"
#include "match/modes/LocalMatch.h"
#include "match/session/GameLocal.h"
#include "match/session/MatchDefines.h"
#include "match/spells/support/SpellDefaultDefines.h"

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

}  // namespace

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

}  // namespace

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
}  // namespace LocalMatch
