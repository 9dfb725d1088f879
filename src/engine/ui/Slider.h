#pragma once

#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UITypes.h"

namespace engine {

// A value between minValue and maxValue (whole numbers when wholeNumbers), shown by the
// anchors of fillRect and handleRect within their parents. Pressing on the track jumps the
// value to the pointer; dragging the handle moves it with the pointer, keeping where on the
// handle it was taken.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    UIEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnRectTransformDimensionsChange() override;

    const MethodTable& Methods() const override;

    // Where the pointer sits within the track, as a normalized value (what a press would set).
    bool NormalizedValueAt(core::Vector2 screenPoint, float& normalized);
    // The track the pointer is measured against: the handle's parent, else the fill's.
    RectTransform* trackRect() const;

private:
    int axis() const;
    bool reverseValue() const;
    float ClampValue(float v) const;
    void Set(float v, bool sendCallback);
    void UpdateVisuals();
    bool MayDrag(const PointerEventData& eventData) const;
    void UpdateDrag(const PointerEventData& eventData);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    core::Vector2 offset_;
};

}  // namespace engine
