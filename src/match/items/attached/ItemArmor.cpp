/*
 * Converts the distance a launched hero rolls into lasting attack and life points, and keeps each
 * hero's progress in heroStats by uniqueID. A move runs through OnHeroPlay, which opens the stat,
 * OnMovement, which adds to it, and OnEndMove, which closes it. Only the client that decides the
 * turn converts and heals; it sends the whole stat through SendUpdateStat, and OnReceiveReplayArgs
 * on the receiving side adds just the points it lacks. Apart from that, a life snapshot taken at
 * each turn switch lets OnHeroLoseHP measure the share of life lost during the turn.
 */
#include "match/items/attached/ItemArmor.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <system_error>

#include "app/pools/Prefabs_Container.h"
#include "core/Log.h"
#include "core/Value.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/arena/ArenaSession.h"
#include "match/heroes/HeroScript.h"
#include "match/items/attached/ItemArmorTrail.h"
#include "match/items/powers/PowerContext.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/MatchDefines.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

constexpr const char* kLog = "items";
// Scene path of the object that takes over a trail once it is let go by its hero.
constexpr const char* kElementsTop = "GameCanvas/GameCanvasContent/Elements/Elements_Top";

// [points per step, step length, most points] of a conversion define; zeros (no conversion)
// when the define is not three numbers.
std::array<float, 3> Conversion(const char* key) {
    std::array<float, 3> out{0.0f, 0.0f, 0.0f};
    // A define that is absent gives a null list here and takes the same path as one that is too
    // short. Entries after the third are ignored.
    const core::ListPtr list = MatchDefines::Has(key) ? GDDefines::GetArray(key) : nullptr;
    if (list == nullptr || list->Count() < 3) {
        core::Log::Warning(kLog, std::string(key) + " holds fewer than three numbers");
        return out;
    }
    for (size_t i = 0; i < 3; ++i) {
        out[i] = static_cast<float>((*list)[i].ToDouble());
    }
    return out;
}

// Shortest text that reads back as the same float.
std::string FloatText(float value) {
    // 32 characters hold the shortest form of any float, sign and exponent included, so the "0"
    // fallback is a formality.
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

template <class T>
bool ParseNumber(const RecordArgs& args, const char* key, T& out) {
    const std::string* text = args.Find(key);
    if (text == nullptr) {
        return false;
    }
    T value{};
    // The whole text has to be consumed, so "12a" fails instead of reading as 12. On failure `out`
    // keeps its value.
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || end != text->data() + text->size()) {
        return false;
    }
    // std::from_chars also accepts "inf" and "nan" for floating types. Let into a progress field,
    // either would spoil each later sum and the floor taken from it.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    out = value;
    return true;
}

void AddAnalytics(GameConstants::PLAYER_ID side, const char* key, int32_t value) {
    // Without an analytics manager the value is simply not counted; play does not depend on it.
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
        analytics->SetAnalyticsSceneObjects(side, key, value, false);
    }
}

}  // namespace

// The progress fractions go through FloatText so that the reader gets back the very same floats
// and both sides go on from equal progress.
void ItemArmor::HeroArmorStat::SerializeTo(RecordArgs& container) const {
    container.SetBool("isPlaying", isPlaying);
    container.SetInt("currentHealthBonus", currentHealthBonus);
    container.SetInt("currentAttackBonus", currentAttackBonus);
    container.Set("healthBonusInProgress", FloatText(healthBonusInProgress));
    container.Set("attackBonusInProgress", FloatText(attackBonusInProgress));
}

// Fields are read into a local stat that is copied over *this only after the last check, so a bad
// record can't leave a half-written stat behind. Negative point totals are refused, while the
// progress fractions only have to be finite.
bool ItemArmor::HeroArmorStat::UnSerializeFrom(const RecordArgs& container) {
    HeroArmorStat read;
    const std::string* playing = container.Find("isPlaying");
    // The match is exact: "true" or "1" makes the whole record fail.
    if (playing == nullptr || (*playing != "True" && *playing != "False")) {
        return false;
    }
    read.isPlaying = *playing == "True";
    if (!ParseNumber(container, "currentHealthBonus", read.currentHealthBonus) ||
        !ParseNumber(container, "currentAttackBonus", read.currentAttackBonus) ||
        !ParseNumber(container, "healthBonusInProgress", read.healthBonusInProgress) ||
        !ParseNumber(container, "attackBonusInProgress", read.attackBonusInProgress) ||
        read.currentHealthBonus < 0 || read.currentAttackBonus < 0) {
        return false;
    }
    *this = read;
    return true;
}

ItemArmor::ItemArmor(PLAYER_ID _owner, int32_t _upgrade)
    : ItemBase(Player_Items::ITEM_ARMOR, _owner, _upgrade) {}

// Restarts the turn's life accounting: the present HP becomes the base of the ratio in
// OnHeroLoseHP and the losses go back to 0. Clearing first drops heroes that powerctx::Heroes no
// longer returns.
void ItemArmor::TakeLifeSnapshot() {
    lifePerHeroAtBeginRound.clear();
    lifeLostPerHero.clear();
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        lifePerHeroAtBeginRound[hero->uniqueID] = hero->HP();
        lifeLostPerHero[hero->uniqueID] = 0;
    }
}

// heroStats is left as it is, so points won earlier still count towards the maximum.
void ItemArmor::OnActivation() {
    TakeLifeSnapshot();
}

void ItemArmor::OnEndActivation() {
    TakeLifeSnapshot();
    // A trail still following a hero would stay on it once the item is gone.
    ReleaseTrail();
}

void ItemArmor::OnSwitchTurn(int32_t round) {
    (void)round;
    // Done at every switch, whichever side plays next, so losses are counted per turn and never
    // add up across two.
    TakeLifeSnapshot();
}

void ItemArmor::OnHeroPlay(HeroScript* hero) {
    if (hero == nullptr || hero->GetOwner() != owner) {
        return;
    }
    // Creates an empty stat on the hero's first launch. Later launches find the old one, with its
    // points and the unfinished fraction of the next.
    HeroArmorStat& stat = heroStats[hero->uniqueID];
    stat.isPlaying = true;
    const std::array<float, 3> attack = Conversion("CLOAK_CONVERT_ATTACK");
    // No trail unless at least one whole attack point can still be won: with a maximum of 5, a
    // hero at 4 gets one and a hero at 5 does not. An unreadable define gives a maximum of 0 and
    // so no trail either.
    if (attack[2] - static_cast<float>(stat.currentAttackBonus) >= 1.0f) {
        StartTrail(hero, stat.attackBonusInProgress);
    }
}

void ItemArmor::OnMovement(HeroScript* hero, core::Vector2 previousPosition,
                           core::Vector2 currentPosition) {
    // Only the client that decides the turn converts: the other client and a replay take the
    // points from its "update_stat" records (a played-back hero that moves here would win
    // them a second time, and the record after it would not take them back).
    const Round_Manager* rounds = Round_Manager::Instance();
    if (hero == nullptr || rounds == nullptr || rounds->player_turn != owner ||
        !ArenaSession::DecidesTurn()) {
        return;
    }
    // Movement counts only between OnHeroPlay and OnEndMove. A hero that is merely pushed by
    // another has no stat, or one with isPlaying false, and earns nothing.
    const auto found = heroStats.find(hero->uniqueID);
    if (found == heroStats.end() || !found->second.isPlaying) {
        return;
    }
    HeroArmorStat& stat = found->second;
    const std::array<float, 3> a = Conversion("CLOAK_CONVERT_ATTACK");
    const std::array<float, 3> h = Conversion("CLOAK_CONVERT_HEALTH");
    const core::Vector2 step = currentPosition - previousPosition;
    const float d = std::sqrt(step.x * step.x + step.y * step.y);
    // A step length of 0 converts nothing rather than dividing by it.
    if (h[1] > 0.0f) {
        // With a define of 1 point per 2 units, a step of 3 units adds 3 / 2 * 1 = 1.5 to the
        // progress.
        stat.healthBonusInProgress += d / h[1] * h[0];
    }
    if (a[1] > 0.0f) {
        stat.attackBonusInProgress += d / a[1] * a[0];
    }
    // Runs before the whole points are taken out, so the trail may be handed a value above 1; its
    // Tint clamps that to the full colour.
    if (auto* trail = goTrail ? goTrail->GetComponent<ItemArmorTrail>() : nullptr) {
        trail->InitTrail(stat.attackBonusInProgress);
    }
    // Points still open to this hero. The max with 0 covers a total already above the define's
    // maximum, which would otherwise turn into a negative gain and take points away.
    const int32_t roomA = std::max(static_cast<int32_t>(a[2]) - stat.currentAttackBonus, 0);
    const int32_t roomH = std::max(static_cast<int32_t>(h[2]) - stat.currentHealthBonus, 0);
    // Only whole points are paid out, and no more than there is room for. A progress of 2.3 with
    // room for 5 gives 2 and leaves 0.3; with room for 1 it gives 1 and leaves 1.3.
    const int32_t gainA =
        std::min(static_cast<int32_t>(std::floor(stat.attackBonusInProgress)), roomA);
    const int32_t gainH =
        std::min(static_cast<int32_t>(std::floor(stat.healthBonusInProgress)), roomH);
    stat.healthBonusInProgress -= static_cast<float>(gainH);
    stat.attackBonusInProgress -= static_cast<float>(gainA);
    stat.currentHealthBonus += gainH;
    stat.currentAttackBonus += gainA;
    HeroAlterationMgr& alterations = hero->get_heroAlterationMgr();
    // Points are added one by one because each won attack point also lets its trail go and begins
    // an empty one. The fraction left over colours the new trail at the next movement.
    for (int32_t i = 0; i < gainA; ++i) {
        alterations.AddAlterationCaract("heroAttack", 1.0f, -1);
        AddAnalytics(owner, "warhorn_nb_attacks", 1);
        ReleaseTrail();
        StartTrail(hero, 0.0f);
    }
    for (int32_t i = 0; i < gainH; ++i) {
        alterations.AddAlterationCaract("life", 1.0f, -1);
        AddAnalytics(owner, "maraudeur_health", 1);
    }
    // A step that wins no whole point sends nothing. Its fraction travels with the next record, at
    // the latest the one from OnEndMove.
    if (gainA > 0 || gainH > 0) {
        SendUpdateStat(hero->uniqueID, stat);
    }
}

void ItemArmor::OnEndMove(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    const auto found = heroStats.find(hero->uniqueID);
    if (found == heroStats.end() || !found->second.isPlaying) {
        return;
    }
    // Done before the turn test because each client has its own trail to let go, whoever decides
    // the turn.
    ReleaseTrail();
    if (!ArenaSession::DecidesTurn()) {
        // The heal and the stat come as the deciding client's records.
        found->second.isPlaying = false;
        return;
    }
    // The hero's move has often been sent already when its end comes: the heal opens a move of
    // its own, or its record would wait in the tables until the next move clears them.
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->Start_Sampler("Item Armor End Of Move");
    }
    if (upgrade >= 1 && hero->GetOwner() == owner) {
        const int32_t base = hero->get_baseHP();
        // The define is a percentage: 30 becomes 0.3, so a hero at 20 of 100 HP is healed and one
        // at 40 is not. The test on base keeps the division away from 0.
        const float threshold = static_cast<float>(GDDefines::GetInt("CLOAK_HEALTH_LESS")) * 0.01f;
        if (base > 0 && static_cast<float>(hero->HP()) / static_cast<float>(base) < threshold) {
            const int32_t regen = GDDefines::GetInt("CLOAK_REGEN");
            hero->HealHero(regen, false, false);
            AddAnalytics(owner, "maraudeur_heal", regen);
        }
    }
    // Cleared before the stat is sent, so the record closes the move on the receiving side too and
    // brings it the final fractions.
    found->second.isPlaying = false;
    SendUpdateStat(hero->uniqueID, found->second);
}

void ItemArmor::OnHeroLoseHP(HeroScript* hero, int32_t hpBeforeDamages) {
    if (upgrade != 2 || hero == nullptr || hero->GetOwner() != owner) {
        return;
    }
    // A hero with no life of its own at the turn's start here (an opponent seen on this side
    // under the spore effect, or one that started the turn dead) has no share to measure.
    const auto begin = lifePerHeroAtBeginRound.find(hero->uniqueID);
    if (begin == lifePerHeroAtBeginRound.end() || begin->second <= 0) {
        return;
    }
    int32_t& lost = lifeLostPerHero[hero->uniqueID];
    // Relies on being called after the damage was applied, since HP() has to be the reduced value.
    // Losses add up over the turn: a hero that began at 200 and lost 60, then 50, stands at 110 /
    // 200 = 0.55.
    lost += hpBeforeDamages - hero->HP();
    const float ratio = static_cast<float>(lost) / static_cast<float>(begin->second);
    HeroAlterationMgr& alterations = hero->get_heroAlterationMgr();
    const auto kBreak = GameConstants::ALTERATION_TYPES::ALT_QTE_BREAK;
    const bool carries = alterations.HasSpecialAlterationID(kBreak);
    if (ratio >= GDDefines::GetFloat("CLOAK_HEALTH_LOST")) {
        // Further hits past the threshold find the alteration in place and don't add it again.
        // Below the threshold, one that is still carried is taken off.
        if (!carries) {
            alterations.AddAlterationSpecial(kBreak, 1);
        }
    } else if (carries) {
        alterations.RemoveAlterationSpecialByID(kBreak);
    }
}

void ItemArmor::OnReceiveReplayArgs(const RecordArgs& args) {
    const std::string* action = args.Find(kActionKey);
    if (action == nullptr || *action != kUpdateStat) {
        return;
    }
    const std::optional<int32_t> heroID = powerctx::ParseHeroUniqueID(args, kHeroIdKey);
    if (!heroID) {
        return;
    }
    HeroArmorStat read;
    // Read into a local stat first, so a damaged record leaves the hero's entry in heroStats
    // untouched, or not created at all.
    if (!read.UnSerializeFrom(args)) {
        core::Log::Warning(kLog, "armor record for hero " + std::to_string(*heroID) +
                                     " dropped: its stat does not read");
        return;
    }
    HeroArmorStat& stat = heroStats[*heroID];
    // The old totals have to be saved before the stat is overwritten: they are where the loops
    // below start.
    const int32_t oldAttack = stat.currentAttackBonus;
    const int32_t oldHealth = stat.currentHealthBonus;
    stat = read;
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        if (hero->uniqueID != *heroID) {
            continue;
        }
        HeroAlterationMgr& alterations = hero->get_heroAlterationMgr();
        // Adds only the difference. Going from 2 to a recorded 4 adds two points; the same record
        // played again adds none, and a lower total removes none.
        for (int32_t i = oldAttack; i < stat.currentAttackBonus; ++i) {
            alterations.AddAlterationCaract("heroAttack", 1.0f, -1);
        }
        for (int32_t i = oldHealth; i < stat.currentHealthBonus; ++i) {
            alterations.AddAlterationCaract("life", 1.0f, -1);
        }
    }
}

// Sends the stat's full state instead of a gain, so a receiver that missed a record catches up
// with the next. Without the slots object nothing is sent, while the local stat stands.
void ItemArmor::SendUpdateStat(int32_t heroUniqueID, const HeroArmorStat& stat) {
    Player_Items* slots = Player_Items::get_Instance();
    if (slots == nullptr) {
        return;
    }
    auto args = std::make_shared<RecordArgs>();
    args->Set(kActionKey, kUpdateStat);
    args->SetInt(kHeroIdKey, heroUniqueID);
    stat.SerializeTo(*args);
    slots->DispatchItemArgs(owner, id, std::move(args));
}

void ItemArmor::StartTrail(HeroScript* hero, float coeff) {
    engine::GameObject* trail = powerctx::TakeFromPool(Prefabs_Container::PREFAB_ITEM_ARMOR_TRAIL,
                                                       hero->transform()->position());
    if (trail == nullptr) {
        return;
    }
    // Hanging it under the hero's container makes the trail follow the roll.
    if (engine::GameObject* container = hero->GetSpellEffectContainer()) {
        trail->transform()->SetParent(container->transform(), true);
    }
    trail->SetName("Trail_ItemArmor");
    // Remembered so that OnMovement can tint the trail and ReleaseTrail can detach it.
    goTrail = trail;
    powerctx::Ensure<ItemArmorTrail>(trail)->InitTrail(coeff);
}

// Harmless to call without a trail, so callers don't check. goTrail is emptied first: from here on
// the item no longer tints this trail, and StartTrail can put the next one in its place while the
// old one is still waiting to go back.
void ItemArmor::ReleaseTrail() {
    engine::GameObject* trail = goTrail.get();
    goTrail = nullptr;
    if (trail == nullptr) {
        return;
    }
    // Moves the trail off the hero, so it stays where it was drawn while its delay runs.
    if (engine::GameObject* top = engine::GameObject::Find(kElementsTop)) {
        trail->transform()->SetParent(top->transform(), true);
    }
    auto* component = powerctx::Ensure<ItemArmorTrail>(trail);
    // Started on the trail's own component, since the item may be gone before the delay is over.
    component->StartCoroutine(component->ReleaseTrail_Coroutine());
}
