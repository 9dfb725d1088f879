#pragma once

#include <cstdint>
#include <memory>

#include "data/IPlayerDataEventFlagChangeListener.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/scroll/QGScrollList.h"

// The inbox: the player's mail, fetched from the web gateway each time the window opens, and
// its unread count for the lobby's badge.
class InboxPanel : public engine::Behaviour {
public:
    engine::Ref<QGScrollList> inboxScrollList;
    engine::Ref<engine::GameObject> noMessagesReceived;
    int32_t messageTextSize = 80;
    int32_t messageOthersSize = 80;
    float fontSize = 24.0f;
    int32_t badge = 0;

    void Refresh();
    void RefreshBadge();
    // Lists loaded and counts answered (for tests and tools).
    int32_t refreshesAnswered() const { return refreshesAnswered_; }
    int32_t badgesAnswered() const { return badgesAnswered_; }

private:
    int32_t refreshesAnswered_ = 0;
    int32_t badgesAnswered_ = 0;
};

// The window that holds the inbox; one of the social screen's three windows, and showing any
// of them hides the others.
class MessageWindow : public engine::Behaviour {
public:
    static engine::Ref<MessageWindow> _instance;
    static engine::Ref<MessageWindow> instance() { return _instance; }

    engine::Ref<engine::GameObject> visibleWindow;
    engine::Ref<InboxPanel> inboxPanel;

    // Forwards the player's flags to the window it was made for.
    class InternalPlayerFlagsListener : public IPlayerDataEventFlagChangeListener {
    public:
        explicit InternalPlayerFlagsListener(MessageWindow& window) : window_(window) {}
        void OnEventFlagChange(int32_t flag) override { window_.OnEventFlagChange(flag); }

    private:
        MessageWindow& window_;
    };
    std::unique_ptr<InternalPlayerFlagsListener> playerEventFlagListener;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    void ShowInbox() { Show(); }
    void Hide();
    void HideWithBackButton();
    void SetVisible(bool visible);
    bool IsVisible() const;
    void ToggleVisible() { SetVisible(!IsVisible()); }
    void CloseContributorsPopup();
    void OnEventFlagChange(int32_t flag);

private:
    engine::Routine ListenWhenPlayerExists();
    bool listening_ = false;
};

void RegisterMessageWindowComponents();
