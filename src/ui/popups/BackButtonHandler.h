#pragma once

#include <cstddef>
#include <vector>

#include "app/shell/GameManager.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

class Popup;

// The back key (Escape here) undoes the most recent thing the player opened. Two class-wide
// stacks of back functions: one for the pop-ups (fed by the pop-ups' bus events) and one for
// screens and panels; the key pops and runs the top function, pop-ups first. With both stacks
// empty it runs the scene's own back action, when a live scene object has set one.
//
// A pop-up entry remembers the pop-up that was shown when it was pushed. The key drops entries
// whose pop-up has gone or is no longer the shown one before running anything: a forced pop-up
// leaves the function of the one under it on the stack, and that stale copy must never close
// a pop-up twice or swallow the key.
class BackButtonHandler : public engine::Behaviour {
public:
    using BackFunction = GameManager::BackFunction;

    struct PopupEntry {
        BackFunction function;
        engine::Ref<Popup> popup;  // the pop-up shown at the push
        bool fromPopup = false;    // false: pushed while no pop-up was shown
    };

    BackButtonHandler();
    ~BackButtonHandler() override;

    // The first handler created reads the key; a root handler survives scene changes.
    static engine::Ref<BackButtonHandler> instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Screen stack: pushes unless the top is the same function.
    static void AddBackFunctionToStack(BackFunction backFct);
    // Pops and returns the top (an empty function when the stack is empty).
    static BackFunction RemoveLastBackFunctionFromStack();
    // Drops every screen entry bound to that object (an object going away must leave no
    // function behind that would run on it).
    static void RemoveBackFunctionsOf(const void* target);
    // Pop-up stack: pushes (no equality test).
    static void AddPopupBackFunctionToStack(BackFunction backFct);
    // Pops the top when there is one.
    static void RemoveLastPopupBackFunctionFromStack();
    // Both stacks emptied, and the two pop-up events subscribed again (once each); the pop-up
    // shown at that moment pushes its function again.
    static void ResetBackFunctionStacks();

    // What the key does (called by the handler's Update when Escape went down). With both
    // stacks empty: the start scene while the boot scene's loading canvas is up (once start-up
    // has ended, else nothing), the quit confirmation in the lobby, otherwise the scene's own
    // action.
    static void OnBackKey();
    // The quit confirmation: "Yes" drops the top screen entry and quits, "Cancel" only closes.
    static void ShowClosePopup();

    // The back action of a scene other than the lobby for empty stacks (the match's surrender
    // or leave-replay confirmation): runs only while owner exists. A null owner or empty action
    // clears it.
    static void SetSceneBackAction(engine::Object* owner, BackFunction action);

    static const std::vector<BackFunction>& backFunctionStack();
    static const std::vector<PopupEntry>& popupBackFunctionStack();

    static void Register();
};
