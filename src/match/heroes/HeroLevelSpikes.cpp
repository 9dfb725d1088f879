/*
 * Swings each child spike between its recorded start and a point along its own up axis. Start
 * records the local positions, the setter switches the pulse and rewinds its cycle, and Update
 * moves the spikes only while it is on. Positions are matched to children by index, so the child
 * order must stay as Start found it.
 */
#include "match/heroes/HeroLevelSpikes.h"

#include <algorithm>

#include "core/Quaternion.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"

void HeroLevelSpikes::Start() {
    list_startLocalPositionSpikes.clear();
    for (int32_t i = 0; i < transform()->childCount(); ++i) {
        list_startLocalPositionSpikes.push_back(transform()->GetChild(i)->localPosition());
    }
}

void HeroLevelSpikes::set_isAnimScaleLauched(bool value) {
    if (value == isAnimScaleLaunched) {
        return;
    }
    if (!value) {
        // Bounded by both sizes: a child added after Start has no recorded position and stays
        // where it is.
        const int32_t count = std::min<int32_t>(
            transform()->childCount(), static_cast<int32_t>(list_startLocalPositionSpikes.size()));
        for (int32_t i = 0; i < count; ++i) {
            transform()->GetChild(i)->SetLocalPosition(list_startLocalPositionSpikes[i]);
        }
    }
    timerAnim = 0.0f;
    isAnimScaleLaunched = value;
    areSpikesExpanding = true;
}

void HeroLevelSpikes::Update() {
    if (!isAnimScaleLaunched) {
        return;
    }
    // Fraction of the half-cycle done: 0.06 s of 0.15 gives 0.4, so a spike stands 4 units out
    // when expanding and 6 when returning.
    const float t = TIME_ANIM > 0.0f ? timerAnim / TIME_ANIM : 1.0f;
    const int32_t count = std::min<int32_t>(
        transform()->childCount(), static_cast<int32_t>(list_startLocalPositionSpikes.size()));
    for (int32_t i = 0; i < count; ++i) {
        engine::Transform* spike = transform()->GetChild(i);
        const core::Vector3 start = list_startLocalPositionSpikes[i];
        const core::Vector3 up = spike->localRotation() * core::Vector3{0.0f, 1.0f, 0.0f};
        const core::Vector3 end = start + up * kSpikeTravel;
        spike->SetLocalPosition(areSpikesExpanding ? core::Vector3::Lerp(start, end, t)
                                                   : core::Vector3::Lerp(end, start, t));
    }
    timerAnim += engine::Time::deltaTime();
    if (timerAnim >= TIME_ANIM) {
        timerAnim = 0.0f;
        areSpikesExpanding = !areSpikesExpanding;
    }
}

void HeroLevelSpikes::Register() {
    engine::ComponentRegistry::Register<HeroLevelSpikes>("HeroLevelSpikes")
        .Member("TIME_ANIM", &HeroLevelSpikes::TIME_ANIM);
}
