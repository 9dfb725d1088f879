#pragma once

#include <cstdint>

#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A handle of relative size `size` sliding along its parent; value 0..1 is its position
// (snapped to numberOfSteps steps when above 1). Dragging the handle moves it with the pointer;
// a press on the track beside it moves the value one handle size towards the pointer.
class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
public:
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    UIEvent<float> onValueChanged;

    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float v);
    int32_t numberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int32_t v);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnRectTransformDimensionsChange() override;

    const MethodTable& Methods() const override;

private:
    int axis() const;
    bool reverseValue() const;
    RectTransform* containerRect() const;
    void Set(float v, bool sendCallback);
    void UpdateVisuals();
    bool MayDrag(const PointerEventData& eventData) const;
    void UpdateDrag(const PointerEventData& eventData);

    float value_ = 0.0f;
    float size_ = 0.2f;
    int32_t numberOfSteps_ = 0;
    core::Vector2 offset_;
};

}  // namespace engine
