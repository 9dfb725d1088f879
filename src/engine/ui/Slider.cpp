/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Value
 * changes go through Set, which clamps, stores, redraws and then notifies. Pointer input comes in
 * through MayDrag, is turned into a position from 0 to 1 along the track by NormalizedValueAt, and
 * reaches Set through SetNormalizedValue. offset_, written on each accepted press, carries the
 * grip point over to the drags that follow.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "core/Mathf.h"
#include "engine/GameObject.h"
#include "engine/ui/FastCast.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value is unchanged, yet its place in the range has moved: 5 in 0
    // to 10 sits at 0.5, in 0 to 20 at 0.25. Hence the separate redraw.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

// The result indexes a Vector2: 0 for x, 1 for y.
int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}

bool Slider::reverseValue() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::ClampValue(float v) const {
    // The bounds are sorted because minValue_ may be set above maxValue_, which gives a range that
    // runs backwards.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    float clamped = core::Mathf::Clamp(v, lo, hi);
    // Rounding comes after clamping: in 0 to 10, 3.6 becomes 4 and 12.7 becomes 10.
    if (wholeNumbers_)
        clamped = std::round(clamped);
    return clamped;
}

float Slider::normalizedValue() const {
    // A range without extent has no meaningful position, and dividing by it must be avoided, so it
    // reads as 0.
    if (core::Mathf::Approximately(minValue_, maxValue_))
        return 0.0f;
    return core::Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(core::Mathf::Lerp(minValue_, maxValue_, v));
}

void Slider::Set(float v, bool sendCallback) {
    const float next = ClampValue(v);
    // Compares the clamped value, so pushing past an end that is already reached neither redraws
    // nor notifies.
    if (next == value_)
        return;
    value_ = next;
    // The visuals are updated before the callback, so listeners see a slider that already shows
    // the new value.
    UpdateVisuals();
    if (sendCallback)
        onValueChanged.Invoke(next);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        core::Vector2 anchorMin(0.0f, 0.0f);
        core::Vector2 anchorMax(1.0f, 1.0f);
        auto* image = fill->gameObject()->GetComponent<Image>();
        // A filled image draws the portion itself, so its anchors stay stretched over the parent.
        // Otherwise one edge moves: at n = 0.3 the far anchor goes to 0.3, or the near one to 0.7
        // when reversed.
        if (image != nullptr && image->type == ImageType::Filled) {
            image->SetFillAmount(n);
        } else if (reverseValue()) {
            anchorMin[a] = 1.0f - n;
        } else {
            anchorMax[a] = n;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = handleRect.get()) {
        // Across the axis the handle spans its parent.
        core::Vector2 anchorMin(0.0f, 0.0f);
        core::Vector2 anchorMax(1.0f, 1.0f);
        // Both anchors meet at one point along the axis, so the handle moves without being
        // stretched.
        anchorMin[a] = anchorMax[a] = reverseValue() ? 1.0f - n : n;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

RectTransform* Slider::trackRect() const {
    if (RectTransform* handle = handleRect.get())
        return FastCast<RectTransform>(handle->parent());
    if (RectTransform* fill = fillRect.get())
        return FastCast<RectTransform>(fill->parent());
    return nullptr;
}

bool Slider::NormalizedValueAt(core::Vector2 screenPoint, float& normalized) {
    RectTransform* track = trackRect();
    if (track == nullptr)
        return false;
    const core::Rect r = RectTransformUtility::GetRect(*track);
    const int a = axis();
    // Guards the division below; a track with no length gives no value and the slider stays as it
    // is.
    if (r.size()[a] <= 0.0f)
        return false;
    core::Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, screenPoint, local))
        return false;
    local = local - r.position();
    // The point is measured from the corner of the track, less the grip offset. On a track 200
    // long, a pointer at 60 with an offset of 10 gives 0.25, or 0.75 when reversed.
    const float v = core::Mathf::Clamp01((local - offset_)[a] / r.size()[a]);
    normalized = reverseValue() ? 1.0f - v : v;
    return true;
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    float n = 0.0f;
    if (NormalizedValueAt(eventData.position, n))
        SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // Cleared on each press, so a press on the track is not shifted by the grip of an earlier
    // drag.
    offset_ = {};
    RectTransform* handle = handleRect.get();
    if (handle != nullptr &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position)) {
        // Taken by the handle: keep the grip point under the pointer.
        core::Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position,
                                                                     local)) {
            // The value is left alone here; it changes with the first drag, measured from the
            // handle's centre.
            offset_ = local - RectTransformUtility::GetRect(*handle).center();
        }
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayDrag(eventData))
        UpdateDrag(eventData);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);
    // Set redraws only on a change, so this also shows a direction, fillRect or handleRect that
    // was assigned directly.
    UpdateVisuals();
}

void Slider::OnRectTransformDimensionsChange() {
    UpdateVisuals();
}

const MethodTable& Slider::Methods() const {
    static const MethodTable table =
        MethodTable(&Selectable::Methods()).Add("SetValue", &Slider::SetValue);
    return table;
}

}  // namespace engine
