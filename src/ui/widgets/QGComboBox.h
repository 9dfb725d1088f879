#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class GameObject;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine

// A drop-down of texts: the toggle on the box opens a scrolling list of entries, and choosing
// an entry copies its text into the box. While open the list hangs under the nearest canvas,
// drawn over everything, and follows the box every frame.
//
// The box binds its own toggle, and the button of every entry it adds (choosing closes the
// list); a scene wires the arrow buttons to PreviousScrollPosition / NextScrollPosition and
// list clicks to OnUpdateClickEdit.
class QGComboBox : public engine::UIBehaviour {
public:
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::RectTransform> scrollListMenu;
    engine::Ref<engine::RectTransform> scrollListMenuContent;
    // The template of one entry (a text label, optionally a layout element).
    std::string elementTemplate;
    engine::Ref<engine::RectTransform> scrollBarPanel;
    engine::Ref<engine::Text> currentValueText;
    int32_t maxElementToShow = 5;
    bool forceElementValue = false;
    bool autoValidate = false;
    int32_t currentIndexPos = 0;
    // Game time of the last click in the list.
    float lastEditByClick = -1.0f;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    std::string GetValue() const;
    void OnSetTextValue(engine::Ref<engine::Text> value);
    void AddElement(const std::string& element);
    void SetElements(const std::vector<std::string>& elements);
    void ClearElements();

    void ValidateCurrentText();
    void UpdateListSize();
    void OnToggleValueChanged();
    void PreviousScrollPosition();
    void NextScrollPosition();
    void SetScrollPosition(int32_t newPosition);
    void UpdateScrollIndexPosition();
    void SetScrollToIndexPosition();
    void OnUpdateClickEdit();
    void Test();

    // The entries in list order (those being destroyed left out).
    std::vector<engine::GameObject*> Elements() const;
    bool IsOpen() const;

    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    engine::Toggle* OwnToggle() const;
    // Builds one entry under the list without resizing.
    void MakeElement(const std::string& element);
    void DestroyElements();
    // The box's rectangle in the local space of `space`.
    core::Rect BoundsIn(engine::Transform& space) const;
    void Choose(engine::Ref<engine::Text> label);
    void OnToggle(bool isOn);

    bool toggleBound_ = false;
};
