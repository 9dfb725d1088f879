#pragma once

#include <cstdint>

#include "core/Math.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"
#include "ui/curves/QGCurvePanel.h"

// Turns horizontal drags over its object into carousel roll (0.002 of a turn per pixel) and,
// whenever no drag is in progress, rolls the carousel so that its first item travels to the
// snap target at 0.8 of a turn per second (scaled time). A release picks the place nearer to
// the first item as the new target.
class QGCurvePanelScroller : public engine::Behaviour,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
public:
    static constexpr float kRollPerPixel = 0.002f;
    static constexpr float kSnapSpeed = 0.8f;

    bool inverseTranslation = false;
    engine::Ref<QGCurvePanel> curvePanel;
    engine::UIEvent<> onRoll;
    engine::UIEvent<> onSnap;

    core::Vector2 lastMousePosition;
    bool isDown = false;
    engine::Ref<QGCurveInstanceKey> snapTarget;
    QGLoop looper{1.0f};

    void Start() override;
    void Update() override;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // The item that sits (or will sit, once snapped) at place keyIndex; null when the snap
    // target is not one of the places or no such item exists.
    QGCurveInstanceKey* GetItemAt(int32_t keyIndex) const;
    bool IsSnaping() const { return !isDown; }
    // One frame of snapping towards the target.
    void Snap();

private:
    QGCurveInstanceKey* FirstItem() const;
};
