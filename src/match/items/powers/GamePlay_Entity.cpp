/*
 * Holds the data common to the powers, reads numbers out of their JSON extras and supplies the
 * do-nothing hooks. Derived powers pass their card data to the constructor and can then call
 * ExtraInt or ExtraFloat, which both go through ReadExtraArg and turn a missing value into a
 * fallback with a single warning. Events reach a power through the virtual hooks, of which it
 * overrides just those it needs.
 */
#include "match/items/powers/GamePlay_Entity.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <utility>

#include "core/Json.h"
#include "core/Log.h"
#include "core/Value.h"

// The duration type is not a parameter: it stays permanent unless the derived constructor sets
// another, as Entity_Teleportation does.
GamePlay_Entity::GamePlay_Entity(PLAYER_ID owner_, int32_t clientID_, int32_t goldCost_,
                                 int32_t level, int32_t rarity_, std::string imageName_,
                                 std::string tierJsonExtras_, std::string jsonExtras_)
    : owner(owner_),
      clientID(clientID_),
      goldCost(goldCost_),
      entityLevel(level),
      imageName(std::move(imageName_)),
      jsonExtras(std::move(jsonExtras_)),
      tierJsonExtras(std::move(tierJsonExtras_)),
      rarity(rarity_) {}

// Copies the card data but not the state of the object. The shared_from_this base is built anew,
// so the clone belongs to no shared_ptr until one takes it, and extrasWarned_ starts false, so the
// clone can log its own warning.
GamePlay_Entity::GamePlay_Entity(const GamePlay_Entity& _gEntityToClone)
    : std::enable_shared_from_this<GamePlay_Entity>(),
      owner(_gEntityToClone.owner),
      clientID(_gEntityToClone.clientID),
      goldCost(_gEntityToClone.goldCost),
      entityLevel(_gEntityToClone.entityLevel),
      imageName(_gEntityToClone.imageName),
      jsonExtras(_gEntityToClone.jsonExtras),
      tierJsonExtras(_gEntityToClone.tierJsonExtras),
      rarity(_gEntityToClone.rarity),
      durationType(_gEntityToClone.durationType) {}

// For {"args": [["a", 2], ["b", "3.5"]]}, index 0 gives 2 and index 1 gives 3.5. The first element
// of a pair is never looked at, so the order of the pairs is what counts and reordering them
// changes which value a power reads.
std::optional<double> GamePlay_Entity::ReadExtraArg(std::string_view extras, size_t index) {
    if (extras.empty()) {
        return std::nullopt;
    }
    try {
        const core::Value root = core::ParseJson(extras);
        if (!root.IsTable()) {
            return std::nullopt;
        }
        const core::Value& args = root.AsTable()->Get("args");
        if (!args.IsList() || index >= args.AsList()->Count()) {
            return std::nullopt;
        }
        // A reference into root, like args and v; it is valid only inside this block, and the
        // result leaves as a copied double.
        const core::Value& pair = (*args.AsList())[index];
        if (!pair.IsList() || pair.AsList()->Count() < 2) {
            return std::nullopt;
        }
        const core::Value& v = (*pair.AsList())[1];
        if (v.IsNumber()) {
            const double d = v.ToDouble();
            // An optional is returned so that a real 0 can be told from a missing number.
            return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
        }
        if (v.IsText()) {
            // Card data written by hand sometimes quotes its numbers.
            const std::string& t = v.AsText();
            double d = 0.0;
            const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
            // The whole text has to be a number: "12" passes, while "12s" and "12 " stop before
            // the end and are refused. from_chars also accepts "inf" and "nan", which the finite
            // test turns away.
            if (ec == std::errc() && end == t.data() + t.size() && std::isfinite(d)) {
                return d;
            }
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return std::nullopt;
}

int32_t GamePlay_Entity::ExtraInt(const std::string& extras, size_t index, int32_t fallback) const {
    const std::optional<double> v = ReadExtraArg(extras, index);
    // Tested before the cast, because converting a double outside the range of int32_t is
    // undefined behaviour. Such a number is treated like a missing one.
    if (!v || *v > 2147483647.0 || *v < -2147483648.0) {
        // One flag serves both extras texts and both readers, so only the first failure of an
        // object is logged and later ones return their fallback silently. It is mutable because
        // the readers are const.
        if (!extrasWarned_) {
            extrasWarned_ = true;
            core::Log::Warning("powers", "power " + std::to_string(clientID) +
                                             ": extras lack entry " + std::to_string(index) +
                                             ", its default is used");
        }
        return fallback;
    }
    // The cast cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<int32_t>(*v);
}

float GamePlay_Entity::ExtraFloat(const std::string& extras, size_t index, float fallback) const {
    const std::optional<double> v = ReadExtraArg(extras, index);
    if (!v) {
        if (!extrasWarned_) {
            extrasWarned_ = true;
            core::Log::Warning("powers", "power " + std::to_string(clientID) +
                                             ": extras lack entry " + std::to_string(index) +
                                             ", its default is used");
        }
        return fallback;
    }
    return static_cast<float>(*v);
}

// The empty bodies let an override call its base first without a condition, as
// Entity_Teleportation does. A changed signature here must be changed in the overrides too, or
// they no longer override.
void GamePlay_Entity::OnKill(HeroScript*, HeroScript*, const std::vector<int32_t>&) {}
void GamePlay_Entity::OnDead(HeroScript*) {}
void GamePlay_Entity::OnEnnemyDead(HeroScript*) {}
void GamePlay_Entity::OnOpponnentHeroResurrection(HeroScript*) {}
void GamePlay_Entity::OnHeroResurrection(HeroScript*) {}
void GamePlay_Entity::OnHitOpponent(HeroScript*, HeroScript*) {}
void GamePlay_Entity::OnCollide(HeroScript*, const engine::Collision2D&) {}
void GamePlay_Entity::OnHeroesCollideReplay(HeroScript*, HeroScript*) {}
void GamePlay_Entity::OnHeroLoseHP(HeroScript*, int32_t) {}
void GamePlay_Entity::OnHeroHPChanged(HeroScript*) {}
void GamePlay_Entity::OnHeroColliderDisabled(HeroScript*) {}
void GamePlay_Entity::OnHeroGameObjectDesactivated(HeroScript*) {}
void GamePlay_Entity::OnHeroGameObjectReactivated(HeroScript*) {}
void GamePlay_Entity::OnHeroCollideBooster(HeroScript*, engine::GameObject*) {}
void GamePlay_Entity::OnMove(HeroScript*) {}
void GamePlay_Entity::OnMovement(HeroScript*, core::Vector2, core::Vector2) {}
void GamePlay_Entity::OnEndMove(HeroScript*) {}
void GamePlay_Entity::OnHeroPlay(HeroScript*) {}
void GamePlay_Entity::OnCheckNextMove(HeroScript*) {}
void GamePlay_Entity::OnTowerDestroy(TowerScript*) {}
HeroScript* GamePlay_Entity::OnHitTower(TowerScript*, HeroScript*) {
    return nullptr;
}
HeroScript* GamePlay_Entity::OnHitCore(CoreScript*, HeroScript*) {
    return nullptr;
}
void GamePlay_Entity::OnHeroAllyEnterTowerCatalyseurCollider(HeroScript*, TowerScript*) {}
void GamePlay_Entity::OnHeroAllyExitTowerCatalyseurCollider(HeroScript*, TowerScript*) {}
void GamePlay_Entity::OnDoubleHitBuilding(HeroScript*, engine::GameObject*) {}
void GamePlay_Entity::OnLevelUp(PLAYER_ID) {}
void GamePlay_Entity::OnHeroSetVisibility(HeroScript*, bool) {}
void GamePlay_Entity::OnSuccessQTE(SpellBase*) {}
void GamePlay_Entity::OnHeroRecall(HeroScript*, SpwanScript*) {}
void GamePlay_Entity::OnHeroChangeAllegiance(HeroScript*) {}
void GamePlay_Entity::OnBoosterDisable(engine::GameObject*) {}
// A power that sends records has to override this to apply them on the receiving side; by default
// the arguments are dropped.
void GamePlay_Entity::OnReceiveReplayArgs(const RecordArgs&) {}
void GamePlay_Entity::OnSwitchTurn(int32_t) {}
