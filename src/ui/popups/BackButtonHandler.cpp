/*
 * Keeps the back functions in one class-wide state and runs at most one per press of Escape.
 * Pop-ups reach their stack through two bus listeners, subscribed by ResetBackFunctionStacks;
 * screens call the static functions directly, and the match uses the callbacks installed by
 * Register. OnBackKey tries pop-ups, screens, the loading canvas, the lobby's quit confirmation
 * and the scene action, in that order. The stacks do not belong to a handler object, so they
 * outlive the one that reads the key.
 */
#include "ui/popups/BackButtonHandler.h"

#include "match/api/MatchEntry.h"

#include "app/bus/Messenger.h"
#include "app/shell/App.h"
#include "app/texts/TextManager.h"
#include "core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Input.h"
#include "platform/DeviceActions.h"
#include "ui/popups/BasicPopupTemplate.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupConfirm.h"
#include "ui/popups/PopupManager.h"

namespace {

constexpr const char* kLobbyScene = "MainMenu";

struct BackState {
    engine::Ref<BackButtonHandler> instance;
    std::vector<BackButtonHandler::BackFunction> screens;
    std::vector<BackButtonHandler::PopupEntry> popups;
    engine::Ref<engine::Object> sceneActionOwner;
    BackButtonHandler::BackFunction sceneAction;
};

// The first call also registers a reset that assigns a fresh BackState, dropping the handler, both
// stacks and the scene action together.
BackState& State() {
    static BackState state;
    static const bool registered = [] {
        core::Statics::Register("BackButtonHandler", [] { state = BackState(); });
        return true;
    }();
    (void)registered;
    return state;
}

const Callback<GameManager::BackFunction> kAddListener(
    &BackButtonHandler::AddPopupBackFunctionToStack);
const Callback<> kRemoveListener(&BackButtonHandler::RemoveLastPopupBackFunctionFromStack);

// Removing before adding keeps a single subscription however often the stacks are reset.
// type_identity_t keeps the listener out of deduction, so Args come from the event alone.
template <class... Args>
void Resubscribe(const BusEvent<Args...>& event,
                 const Callback<std::type_identity_t<Args>...>& listener) {
    if (Messenger::eventTable().count(event.name) != 0) {
        Messenger::RemoveListener(event, listener);
    }
    Messenger::AddListener(event, listener);
}

// A pop-up entry is stale once its pop-up has gone or another one is shown.
bool IsStale(const BackButtonHandler::PopupEntry& entry) {
    // An entry pushed with no pop-up shown has nothing to outlive, so it never counts as stale.
    if (!entry.fromPopup) {
        return false;
    }
    Popup* popup = entry.popup.get();
    return popup == nullptr || popup->IsClosing() || PopupManager::current().get() != popup;
}

}  // namespace

BackButtonHandler::BackButtonHandler() {
    State();
}

BackButtonHandler::~BackButtonHandler() = default;

engine::Ref<BackButtonHandler> BackButtonHandler::instance() {
    return State().instance;
}

void BackButtonHandler::Awake() {
    BackState& s = State();
    if (!s.instance) {
        s.instance = this;
    }
    if (transform()->parent() == nullptr) {
        engine::DontDestroyOnLoad(gameObject());
    }
}

void BackButtonHandler::Update() {
    if (State().instance == this && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        OnBackKey();
    }
}

void BackButtonHandler::OnDestroy() {
    // Only the handler that holds the slot clears it; destroying a second one leaves the key
    // reader in place.
    if (State().instance == this) {
        State().instance.reset();
    }
}

void BackButtonHandler::AddBackFunctionToStack(BackFunction backFct) {
    auto& screens = State().screens;
    // Only the top is compared, so A, B, A is a possible stack while A, A is not.
    if (!screens.empty() && screens.back() == backFct) {
        return;
    }
    screens.push_back(std::move(backFct));
}

BackButtonHandler::BackFunction BackButtonHandler::RemoveLastBackFunctionFromStack() {
    auto& screens = State().screens;
    if (screens.empty()) {
        return {};
    }
    BackFunction top = std::move(screens.back());
    screens.pop_back();
    return top;
}

void BackButtonHandler::RemoveBackFunctionsOf(const void* target) {
    if (target == nullptr) {
        return;
    }
    // Searches the whole screen stack, not just its top; pop-up entries and the scene action are
    // left as they are.
    std::erase_if(State().screens,
                  [target](const BackFunction& f) { return f.Target() == target; });
}

void BackButtonHandler::AddPopupBackFunctionToStack(BackFunction backFct) {
    // The pop-ups push their function when they become the shown one.
    engine::Ref<Popup> shown = PopupManager::current();
    // The flag is stored because an empty reference alone could not tell a pop-up that has since
    // gone from a push made with none shown.
    State().popups.push_back(PopupEntry{std::move(backFct), shown, static_cast<bool>(shown)});
}

void BackButtonHandler::RemoveLastPopupBackFunctionFromStack() {
    auto& popups = State().popups;
    if (!popups.empty()) {
        popups.pop_back();
    }
}

void BackButtonHandler::ResetBackFunctionStacks() {
    BackState& s = State();
    s.screens.clear();
    s.popups.clear();
    // Subscribed before the shown pop-up is asked to push again below: its function arrives
    // through the add event and would be missed otherwise.
    Resubscribe(GameManager::ADD_POPUP_BACK_FUNCTION, kAddListener);
    Resubscribe(GameManager::REMOVE_POPUP_BACK_FUNCTION, kRemoveListener);
    // A scene shows its first pop-ups (a skill unlocked, the daily quests) while it starts, before
    // it reports ready: the one shown keeps its way back, or the key would ask to quit under it.
    if (Popup* shown = PopupManager::current().get(); shown != nullptr && !shown->IsClosing()) {
        shown->PopupHaveBeenActivated();
    }
}

void BackButtonHandler::OnBackKey() {
    BackState& s = State();
    // With entries for P1 and then P2, and P2 closed so that P1 is shown again, P2's entry is
    // dropped and P1's function runs. Stale entries under a valid top stay until they surface.
    while (!s.popups.empty() && IsStale(s.popups.back())) {
        s.popups.pop_back();
    }
    if (!s.popups.empty()) {
        // Popped before it runs: the function may well push or pop entries itself.
        BackFunction top = std::move(s.popups.back().function);
        s.popups.pop_back();
        // An empty function still uses up the key press: the return below keeps it from reaching
        // the screen stack.
        if (top) {
            top();
        }
        return;
    }
    if (!s.screens.empty()) {
        BackFunction top = RemoveLastBackFunctionFromStack();
        if (top) {
            top();
        }
        return;
    }
    App* app = App::Instance.get();
    if (app != nullptr && app->canvas && app->canvas->activeInHierarchy()) {
        // The boot scene's loading canvas: back leads to the start scene once start-up is done.
        if (app->isDone) {
            app->ShowStartScene();
        }
        return;
    }
    if (app != nullptr && app->current == kLobbyScene) {
        ShowClosePopup();
        return;
    }
    // The owner is tested at each press, so an action whose owner has been destroyed is not run.
    if (s.sceneActionOwner && s.sceneAction) {
        // Copied, not moved: the action stays set for the next press, and the running copy
        // survives if it calls SetSceneBackAction itself.
        BackFunction action = s.sceneAction;
        action();
    }
}

// Needs a live template holder, since Templates() throws without one.
void BackButtonHandler::ShowClosePopup() {
    PopupConfirm::Show(
        BasicPopupTemplateBehaviour::Templates().defaultPositiveNegativeLittle,
        TextManager::Tr("_POPUP_QUIT_APPLICATION_TITLE", "Are you sure ?"),
        TextManager::Tr("_POPUP_QUIT_APPLICATION_CONTENT", "You will quit the application"),
        TextManager::Tr("_POPUP_QUIT_APPLICATION_BTN_CONFIRM", "Yes"),
        TextManager::Tr("_POPUP_QUIT_APPLICATION_BTN_CANCEL", "Cancel"), Popup::Action([] {
            // The returned function is discarded, not run: the entry is only taken off before
            // quitting.
            RemoveLastBackFunctionFromStack();
            platform::DeviceActions::Current().Quit();
        }),
        Popup::Action(), false, true);
}

// There is one slot, so a new owner and action replace the previous pair.
void BackButtonHandler::SetSceneBackAction(engine::Object* owner, BackFunction action) {
    BackState& s = State();
    if (owner == nullptr || !action) {
        s.sceneActionOwner.reset();
        s.sceneAction = {};
        return;
    }
    s.sceneActionOwner = owner;
    s.sceneAction = std::move(action);
}

const std::vector<BackButtonHandler::BackFunction>& BackButtonHandler::backFunctionStack() {
    return State().screens;
}

const std::vector<BackButtonHandler::PopupEntry>& BackButtonHandler::popupBackFunctionStack() {
    return State().popups;
}

void BackButtonHandler::Register() {
    engine::ComponentRegistry::Register<BackButtonHandler>("BackButtonHandler");
    // The match's menus reach the screen stack through its front door.
    MatchEntry::InstallBackKeyStack(
        {[](const core::Callback<>& backFct) { AddBackFunctionToStack(backFct); },
         [] { RemoveLastBackFunctionFromStack(); },
         [](const void* target) { RemoveBackFunctionsOf(target); },
         [](engine::Object* owner, const core::Callback<>& action) {
             SetSceneBackAction(owner, action);
         }});
}
