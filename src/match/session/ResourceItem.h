#pragma once

#include <cstdint>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Text;
}

// One pooled resource item on the match screen (a coin, a bonus-time item or a star): it
// jumps in an arc to a landing point near where it started, rests, flies to its target and
// goes back to its pool. Bush drops credit their gold when they are set up; bonus-time items
// give their time when they arrive.
class ResourceItem : public engine::Behaviour, public engine::IPointerEnterHandler {
public:
    enum class ResourceStat : int32_t {
        Idle = 0,
        Droping = 1,
        OnTheGround = 2,
        Collecting = 3,
        Finished = 4,
    };

    int32_t prefabKeyName = 0;
    int32_t resourceType = 0;
    bool resourceCollected = false;
    bool auto_collect = false;
    float delay = 0.8f;
    float timer = -1.0f;
    core::Vector3 originePos;
    core::Vector3 dropPosition;
    core::Vector3 dropDirection;
    core::Vector3 finalPos;
    engine::Ref<engine::Text> textCounter;
    ResourceStat currentStat = ResourceStat::Idle;
    bool fromBush = false;

    void Init(int32_t _resourceType, int32_t _prefabKeyName, core::Vector3 direction,
              core::Vector3 _finalPos, bool _auto_collect);
    void InitFromBush(int32_t _resourceType, int32_t _prefabKeyName, core::Vector3 direction,
                      core::Vector3 _finalPos, bool _auto_collect);
    // A random direction 200 units from p, kept inside the arena's screen rectangle.
    static core::Vector2 RandomPositionCircle(core::Vector2 position);
    void Update() override;
    void MoveCloche(core::Vector3 targetPosition);
    void MoveTranslateLinear(core::Vector3 targetPosition);
    void Release();
    int32_t GetResourceType() const { return resourceType; }
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void RemoveRessource();

    static void Register();

private:
    void SetUp(int32_t type, int32_t key, core::Vector3 direction, core::Vector3 target,
               bool autoCollect, bool bush);
};
