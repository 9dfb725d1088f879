#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine
class Popup;

// Keeps the one pop-up stack of the client: which pop-up is shown (current), which ones wait
// hidden behind it, which canvas pop-ups hang under, and the full-screen background catcher
// kept right behind the shown pop-up. Index 0 of the stack is its front.
//
// - A pop-up that is not forced waits at the end of the stack while another one is shown.
// - A forced pop-up hides the current one (which stays in the stack) and is shown at once.
// - When a pop-up leaves, the front entry becomes current again; entries whose object went
//   away without closing (their scene unloaded) are dropped as they reach the front.
// Every pop-up that becomes current tells the back-key handler of its back function, and every
// removal tells it once that the pop-up left.
//
// The statics live for the whole run (a scene change does not empty the stack). The manager
// object itself is a long-lived object of the boot scene: a root one survives scene changes.
class PopupManager : public engine::Behaviour {
public:
    PopupManager();
    ~PopupManager() override;

    // Scene field: the preferred parent of every pop-up (may be unset or destroyed).
    engine::Ref<engine::RectTransform> popupParent;

    // The last manager created (a later copy replaces an earlier one).
    static engine::Ref<PopupManager> instance();
    // The shown pop-up, or null.
    static engine::Ref<Popup> current();
    static const std::vector<engine::Ref<Popup>>& popupStack();

    void Awake() override;

    // AttachToCanvas, then AddPopupToStack.
    void Show(Popup* popup);
    void Remove(Popup* popup, bool callPopupRemoveFromStackCallback = true);

    // Puts the object under popupParent (when set and alive), else under the first canvas of
    // the loaded scenes, else under a new "Generated Canvas"; the background catcher moves
    // there first. Local placement is kept.
    static void AttachToCanvas(engine::Transform* transformToAttach);
    static void AddPopupToStack(Popup* popup);
    static void RemovePopupFromStack(Popup* popup, bool callPopupRemoveFromStackCallback = true);
    static void ShowBackground();
    static void HideBackground();
    // Closes the current pop-up, with its close callback, when both its backgroundCanClose
    // and clientCanClose are set.
    static void OnBackgroundClick();

    // The pop-up would wait instead of being shown at once.
    static bool PopupToBeStacked(const Popup* popup);

    // False when nothing is shown; otherwise closes the current pop-up (Close(), the override)
    // when the player may close it, and returns true either way.
    bool CloseByClient();

    // The background catcher's image (null before the first shown pop-up).
    static engine::Image* GetBackground();
    void SetPopupParent(engine::RectTransform* parent) { popupParent = parent; }

    static void Register();

private:
    static void ActivateCurrent();
};
