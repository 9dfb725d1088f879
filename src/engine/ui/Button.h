#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A selectable that fires onClick when clicked (or submitted with Return while selected), if it
// is active and interactable at that moment.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    // onClick when active and interactable (what a click does).
    void Press();

    const MethodTable& Methods() const override;
};

}  // namespace engine
