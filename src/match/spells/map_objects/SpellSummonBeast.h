#pragma once

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/arena/Jungle.h"
#include "match/spells/framework/SpellBase.h"

// The automatic spell that calls an empty camp back: while its caster is selected every empty
// camp shows summoned beasts with a marker; the first such camp the launched caster runs into is
// chosen, and comes back at once when the move ends. One summon per turn.
class SpellSummonBeast : public SpellBase {
public:
    // The marker's children: beasts shown, camp waiting to be summoned, camp summoned.
    static constexpr int32_t kChildShown = 0;
    static constexpr int32_t kChildWaiting = 1;
    static constexpr int32_t kChildSummoned = 2;
    static constexpr const char* kWaitKey = "WaitToSummon";
    static constexpr const char* kSummonKey = "SummonBeast";

    using SpellBase::SpellBase;

    void OnSelect() override;
    void OnDeselect() override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnBeginTurn() override;
    void OnJungleCollide(Jungle* jungle) override;
    void OnDead() override;
    void OnMove() override;
    void OnEndMove() override;

    void ShowBeasts();
    void HideBeasts();
    void WaitToSummonBeast();
    void SummonBeast();

    engine::Ref<Jungle> goBeastToSpwan;
    int32_t nbSummonPerTurn = 1;
    bool hasCollidedJungle = false;
    int32_t indexFeedbackSummonBeast = -1;
    engine::Ref<engine::GameObject> feedbackSummonBeast;
    // One marker per camp of the arena's list (an entry is empty without a marker template).
    // Made at the first begin-turn call; until then every marker reads as none.
    std::vector<engine::Ref<engine::GameObject>> listFeedbackSummonBeasts;
    bool markersMade = false;

private:
    engine::GameObject* Marker(size_t index) const;
    void Forget();
};
