/*
 * Lets a caster pick one empty camp during its move and brings that camp back when the move ends.
 * OnSelect shows the candidates, OnJungleCollide stores the choice and records it, and OnEndMove
 * summons the camp, records that too and finishes the spell. Playback follows the same two steps,
 * told apart by the key in the record's arguments. The chosen camp, its marker and
 * hasCollidedJungle form the state of one move, cleared together by Forget; markers and camps are
 * matched by their place in the arena's list.
 */
#include "match/spells/map_objects/SpellSummonBeast.h"

#include <memory>
#include <string>

#include "app/pools/Prefabs_Container.h"
#include "engine/Transform.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/Obstacle.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/framework/SpellArgsReader.h"
#include "match/spells/map_objects/MapObjectSpellRules.h"

namespace {

// Null entries are kept, because a camp's index here is also the index of its marker. Dropping one
// would shift the camps after it onto the wrong markers.
std::vector<Jungle*> Camps() {
    std::vector<Jungle*> camps;
    if (const ObstaclesContainer* container = ObstaclesContainer::Instance()) {
        for (const engine::Ref<Jungle>& camp : container->jungleCamps_List) {
            camps.push_back(camp.get());
        }
    }
    return camps;
}

// Accepts a null marker and a child index past the end, so callers need not check: with two
// children, child 2 is ignored.
void ShowChild(engine::GameObject* marker, int32_t child, bool shown) {
    if (marker == nullptr || child >= marker->transform()->childCount()) {
        return;
    }
    marker->transform()->GetChild(child)->gameObject()->SetActive(shown);
}

}  // namespace

engine::GameObject* SpellSummonBeast::Marker(size_t index) const {
    return index < listFeedbackSummonBeasts.size() ? listFeedbackSummonBeasts[index].get()
                                                   : nullptr;
}

// Leaves indexFeedbackSummonBeast and nbSummonPerTurn alone; the first is written again by
// HideBeasts at the next choice, the second by OnBeginTurn.
void SpellSummonBeast::Forget() {
    goBeastToSpwan = {};
    hasCollidedJungle = false;
    feedbackSummonBeast = {};
}

void SpellSummonBeast::OnBeginTurn() {
    SpellBase::OnBeginTurn();
    nbSummonPerTurn = 1;
    Forget();
    // Markers are made once and reused. Later turns just hide them, after Forget, so that no camp
    // is still treated as chosen.
    if (markersMade) {
        HideBeasts();
        return;
    }
    markersMade = true;
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    for (Jungle* camp : Camps()) {
        engine::GameObject* marker = nullptr;
        if (pool != nullptr && camp != nullptr) {
            marker = pool->GetGO(Prefabs_Container::PREFAB_SPELL_SUMMON_BEAST,
                                 camp->transform()->position(), core::Quaternion::identity());
        }
        // An empty entry is added when no marker could be made, which keeps the list in step with
        // the camps.
        listFeedbackSummonBeasts.emplace_back(marker);
    }
}

void SpellSummonBeast::OnSelect() {
    SpellBase::OnSelect();
    const HeroScript* caster = heroOwner.get();
    if (caster != nullptr && !MapObjectSpellRules::IsOctopus(*caster) && nbSummonPerTurn > 0) {
        ShowBeasts();
    }
}

void SpellSummonBeast::OnDeselect() {
    SpellBase::OnDeselect();
    const HeroScript* caster = heroOwner.get();
    // A caster that is playing keeps the beasts on show after deselection; the choice of a camp or
    // the end of the move hides them.
    if (caster != nullptr && !caster->playing) {
        HideBeasts();
    }
}

void SpellSummonBeast::ShowBeasts() {
    const std::vector<Jungle*> camps = Camps();
    for (size_t i = 0; i < camps.size(); ++i) {
        if (camps[i] == nullptr || camps[i]->isActivated) {
            continue;
        }
        if (engine::GameObject* marker = Marker(i)) {
            marker->SetActive(true);
            ShowChild(marker, kChildShown, true);
        }
        camps[i]->ShowSummonBeasts();
    }
}

// Does more than hide: when a choice is set, this is where its index and marker are found.
// OnJungleCollide therefore sets goBeastToSpwan before the call and reads the index after it.
void SpellSummonBeast::HideBeasts() {
    const std::vector<Jungle*> camps = Camps();
    for (size_t i = 0; i < camps.size(); ++i) {
        engine::GameObject* marker = Marker(i);
        ShowChild(marker, kChildShown, false);
        // Tested before the comparison below, since an empty choice would otherwise match a null
        // camp.
        if (camps[i] == nullptr) {
            continue;
        }
        if (camps[i] == goBeastToSpwan.get()) {
            camps[i]->HideSummonBeasts(true);
            indexFeedbackSummonBeast = static_cast<int32_t>(i);
            feedbackSummonBeast = marker;
        } else {
            camps[i]->HideSummonBeasts(false);
            ShowChild(marker, kChildWaiting, false);
        }
    }
}

void SpellSummonBeast::WaitToSummonBeast() {
    if (!goBeastToSpwan) {
        return;
    }
    if (engine::GameObject* marker = feedbackSummonBeast.get()) {
        marker->SetActive(true);
        ShowChild(marker, kChildWaiting, true);
        ShowChild(marker, kChildSummoned, false);
    }
}

void SpellSummonBeast::SummonBeast() {
    Jungle* camp = goBeastToSpwan.get();
    if (camp == nullptr) {
        return;
    }
    engine::GameObject* marker = feedbackSummonBeast.get();
    ShowChild(marker, kChildWaiting, false);
    ShowChild(marker, kChildSummoned, true);
    camp->SummonJungleBeast();
}

void SpellSummonBeast::OnJungleCollide(Jungle* jungle) {
    SpellBase::OnJungleCollide(jungle);
    const HeroScript* caster = heroOwner.get();
    // The choice writes the record: only the client that decides the turn makes it.
    if (jungle == nullptr || caster == nullptr || !jungle->GetIsShowJungleBeast() ||
        !ArenaSession::DecidesTurn() || !caster->playing || !caster->isMoving ||
        caster->deadNbRound > 0 || nbSummonPerTurn <= 0 || hasCollidedJungle) {
        return;
    }
    // Order matters: the flag blocks a second camp in this move, the choice lets HideBeasts find
    // the marker, and the marker and index are then ready for the waiting display and the record.
    // If the third camp is hit, the index recorded is 2, and playback looks up Marker(2).
    hasCollidedJungle = true;
    goBeastToSpwan = jungle;
    HideBeasts();
    WaitToSummonBeast();
    auto args = std::make_shared<RecordArgs>();
    args->SetInt(kWaitKey, indexFeedbackSummonBeast);
    OnExecution(jungle, args);
}

void SpellSummonBeast::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    (void)target;
    // Uses the stored choice and ignores the target, so without a choice nothing is recorded.
    if (Jungle* camp = goBeastToSpwan.get()) {
        SpellBase::OnExecution(camp, std::move(spellArgs));
    }
}

void SpellSummonBeast::OnEndMove() {
    SpellBase::OnEndMove();
    if (hasCollidedJungle && nbSummonPerTurn > 0 && goBeastToSpwan) {
        // Drops from 1 to 0, after which OnSelect shows no beasts and OnJungleCollide accepts no
        // camp until the next turn begins.
        --nbSummonPerTurn;
        SummonBeast();
        auto args = std::make_shared<RecordArgs>();
        args->Set(kSummonKey, "0");
        OnExecution(goBeastToSpwan.get(), args);
        FinishSpell();
    }
    // Forgetting first makes HideBeasts treat the summoned camp like the others and clear its
    // waiting marker as well.
    Forget();
    HideBeasts();
}

void SpellSummonBeast::OnMove() {
    SpellBase::OnMove();
    // A caster set rolling again after it entered a camp (an ally's touch at its stop, a push)
    // is still in the move that chose the camp: the choice, already recorded and holding the
    // move open, stands until that move's end summons the camp.
    if (hasCollidedJungle) {
        return;
    }
    Forget();
}

void SpellSummonBeast::OnDead() {
    SpellBase::OnDead();
    const bool chosen = hasCollidedJungle;
    Forget();
    HideBeasts();
    // A camp chosen in this move left the spell in progress: a dead caster summons nothing,
    // and the move must not wait for it.
    if (chosen) {
        FinishSpell();
    }
}

void SpellSummonBeast::OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    SpellBase::OnExecutionReplay(goTarget, spellArgs);
    if (spellArgs == nullptr || spellArgs->Empty()) {
        return;
    }
    if (const std::optional<int32_t> index = SpellArgsReader::ReadInt(spellArgs, kWaitKey)) {
        auto* camp = dynamic_cast<Jungle*>(goTarget);
        if (camp == nullptr) {
            return;
        }
        goBeastToSpwan = camp;
        // The sign is tested before the cast, as -1 would turn into a huge index. A missing marker
        // still lets the camp be summoned.
        feedbackSummonBeast = *index >= 0 ? Marker(static_cast<size_t>(*index)) : nullptr;
        WaitToSummonBeast();
        return;
    }
    if (spellArgs->Find(kSummonKey) != nullptr) {
        // The camp chosen by the earlier record, whatever this one names.
        SummonBeast();
    }
}
