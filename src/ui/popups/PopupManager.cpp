/*
 * Decides which pop-up is on screen and keeps the others hidden until their turn. All bookkeeping
 * sits in one static state, so the static methods work even without a manager object. Showing
 * attaches the pop-up to a canvas and then enters it in the stack; removal erases it, drops dead
 * entries from the front and activates the next live one. Both paths end by placing the background
 * catcher behind the shown pop-up.
 */
#include "ui/popups/PopupManager.h"

#include <algorithm>

#include "app/bus/Messenger.h"
#include "app/shell/GameManager.h"
#include "core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupBackground.h"

namespace {

// Holds engine references rather than owning pointers, so an entry can become null when its object
// is destroyed; readers check before use.
struct PopupState {
    engine::Ref<PopupManager> instance;
    std::vector<engine::Ref<Popup>> stack;  // index 0 is the front
    engine::Ref<Popup> current;
    engine::Ref<engine::Image> background;
};

PopupState& State() {
    static PopupState state;
    // The static flag makes the reset hook register once, on first use. The hook replaces the
    // whole state, so instance, stack, current and background are cleared together.
    static const bool registered = [] {
        core::Statics::Register("PopupManager", [] { state = PopupState(); });
        return true;
    }();
    (void)registered;
    return state;
}

// Gone, or going at the end of this frame.
bool IsAlive(const Popup* popup) {
    return popup != nullptr && !popup->IsDestroyPending() &&
           !popup->gameObject()->IsDestroyPending();
}

engine::RectTransform* FirstCanvasOutside(const engine::Transform* excluded) {
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>()) {
        engine::Transform* t = canvas->transform();
        // Picking a canvas inside the pop-up would make the pop-up a child of its own descendant.
        if (excluded != nullptr && t->IsChildOf(excluded)) {
            continue;  // a canvas inside the pop-up itself
        }
        if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) {
            return rect;
        }
    }
    return nullptr;
}

engine::RectTransform* MakeGeneratedCanvas() {
    engine::GameObject* go = engine::GameObject::CreateUI("Generated Canvas");
    go->AddComponent<engine::Canvas>();
    go->AddComponent<engine::CanvasScaler>();
    go->AddComponent<engine::GraphicRaycaster>();
    return static_cast<engine::RectTransform*>(go->transform());
}

engine::Image* MakeBackground(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("Popup Background catcher");
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    const auto* parentRect = dynamic_cast<const engine::RectTransform*>(parent);
    rect->SetSizeDelta(parentRect != nullptr ? parentRect->sizeDelta() : core::Vector2{0.0f, 0.0f});
    auto* image = go->AddComponent<engine::Image>();
    go->AddComponent<PopupBackground>();
    if (parent != nullptr) {
        rect->SetParent(parent, false);
    }
    return image;
}

}  // namespace

PopupManager::PopupManager() {
    State();
}

PopupManager::~PopupManager() = default;

engine::Ref<PopupManager> PopupManager::instance() {
    return State().instance;
}

engine::Ref<Popup> PopupManager::current() {
    return State().current;
}

// This is the live vector, not a copy: showing or closing a pop-up while iterating over it can
// invalidate the iterators.
const std::vector<engine::Ref<Popup>>& PopupManager::popupStack() {
    return State().stack;
}

engine::Image* PopupManager::GetBackground() {
    return State().background.get();
}

void PopupManager::Awake() {
    State().instance = this;
    // Only root objects are kept across scene loads here; a manager under a parent shares that
    // parent's fate.
    if (transform()->parent() == nullptr) {
        engine::DontDestroyOnLoad(gameObject());
    }
}

void PopupManager::Show(Popup* popup) {
    // Attaching comes first because ShowBackground places the catcher under the pop-up's parent.
    AttachToCanvas(popup->transform());
    AddPopupToStack(popup);
}

void PopupManager::Remove(Popup* popup, bool callPopupRemoveFromStackCallback) {
    RemovePopupFromStack(popup, callPopupRemoveFromStackCallback);
}

void PopupManager::AttachToCanvas(engine::Transform* transformToAttach) {
    PopupState& s = State();
    engine::RectTransform* parent = nullptr;
    if (s.instance && s.instance->popupParent) {
        parent = s.instance->popupParent.get();
    }
    if (parent == nullptr) {
        parent = FirstCanvasOutside(transformToAttach);
    }
    if (parent == nullptr) {
        parent = MakeGeneratedCanvas();
    }
    // Moved ahead of the pop-up, so that when both are newly added to this parent the pop-up comes
    // later among the siblings and draws on top.
    if (s.background) {
        s.background->transform()->SetParent(parent, false);
    }
    transformToAttach->SetParent(parent, false);
}

void PopupManager::AddPopupToStack(Popup* popup) {
    PopupState& s = State();
    // Shown again while in the stack: a second entry would outlive the pop-up and, dropped
    // later, take someone else's back function with it.
    if (std::any_of(s.stack.begin(), s.stack.end(),
                    [popup](const engine::Ref<Popup>& entry) { return entry.get() == popup; })) {
        return;
    }
    // Example: with A shown, B waits and the stack is A, B; a forced F then hides A and gives F,
    // A, B. When F leaves, A is at the front and is shown again.
    if (IsAlive(s.current.get())) {
        if (!popup->forced) {
            // Waits its turn: first come, first shown.
            s.stack.push_back(popup);
            popup->gameObject()->SetActive(false);
            // Leaves before the activation call and the background update; the pop-up gets both
            // from ActivateCurrent once it reaches the front.
            return;
        }
        s.current->gameObject()->SetActive(false);
        s.stack.insert(s.stack.begin(), popup);
        s.current = popup;
        popup->gameObject()->SetActive(true);
    } else {
        s.stack.push_back(popup);
        s.current = popup;
    }
    popup->PopupHaveBeenActivated();
    ShowBackground();
}

void PopupManager::RemovePopupFromStack(Popup* popup, bool callPopupRemoveFromStackCallback) {
    PopupState& s = State();
    auto it =
        std::find_if(s.stack.begin(), s.stack.end(),
                     [popup](const engine::Ref<Popup>& entry) { return entry.get() == popup; });
    if (it != s.stack.end()) {
        // Erased before the callback, which therefore sees a stack without this pop-up. A pop-up
        // not found in the stack still gets its callback.
        s.stack.erase(it);
    }
    if (callPopupRemoveFromStackCallback && popup != nullptr) {
        popup->PopupHaveBeenRemovedFromStack();
    }
    // Each pass either stops at a live front entry or erases one, so the loop ends. An empty stack
    // clears current and hides the catcher.
    for (;;) {
        if (s.stack.empty()) {
            s.current.reset();
            HideBackground();
            return;
        }
        s.current = s.stack.front();
        if (IsAlive(s.current.get())) {
            break;
        }
        // Went away without closing (its scene unloaded): dropped as a removal.
        Popup* gone = s.current.get();
        s.stack.erase(s.stack.begin());
        // The caller's flag covers only its own pop-up; dropped entries are always announced. An
        // object already destroyed cannot be called, so the message is broadcast in its place.
        if (gone != nullptr) {
            gone->PopupHaveBeenRemovedFromStack();
        } else {
            Messenger::Broadcast(GameManager::REMOVE_POPUP_BACK_FUNCTION);
        }
    }
    ActivateCurrent();
}

// Needs a non-null current; the caller has just checked that it is alive.
void PopupManager::ActivateCurrent() {
    PopupState& s = State();
    ShowBackground();
    s.current->gameObject()->SetActive(true);
    s.current->PopupHaveBeenActivated();
}

void PopupManager::ShowBackground() {
    PopupState& s = State();
    Popup* shown = s.current.get();
    if (shown == nullptr) {
        return;
    }
    engine::Transform* parent = shown->transform()->parent();
    if (!s.background) {
        s.background = MakeBackground(parent);
    } else {
        // The catcher is only deactivated when hidden, so the same object is reused, and it moves
        // if the next pop-up hangs under another parent.
        s.background->gameObject()->SetActive(true);
        if (s.background->transform()->parent() != parent) {
            s.background->transform()->SetParent(parent, false);
        }
    }
    s.background->color = shown->backgroundColor;
    // A pop-up shown again (after waiting, or after a forced one) must draw over the catcher,
    // and the catcher over everything else under the parent.
    if (parent != nullptr) {
        // The order of the two calls matters: siblings P, X, catcher end as X, catcher, P.
        // Swapped, the catcher would lie over the pop-up.
        s.background->transform()->SetAsLastSibling();
        shown->transform()->SetAsLastSibling();
    }
}

void PopupManager::HideBackground() {
    if (engine::Image* background = State().background.get()) {
        background->gameObject()->SetActive(false);
    }
}

void PopupManager::OnBackgroundClick() {
    Popup* shown = State().current.get();
    if (shown != nullptr && shown->backgroundCanClose && shown->clientCanClose) {
        shown->Close(true, true);
    }
}

bool PopupManager::PopupToBeStacked(const Popup* popup) {
    // The pop-up must not be null once the stack has entries, as its forced flag is then read.
    return !State().stack.empty() && !popup->forced;
}

bool PopupManager::CloseByClient() {
    Popup* shown = State().current.get();
    if (shown == nullptr) {
        return false;
    }
    if (shown->clientCanClose) {
        shown->Close();
    }
    // True means a pop-up is on screen, not that it closed: one the player may not close also
    // gives true.
    return true;
}

void PopupManager::Register() {
    engine::ComponentRegistry::Register<PopupManager>("PopupManager")
        .Member("popupParent", &PopupManager::popupParent);
}
