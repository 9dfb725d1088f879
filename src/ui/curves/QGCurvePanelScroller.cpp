/*
 * Feeds a panel's roll from two sources that isDown keeps apart: drag events while a drag lasts,
 * and Snap from Update at other times. Both add to the present roll through SetRollPosition, which
 * lays the items out again. What is steered is the panel's first item, and snapTarget is the place
 * it is led to; Start sets it to the first place and a release can move it to a neighbour of the
 * item. Without a panel, a first item or a target, snapping does nothing.
 */
#include "ui/curves/QGCurvePanelScroller.h"

#include <cmath>

#include "core/Mathf.h"
#include "engine/Time.h"

QGCurveInstanceKey* QGCurvePanelScroller::FirstItem() const {
    const QGCurvePanel* panel = curvePanel.get();
    if (panel == nullptr || panel->items.empty())
        return nullptr;
    return panel->items.front().get();
}

void QGCurvePanelScroller::Start() {
    if (const QGCurvePanel* panel = curvePanel.get(); panel != nullptr && !panel->curveKeys.empty())
        snapTarget = panel->curveKeys.front();
}

void QGCurvePanelScroller::Update() {
    if (!isDown)
        Snap();
}

void QGCurvePanelScroller::Snap() {
    QGCurvePanel* panel = curvePanel.get();
    const QGCurveInstanceKey* first = FirstItem();
    const QGCurveInstanceKey* target = snapTarget.get();
    if (panel == nullptr || first == nullptr || target == nullptr)
        return;
    const float r = looper.GetNormalizedPosition(first->percentPosition);
    const float g = looper.GetNormalizedPosition(target->percentPosition);
    // The sign comes from the shorter way round: from 0.9 to 0.1 it is +1, through the end of the
    // loop. A frame of 0.05 s gives a step of 0.8 * 0.05 = 0.04.
    const float step = looper.GetDeltaDirection(r, g) * kSnapSpeed * engine::Time::deltaTime();
    // With 0.01 left and a step of -0.04 the move becomes -0.01. On the target itself it is 0, so
    // snapping every frame leaves the roll at rest.
    const float remaining = looper.GetDistance(r, g);
    // The last bit lands exactly on the target instead of overshooting it.
    const float move = remaining < std::fabs(step) ? std::copysign(remaining, step) : step;
    panel->SetRollPosition(panel->GetRollPosition() + move);
}

void QGCurvePanelScroller::OnBeginDrag(engine::PointerEventData& eventData) {
    isDown = true;
    // Without this the first OnDrag would measure from where an earlier drag ended, and the roll
    // would jump.
    lastMousePosition = eventData.position;
    eventData.Use();
    onRoll.Invoke();
}

void QGCurvePanelScroller::OnDrag(engine::PointerEventData& eventData) {
    if (QGCurvePanel* panel = curvePanel.get()) {
        const float dx = eventData.position.x - lastMousePosition.x;
        // A movement of 50 pixels in x gives 50 * 0.002 = 0.1 of a turn, or -0.1 with
        // inverseTranslation.
        const float roll = (inverseTranslation ? -dx : dx) * kRollPerPixel;
        panel->SetRollPosition(panel->GetRollPosition() + roll);
    }
    // Each event must add only the movement since the one before it, so the position is stored
    // every time, even without a panel.
    lastMousePosition = eventData.position;
}

void QGCurvePanelScroller::OnEndDrag(engine::PointerEventData& eventData) {
    isDown = false;
    // FirstItem returns null when there is no panel, so testing first alone also guards the uses
    // of panel below.
    if (const QGCurvePanel* panel = curvePanel.get();
        const QGCurveInstanceKey* first = FirstItem()) {
        const float q = first->percentPosition;
        QGCurveInstanceKey* previous = panel->GetPreviousKey(q);
        QGCurveInstanceKey* next = panel->GetNextKey(q);
        if (previous != nullptr && next != nullptr) {
            // With q = 0.2 between places at 0.1 and 0.35 the distances are 0.1 and 0.15, so the
            // previous place wins; on a tie the next one does.
            const bool previousNearer = looper.GetDistance(q, previous->percentPosition) <
                                        looper.GetDistance(q, next->percentPosition);
            snapTarget = previousNearer ? previous : next;
        }
    }
    eventData.Use();
    onSnap.Invoke();
}

// Takes the first item as standing at the snap target, place t. Item i then stands i places
// further on, so the item at keyIndex is number keyIndex - t, wrapped by the number of places.
QGCurveInstanceKey* QGCurvePanelScroller::GetItemAt(int32_t keyIndex) const {
    const QGCurvePanel* panel = curvePanel.get();
    const QGCurveInstanceKey* target = snapTarget.get();
    if (panel == nullptr || target == nullptr)
        return nullptr;
    const auto& keys = panel->curveKeys;
    int32_t t = -1;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].get() == target) {
            t = static_cast<int32_t>(i);
            break;
        }
    }
    if (t < 0)
        return nullptr;
    // With 5 places, t = 3 and keyIndex = 1, the difference -2 wraps to 3, so item 3 is returned.
    const float n = static_cast<float>(keys.size());
    const int32_t index =
        core::Mathf::RoundToInt(core::Mathf::Repeat(static_cast<float>(keyIndex - t), n));
    // A panel may have fewer items than places, in which case some places have no item.
    if (index < 0 || static_cast<std::size_t>(index) >= panel->items.size())
        return nullptr;
    return panel->items[static_cast<std::size_t>(index)].get();
}
