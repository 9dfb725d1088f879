/*
 * Keeps the list of effects on one hero, in the order they were added, and ends them by request or
 * by turn count. Single removals and expiry go through RemoveEffect, which takes the effect off
 * the list before EndEffect runs its clean-up and callback. RemoveAllEffects instead ends each
 * effect and empties the list last. Effects are shared pointers, so a caller may still hold one
 * that has ended.
 */
#include "match/heroes/HeroSpellsEffectManager.h"

#include <algorithm>

#include "app/pools/Prefabs_Container.h"
#include "match/heroes/HeroScript.h"

HeroSpellsEffectManager::SpellEffectPtr HeroSpellsEffectManager::AddSpellEffect(
    engine::Ref<SpellBase> spellOwner, int32_t spellEffectID, int32_t roundCounter,
    int32_t prefabKey, engine::GameObject* visualObject, SpellEndEffectCallback spellEndEffectCB,
    HeroAlterationMgr::CaractPtr alterationCaractLinked) {
    // On refusal the visual object is not touched and the end callback never runs, so the caller
    // still has the object to deal with.
    if (hero != nullptr && hero->deadNbRound > 0) {
        return nullptr;
    }
    auto effect = std::make_shared<SpellEffect>();
    effect->hero = hero;
    effect->spellEffectID = spellEffectID;
    effect->roundCounter = roundCounter;
    effect->prefabKey = prefabKey;
    effect->visualObject = visualObject;
    effect->spellEndEffectCB = std::move(spellEndEffectCB);
    effect->alterationCaractLinked = std::move(alterationCaractLinked);
    effect->spellOwner = std::move(spellOwner);
    spellEffectList.push_back(effect);
    return effect;
}

bool HeroSpellsEffectManager::HasSpellEffect(int32_t spellEffectID) const {
    return std::any_of(spellEffectList.begin(), spellEffectList.end(),
                       [&](const SpellEffectPtr& e) { return e->spellEffectID == spellEffectID; });
}

std::vector<HeroSpellsEffectManager::SpellEffectPtr> HeroSpellsEffectManager::GetSpellEffects(
    int32_t spellEffectID) const {
    std::vector<SpellEffectPtr> found;
    for (const SpellEffectPtr& effect : spellEffectList) {
        if (effect->spellEffectID == spellEffectID) {
            found.push_back(effect);
        }
    }
    return found;
}

void HeroSpellsEffectManager::EndEffect(const SpellEffectPtr& effect) {
    // A key of -1 means the visual has no pool to return to, so it is left alone.
    if (engine::GameObject* visual = effect->visualObject.get();
        visual != nullptr && effect->prefabKey != -1) {
        if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
            pool->ReleaseGO(effect->prefabKey, visual);
        }
    }
    if (effect->alterationCaractLinked != nullptr && effect->hero != nullptr) {
        effect->hero->heroAlterationMgr.RemoveAlterationCaract(effect->alterationCaractLinked);
    }
    if (effect->spellEndEffectCB) {
        effect->spellEndEffectCB(effect);
    }
}

void HeroSpellsEffectManager::RemoveEffect(const SpellEffectPtr& spellEffect) {
    // Matches by pointer, not by id. An effect already removed is not found, so its ending does
    // not run twice.
    const auto at = std::find(spellEffectList.begin(), spellEffectList.end(), spellEffect);
    if (at == spellEffectList.end()) {
        return;
    }
    // Kept alive while its callback runs.
    const SpellEffectPtr effect = *at;
    spellEffectList.erase(at);
    EndEffect(effect);
}

void HeroSpellsEffectManager::RemoveEffectWithSpellEffectID(int32_t spellEffectID, bool clearAll) {
    // Iterates a copy, since RemoveEffect and the callbacks it runs can change the list.
    const std::vector<SpellEffectPtr> effects = spellEffectList;
    for (auto it = effects.rbegin(); it != effects.rend(); ++it) {
        if ((*it)->spellEffectID != spellEffectID) {
            continue;
        }
        RemoveEffect(*it);
        if (!clearAll) {
            return;
        }
    }
}

void HeroSpellsEffectManager::RemoveAllEffects() {
    const std::vector<SpellEffectPtr> effects = spellEffectList;
    for (const SpellEffectPtr& effect : effects) {
        EndEffect(effect);
    }
    spellEffectList.clear();
}

void HeroSpellsEffectManager::OnSwitchTurn(int32_t round) {
    (void)round;
    std::vector<SpellEffectPtr> ended;
    for (const SpellEffectPtr& effect : spellEffectList) {
        // -1 marks an effect without a time limit. The others end when the counter reaches 0: one
        // added with 3 goes 2, 1, 0 and ends on the third switch.
        if (effect->roundCounter == -1) {
            continue;
        }
        if (--effect->roundCounter <= 0) {
            ended.push_back(effect);
        }
    }
    // Removal waits until the counting loop is over, because erasing inside it would invalidate
    // its iterators.
    for (const SpellEffectPtr& effect : ended) {
        RemoveEffect(effect);
    }
}
