#pragma once

#include <memory>

#include "core/Math.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UITypes.h"

namespace engine {

class Graphic;
class Image;

// The colours a selectable tints its target graphic with, by state.
struct ColorBlock {
    core::Color normalColor = core::Color::white();
    core::Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    core::Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    core::Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    core::Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// Sprites a SpriteSwap transition puts on the target image by state (null keeps the image's own).
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Base of the controls: an interactable flag (also switched off by a non-interactable canvas
// group above), a visual state from the pointer and the selection, and a transition that shows
// it on the target graphic.
class Selectable : public UIBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // interactable and allowed by the canvas groups above.
    virtual bool IsInteractable() const;

    SelectionState currentSelectionState() const;
    // Makes this the event system's selected object.
    virtual void Select();

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;

protected:
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return selected_; }
    // Re-applies the transition for the present state.
    void EvaluateAndTransitionToSelectionState();
    virtual void DoStateTransition(SelectionState state);

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
};

}  // namespace engine

namespace core {
// {"normalColor": colour, ..., "colorMultiplier": n, "fadeDuration": s}; missing keys keep the
// defaults.
CORE_DECLARE_REFLECT_TRAITS(engine::ColorBlock);
// {"highlightedSprite": sprite, "pressedSprite": ..., "selectedSprite": ..., "disabledSprite":
// ...}.
CORE_DECLARE_REFLECT_TRAITS(engine::SpriteState);
}  // namespace core
