/*
 * Owns a hero's spells and passes game events on to them. AddSpell checks the id, builds the spell
 * through the factory table and appends it; the hooks then reach it through ForEach. Two parallel
 * lists hold the spells and their ids, and Append and RemoveSpell change both together. Queries
 * read the lists directly and hand out plain pointers, while ownership stays with the shared
 * pointers here.
 */
#include "match/spells/framework/HeroSpellsManager.h"

#include <algorithm>
#include <utility>

#include "engine/scene/ComponentRegistry.h"

// The range test also guards the table lookup in AddSpell: 38 passes, 39 and -1 are refused. The
// search then keeps each requested id from being added twice.
bool HeroSpellsManager::CanAdd(int32_t spellID) const {
    return IsSpellID(spellID) && std::find(currentSpellIDs.begin(), currentSpellIDs.end(),
                                           spellID) == currentSpellIDs.end();
}

void HeroSpellsManager::Append(std::shared_ptr<SpellBase> spell) {
    // The id is read before the move below, which leaves the local pointer empty. Position n of
    // both lists must describe the same spell, since RemoveSpell erases by shared position.
    currentSpellIDs.push_back(spell->id);
    currentSpell.push_back(std::move(spell));
}

bool HeroSpellsManager::AddSpell(int32_t spellID, HeroScript* _heroOwner) {
    if (!CanAdd(spellID)) {
        return false;
    }
    // CanAdd must have passed first, because the table is indexed without a further check.
    Append(spellClassList()[static_cast<size_t>(spellID)](spellID, _heroOwner));
    return true;
}

void HeroSpellsManager::RemoveSpell(int32_t spellID) {
    // Walks backwards so that an erase shifts only positions already visited. Removing 4 from 4,
    // 7, 4 erases position 2, skips 1, erases 0 and leaves 7.
    for (size_t i = currentSpellIDs.size(); i-- > 0;) {
        if (currentSpellIDs[i] == spellID) {
            currentSpellIDs.erase(currentSpellIDs.begin() + static_cast<std::ptrdiff_t>(i));
            currentSpell.erase(currentSpell.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Compares the id held by the spell itself, not the parallel id list; null when no spell matches.
SpellBase* HeroSpellsManager::GetSpellByID(int32_t spellID) const {
    for (const auto& spell : currentSpell) {
        if (spell->id == spellID) {
            return spell.get();
        }
    }
    return nullptr;
}

// The index is a position, not an id: with ids 9 and 4 in the list, index 1 gives spell 4. Out of
// range gives null.
SpellBase* HeroSpellsManager::GetSpellByIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= currentSpell.size()) {
        return nullptr;
    }
    return currentSpell[static_cast<size_t>(index)].get();
}

// The returned list is a snapshot that owns nothing. Later additions do not appear in it, and a
// pointer may dangle once its spell is removed.
std::vector<SpellBase*> HeroSpellsManager::get_currentSpell() const {
    std::vector<SpellBase*> spells;
    spells.reserve(currentSpell.size());
    for (const auto& spell : currentSpell) {
        spells.push_back(spell.get());
    }
    return spells;
}

template <class F>
void HeroSpellsManager::ForEach(F&& f) {
    // A hook may add or remove spells: the length is read again at each step, and the spell
    // is held while its hook runs.
    for (size_t i = 0; i < currentSpell.size(); ++i) {
        // A copy of the pointer, not a reference: an added spell may reallocate the list, and a
        // spell that removes itself would otherwise be destroyed while its own hook is running.
        const std::shared_ptr<SpellBase> spell = currentSpell[i];
        f(*spell);
    }
}

void HeroSpellsManager::ExecuteSpell(int32_t spellID, GoColliderIndexed* goTarget,
                                     const RecordArgs* spellArgs) {
    // The id is tested inside the walk, so a record for a spell the hero does not carry does
    // nothing.
    ForEach([&](SpellBase& s) {
        if (s.id == spellID) {
            s.OnExecutionReplay(goTarget, spellArgs);
        }
    });
}

int32_t HeroSpellsManager::HasSpellInProgress() const {
    for (const auto& spell : currentSpell) {
        if (spell->IsInProgress()) {
            return spell->id;
        }
    }
    // Callers must compare with -1, since 0 is a valid spell id.
    return -1;
}

bool HeroSpellsManager::HasSpellActive() const {
    // Wider than HasSpellInProgress: a spell that is only activated counts here too.
    return std::any_of(currentSpell.begin(), currentSpell.end(),
                       [](const auto& s) { return s->IsInProgress() || s->IsActived(); });
}

void HeroSpellsManager::ResetSpells() {
    // Goes through ForEach like the event hooks, so a Reset that changes the list is covered as
    // well.
    ForEach([](SpellBase& s) { s.Reset(); });
}

void HeroSpellsManager::OnSelect() {
    ForEach([](SpellBase& s) { s.OnSelect(); });
}

void HeroSpellsManager::OnDeselect() {
    ForEach([](SpellBase& s) { s.OnDeselect(); });
}

void HeroSpellsManager::OnUpdate() {
    ForEach([](SpellBase& s) { s.OnUpdate(); });
}

void HeroSpellsManager::OnBeginTurn() {
    ForEach([](SpellBase& s) { s.OnBeginTurn(); });
}

void HeroSpellsManager::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    ForEach([&](SpellBase& s) { s.OnCollide(_col, breakQTE); });
}

void HeroSpellsManager::OnCollideTerraformingTrigger(engine::Collider2D* _col) {
    ForEach([&](SpellBase& s) { s.OnCollideTerraformingTrigger(_col); });
}

void HeroSpellsManager::OnJungleCollide(Jungle* jungle) {
    ForEach([&](SpellBase& s) { s.OnJungleCollide(jungle); });
}

void HeroSpellsManager::OnCollideLevelSpike(LevelSpikeOnGround* _levelSpike) {
    ForEach([&](SpellBase& s) { s.OnCollideLevelSpike(_levelSpike); });
}

void HeroSpellsManager::OnDead() {
    ForEach([](SpellBase& s) { s.OnDead(); });
}

void HeroSpellsManager::OnMove() {
    ForEach([](SpellBase& s) { s.OnMove(); });
}

void HeroSpellsManager::OnEndMove() {
    ForEach([](SpellBase& s) { s.OnEndMove(); });
}

void HeroSpellsManager::OnMovement(core::Vector2 _previousPosition,
                                   core::Vector2 _currentPosition) {
    ForEach([&](SpellBase& s) { s.OnMovement(_previousPosition, _currentPosition); });
}

void HeroSpellsManager::OnHeroReceivedDamage(HeroScript* _srcHero, int32_t _damageReceived) {
    // The spell's hook is spelled OnHeroReceiveDamage, so an override must use that name to be
    // reached.
    ForEach([&](SpellBase& s) { s.OnHeroReceiveDamage(_srcHero, _damageReceived); });
}

void HeroSpellsManager::OnHeroChangeAllegiance(HeroScript* _srcHero) {
    ForEach([&](SpellBase& s) { s.OnHeroChangeAllegiance(_srcHero); });
}

void HeroSpellsManager::OnOctopusRemove(HeroScript* _srcHero) {
    ForEach([&](SpellBase& s) { s.OnOctopusRemove(_srcHero); });
}

void HeroSpellsManager::OnBushEnter(Bush* _bush) {
    ForEach([&](SpellBase& s) { s.OnBushEnter(_bush); });
}

void HeroSpellsManager::OnHeroRefreshColliderRadius(float newColliderRadius) {
    ForEach([&](SpellBase& s) { s.OnHeroRefreshColliderRadius(newColliderRadius); });
}

void HeroSpellsManager::OnCollide_GrowForest_Trigger(engine::Collider2D* _col) {
    ForEach([&](SpellBase& s) { s.OnCollide_GrowForest_Trigger(_col); });
}

void HeroSpellsManager::Register() {
    // Registers the component type under this name, which has to match the name used to look it
    // up.
    engine::ComponentRegistry::Register<HeroSpellsManager>("HeroSpellsManager");
}
