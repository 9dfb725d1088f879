#pragma once

#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "ui/widgets/WidgetSteps.h"

// The social screens' own steps with their scene objects (labels and visibility are ui's); each
// does nothing when the scene left the reference unset.
namespace socialui {

// The social connection's loading overlay, while a web command is pending.
void SetLoading(bool shown);
// A row of a member, team or ranking list on the shared list pictures: ranks 1 to 3 take the
// podium's (a list without ranks passes 0), any other row the own row's or the ordinary one's,
// and the own row is tinted "71FF00FF".
void PaintRow(const engine::Ref<engine::Image>& background, int32_t rank, bool own);

// A list that opens over a screen with a full-screen catcher behind it, closed by its own
// control or by the back key (one back-key entry while it is open).
struct OverlayList {
    const engine::Ref<engine::GameObject>& list;
    const engine::Ref<engine::GameObject>& catcher;

    bool IsShown() const { return list && list->activeSelf(); }
    void Hide() const;
    // Nothing when shown already; otherwise shows both and pushes backFunction.
    template <class Owner>
    void Show(Owner* owner, void (Owner::*backFunction)()) const;
    // Pops the back-key entry and hides both, only when shown.
    void Close() const;
};

}  // namespace socialui

#include "ui/popups/BackButtonHandler.h"

namespace socialui {

template <class Owner>
void OverlayList::Show(Owner* owner, void (Owner::*backFunction)()) const {
    if (IsShown()) {
        return;
    }
    ui::SetShown(list, true);
    ui::SetShown(catcher, true);
    BackButtonHandler::AddBackFunctionToStack(BackButtonHandler::BackFunction(owner, backFunction));
}

}  // namespace socialui
