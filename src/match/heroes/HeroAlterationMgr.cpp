/*
 * Keeps the timed and permanent alterations of one hero and tells the hero as they come and go.
 * Stat entries are listed per key and reported through OnCaractChanged; special entries share one
 * list, at most one per type, and run the hooks that BindHooks sets. Both kinds are stamped with
 * the round they were added in, and OnSwitchTurn reads that stamp to decide whether a switch
 * counts against them. Callers hold the returned shared pointer as a handle: updating and removing
 * look for that same object, not for equal values.
 */
#include "match/heroes/HeroAlterationMgr.h"

#include <algorithm>

#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroScriptContext.h"
#include "match/session/Round_Manager.h"

namespace {
size_t Slot(GameConstants::ALTERATION_TYPES type) {
    return static_cast<size_t>(type);
}

bool ValidType(GameConstants::ALTERATION_TYPES type) {
    const auto value = static_cast<int32_t>(type);
    return value >= 0 && value < HeroAlterationMgr::kTypeCount;
}
}  // namespace

HeroAlterationMgr::HeroAlterationMgr(HeroScript* owner) : heroOwner(owner) {
    BindHooks();
}

// Fills two tables indexed by type, one run at the start and one at the end of a special
// alteration. Types not bound here keep an empty function, which RunHook skips, so for this class
// they are plain flags.
void HeroAlterationMgr::BindHooks() {
    if (heroOwner == nullptr) {
        return;
    }
    HeroScript* hero = heroOwner;
    auto bind = [&](ALTERATION_TYPES type, void (HeroScript::*onAdd)(),
                    void (HeroScript::*onRemove)()) {
        // The hero and the method pointer are captured by value: the helper's parameters are gone
        // by the time a hook runs.
        addNewAlterationFunctionList[Slot(type)] = [hero, onAdd] { (hero->*onAdd)(); };
        removeAlterationFunctionList[Slot(type)] = [hero, onRemove] { (hero->*onRemove)(); };
    };
    bind(ALTERATION_TYPES::ALT_OCTOPUS, &HeroScript::NeutralTowerTransformation,
         &HeroScript::NeutralTowerTransformation_Cancellation);
    bind(ALTERATION_TYPES::ALT_PORTAL_REGEN, &HeroScript::Portal_BuffRegen_Added,
         &HeroScript::Map_Buff_Removed);
    bind(ALTERATION_TYPES::ALT_JUNGLE_REFLECTION, &HeroScript::Jungle_RetaliationBuff_Added,
         &HeroScript::Map_Buff_Removed);
    bind(ALTERATION_TYPES::ALT_JUNGLE_DOT_BUFF, &HeroScript::Jungle_DotBuff_Added,
         &HeroScript::Map_Buff_Removed);
    bind(ALTERATION_TYPES::ALT_JUNGLE_RANGE, &HeroScript::Jungle_AttackRangeBuff_Added,
         &HeroScript::Map_Buff_Removed);
    bind(ALTERATION_TYPES::ALT_PORTAL_LIFE_STEAL, &HeroScript::Portal_BuffLifeSteal_Added,
         &HeroScript::Map_Buff_Removed);
    bind(ALTERATION_TYPES::ALT_QTE_BREAK, &HeroScript::ShowAddAlterationBreakQTE,
         &HeroScript::ShowRemoveAlterationBreakQTE);
}

// The range is checked before indexing, and an empty std::function is skipped because calling one
// throws.
void HeroAlterationMgr::RunHook(const std::array<ActivateFunction, kTypeCount>& table,
                                ALTERATION_TYPES type) {
    if (!ValidType(type)) {
        return;
    }
    if (const ActivateFunction& hook = table[Slot(type)]) {
        hook();
    }
}

// Outside a match there is no round to stamp, and -1 makes OnSwitchTurn count the entry from the
// first switch on.
int32_t HeroAlterationMgr::CurrentRound() {
    const Round_Manager* rounds = heroctx::Rounds();
    return rounds != nullptr ? rounds->roundCounter : -1;
}

// On a removal the value comes as the entry held it, not negated, and the flag tells the
// direction: taking away a +20 entry sends 20 with removed set.
void HeroAlterationMgr::OnCaractChanged(const std::string& caract, float value, bool removed) {
    if (heroOwner == nullptr) {
        return;
    }
    if (caract == "life") {
        heroOwner->OnHpMaxAlteration(value, removed);
    }
    heroOwner->Popup_Stats(caract, value > 0.0f, removed);
}

void HeroAlterationMgr::RefreshOwner() {
    if (heroOwner != nullptr) {
        heroOwner->RefreshDisplayInfos();
    }
}

HeroAlterationMgr::CaractPtr HeroAlterationMgr::AddAlterationCaract(const std::string& caract,
                                                                    float value,
                                                                    int32_t roundCounter) {
    return AddAlterationCaract(
        std::make_shared<HeroAlterationCaract>(HeroAlterationCaract{value, roundCounter, caract}));
}

// The entry is listed before the hero is told, so a sum read during that call already includes it.
// The round stamp is overwritten, whatever the caller had put there.
HeroAlterationMgr::CaractPtr HeroAlterationMgr::AddAlterationCaract(const CaractPtr& alteration) {
    if (alteration == nullptr) {
        return nullptr;
    }
    alteration->addedInRound = CurrentRound();
    alterationsCaract[alteration->caract].push_back(alteration);
    OnCaractChanged(alteration->caract, alteration->value, false);
    return alteration;
}

// Only the difference is reported: going from 100 to 150 sends 50, going from 100 to 80 sends -20,
// both as a change and not as a removal. An entry that isn't listed is left untouched and gives
// false.
bool HeroAlterationMgr::UpdateAlterationCaract(const CaractPtr& alteration, float newValue) {
    if (alteration == nullptr) {
        return false;
    }
    const auto found = alterationsCaract.find(alteration->caract);
    if (found == alterationsCaract.end() ||
        std::find(found->second.begin(), found->second.end(), alteration) == found->second.end()) {
        return false;
    }
    // The maximum moves while the entry still holds its old value, so the cap is the old one.
    OnCaractChanged(alteration->caract, newValue - alteration->value, false);
    alteration->value = newValue;
    return true;
}

// The entry leaves the list before the hero is told, so a sum read then no longer has it. The key
// stays in the map with its list, even an empty one, which lets OnSwitchTurn call this while it
// walks the map.
bool HeroAlterationMgr::RemoveAlterationCaract(const CaractPtr& alteration) {
    if (alteration == nullptr) {
        return false;
    }
    const auto found = alterationsCaract.find(alteration->caract);
    if (found == alterationsCaract.end()) {
        return false;
    }
    std::vector<CaractPtr>& entries = found->second;
    const auto at = std::find(entries.begin(), entries.end(), alteration);
    if (at != entries.end()) {
        entries.erase(at);
        OnCaractChanged(alteration->caract, alteration->value, true);
    }
    return true;
}

float HeroAlterationMgr::GetCaractAlterationsValue(const std::string& caract) const {
    const auto found = alterationsCaract.find(caract);
    if (found == alterationsCaract.end()) {
        return 0.0f;
    }
    float sum = 0.0f;
    for (const CaractPtr& entry : found->second) {
        sum += entry->value;
    }
    return sum;
}

bool HeroAlterationMgr::hasCaractAlterations(const std::string& caract) const {
    return alterationsCaract.count(caract) != 0;
}

// With entries of 30 and 50, taking 40 empties the first, leaves 10 to take and brings the second
// to 40. Whatever exceeds the total is dropped.
void HeroAlterationMgr::RemoveCaractValue(const std::string& caract, float valueToRemove) {
    const auto found = alterationsCaract.find(caract);
    if (found == alterationsCaract.end()) {
        return;
    }
    float left = valueToRemove;
    for (const CaractPtr& entry : found->second) {
        if (left <= 0.0f) {
            break;
        }
        if (entry->value <= left) {
            left -= entry->value;
            entry->value = 0.0f;
        } else {
            entry->value -= left;
            left = 0.0f;
        }
    }
    CleanCaractAlterations(caract);
}

void HeroAlterationMgr::CleanCaractAlterations(const std::string& caract) {
    const auto found = alterationsCaract.find(caract);
    if (found == alterationsCaract.end()) {
        return;
    }
    // A copy: each removal changes the list.
    const std::vector<CaractPtr> entries = found->second;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        // The exact comparison works because RemoveCaractValue writes a literal zero into the
        // entries it uses up.
        if ((*it)->value == 0.0f) {
            RemoveAlterationCaract(*it);
        }
    }
}

// Adding a type already present replaces its counter instead of summing: 1 turn left and a new 3
// gives 3, counted from the current round.
HeroAlterationMgr::SpecialPtr HeroAlterationMgr::AddAlterationSpecial(
    ALTERATION_TYPES alterationTypeID, int32_t roundCounter) {
    if (!ValidType(alterationTypeID)) {
        return nullptr;
    }
    for (const SpecialPtr& entry : alterationsSpecial) {
        if (entry->alterationTypeID == alterationTypeID) {
            entry->roundCounter = roundCounter;
            entry->addedInRound = CurrentRound();
            return entry;
        }
    }
    auto entry = std::make_shared<HeroAlterationSpecial>(
        HeroAlterationSpecial{alterationTypeID, roundCounter, CurrentRound()});
    alterationsSpecial.push_back(entry);
    RunHook(addNewAlterationFunctionList, alterationTypeID);
    return entry;
}

bool HeroAlterationMgr::RemoveAlterationSpecial(const SpecialPtr& alteration) {
    if (alteration == nullptr) {
        return false;
    }
    const auto at = std::find(alterationsSpecial.begin(), alterationsSpecial.end(), alteration);
    if (at == alterationsSpecial.end()) {
        return false;
    }
    // Erased first, so the hook finds the type gone. The caller's pointer must not be a reference
    // into the list, because it is read again after the erase.
    alterationsSpecial.erase(at);
    RunHook(removeAlterationFunctionList, alteration->alterationTypeID);
    return true;
}

bool HeroAlterationMgr::RemoveAlterationSpecialByID(ALTERATION_TYPES alterationTypeID) {
    for (const SpecialPtr& entry : alterationsSpecial) {
        if (entry->alterationTypeID == alterationTypeID) {
            // Passes a copy, since the loop's reference points into the list that the call erases
            // from.
            return RemoveAlterationSpecial(SpecialPtr(entry));
        }
    }
    return false;
}

bool HeroAlterationMgr::HasSpecialAlterationID(ALTERATION_TYPES alterationTypeID) const {
    return std::any_of(
        alterationsSpecial.begin(), alterationsSpecial.end(),
        [&](const SpecialPtr& entry) { return entry->alterationTypeID == alterationTypeID; });
}

// An entry of count 2 added in round 4 ignores the switch to 4, goes to 1 at 5 and is removed at
// 6. A count of -1 is never lowered.
void HeroAlterationMgr::OnSwitchTurn(int32_t round) {
    // An entry added since this switch began (a power that starts with the turn, a record
    // played back before the switch's turn handlers ran) lasts its count from the next switch
    // on, wherever the adding fell among this switch's handlers.
    const auto counts = [round](int32_t roundCounter, int32_t addedInRound) {
        return roundCounter != -1 && (addedInRound == -1 || addedInRound < round);
    };
    for (auto& [caract, list] : alterationsCaract) {
        // Copied because a removal erases from the list being walked; the copied pointers also
        // keep the entries alive until the walk ends.
        const std::vector<CaractPtr> entries = list;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (!counts((*it)->roundCounter, (*it)->addedInRound)) {
                continue;
            }
            if (--(*it)->roundCounter <= 0) {
                RemoveAlterationCaract(*it);
            }
        }
    }
    const std::vector<SpecialPtr> specials = alterationsSpecial;
    for (auto it = specials.rbegin(); it != specials.rend(); ++it) {
        if (!counts((*it)->roundCounter, (*it)->addedInRound)) {
            continue;
        }
        if (--(*it)->roundCounter <= 0) {
            RemoveAlterationSpecial(*it);
        }
    }
    RefreshOwner();
    if (heroOwner != nullptr) {
        heroOwner->RefreshLocalScale(-1);
    }
}

// Goes through the ordinary removals instead of only clearing, so that the end hooks run and the
// hero hears of each stat entry it loses.
void HeroAlterationMgr::RemoveAllAlterations() {
    const std::vector<SpecialPtr> specials = alterationsSpecial;
    for (auto it = specials.rbegin(); it != specials.rend(); ++it) {
        RemoveAlterationSpecial(*it);
    }
    // Keys are copied first: a hook may add an alteration of its own.
    std::vector<std::string> keys;
    for (const auto& [caract, list] : alterationsCaract) {
        keys.push_back(caract);
    }
    for (const std::string& caract : keys) {
        const std::vector<CaractPtr> entries = alterationsCaract[caract];
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            RemoveAlterationCaract(*it);
        }
    }
    // The removals left lists under their keys; this takes the keys away too, so
    // hasCaractAlterations answers false again.
    alterationsCaract.clear();
    alterationsSpecial.clear();
    RefreshOwner();
}

// Ends these five types whatever their remaining count, running their end hooks; the switch passes
// over the other special types.
void HeroAlterationMgr::RemoveJungleAndPortalBuff() {
    const std::vector<SpecialPtr> specials = alterationsSpecial;
    for (auto it = specials.rbegin(); it != specials.rend(); ++it) {
        switch ((*it)->alterationTypeID) {
            case ALTERATION_TYPES::ALT_JUNGLE_DOT_BUFF:
            case ALTERATION_TYPES::ALT_JUNGLE_RANGE:
            case ALTERATION_TYPES::ALT_JUNGLE_REFLECTION:
            case ALTERATION_TYPES::ALT_PORTAL_LIFE_STEAL:
            case ALTERATION_TYPES::ALT_PORTAL_REGEN:
                RemoveAlterationSpecial(*it);
                break;
            default:
                break;
        }
    }
    RefreshOwner();
}
