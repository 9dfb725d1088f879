/*
 * Runs the inbox: a window that is shown and hidden, and a panel that loads the messages and keeps
 * the unread badge. Showing the window hides the team and top windows and makes the panel fetch
 * its list; a change of the message event flag makes it ask only for the unread count. Answers
 * come back later, so the panel's callbacks hold a Ref and test it before touching the panel. The
 * badge itself belongs to NotificationManager and is reached through that.
 */
#include "social/MessageWindow.h"

#include <utility>
#include <vector>

#include "app/services/QGAnalytics.h"
#include "data/PlayerData.h"
#include "engine/scene/ComponentRegistry.h"
#include "lobby/NotificationManager.h"
#include "social/MessageGateway.h"
#include "social/SocialBehaviour.h"
#include "social/SocialMenu.h"
#include "social/SocialWidgets.h"
#include "social/TeamEditing.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/widgets/WidgetSteps.h"

engine::Ref<MessageWindow> MessageWindow::_instance;

namespace {

using socialui::SetLoading;

// Does nothing while there is no NotificationManager, so callers need not check for one.
void ShowInboxBadge(bool shown) {
    if (NotificationManager* notifications = NotificationManager::getInstance()) {
        notifications->ShowMessageInboxNotification(shown);
    }
}

}  // namespace

// ---- InboxPanel ----

void InboxPanel::Refresh() {
    SetLoading(true);
    engine::Ref<InboxPanel> self(this);
    MessageGateway::GetLastMessages([self](bool ok, const MessageGateway::ErrorText&,
                                           const MessageGateway::MessageList& messages) {
        // Ends the loading state before the panel is tested; otherwise a panel gone in the
        // meantime would leave it switched on.
        SetLoading(false);
        InboxPanel* panel = self.get();
        if (panel == nullptr) {
            return;
        }
        ++panel->refreshesAnswered_;
        std::vector<core::TablePtr> rows;
        std::vector<float> heights;
        // Rows and heights grow together, so heights[i] is the height of rows[i]. A failed answer,
        // or one without a list, adds nothing and is shown like an empty inbox.
        if (ok && messages) {
            for (const auto& proxy : teamediting::InboxRows(*messages)) {
                core::Value row = core::Value::Table();
                row.AsTable()->Set(core::Value("message"), core::Value(proxy));
                rows.push_back(row.AsTable());
                heights.push_back(teamediting::InboxRowHeight(
                    *proxy, panel->messageTextSize, panel->messageOthersSize, panel->fontSize));
            }
        }
        const bool any = !rows.empty();
        if (panel->inboxScrollList) {
            if (any) {
                panel->inboxScrollList->LoadData(std::move(rows), std::move(heights));
                panel->inboxScrollList->OnScrolled({0.0f, 1.0f});
            } else {
                panel->inboxScrollList->LoadData(std::vector<core::TablePtr>{});
            }
        }
        if (panel->noMessagesReceived) {
            panel->noMessagesReceived->SetActive(!any);
        }
        panel->badge = 0;
        ShowInboxBadge(false);
    });
}

void InboxPanel::RefreshBadge() {
    engine::Ref<InboxPanel> self(this);
    MessageGateway::GetUnreadsCount(
        [self](bool ok, const MessageGateway::ErrorText&, int32_t count) {
            // Only the counter needs the panel; the badge below is updated even when the panel is
            // gone.
            if (InboxPanel* panel = self.get()) {
                ++panel->badgesAnswered_;
            }
            // On failure the badge stays as it was, since the 0 that comes with it is no real
            // count.
            if (!ok) {
                return;
            }
            if (count <= 0) {
                ShowInboxBadge(false);
                return;
            }
            if (NotificationManager* notifications = NotificationManager::getInstance()) {
                notifications->SetMessageInboxNotificationValue(count);
                notifications->ShowMessageInboxNotification(true);
            }
        });
}

// ---- MessageWindow ----

void MessageWindow::Awake() {
    _instance = this;
}

void MessageWindow::Start() {
    StartCoroutine(ListenWhenPlayerExists());
}

// Waits frame by frame for the player data, then registers the listener. PlayerData gets a raw
// pointer while the window keeps ownership, so the listener must be removed before the window lets
// go of it; listening_ records that there is something to remove.
engine::Routine MessageWindow::ListenWhenPlayerExists() {
    // The player data may come after the lobby's first frame.
    while (!PlayerData::instance()) {
        co_await engine::NextFrame();
    }
    playerEventFlagListener = std::make_unique<InternalPlayerFlagsListener>(*this);
    PlayerData::instance()->AddEventFlagChangeListener(playerEventFlagListener.get());
    listening_ = true;
}

void MessageWindow::OnDestroy() {
    // A window destroyed while still waiting never registered, and the player data may itself be
    // gone by now.
    if (listening_ && playerEventFlagListener) {
        if (PlayerData* player = PlayerData::instance().get()) {
            player->RemoveEventFlagChangeListener(playerEventFlagListener.get());
        }
    }
    BackButtonHandler::RemoveBackFunctionsOf(this);
    // Cleared only if it still points here, so a newer window that has taken over in Awake is not
    // lost.
    if (_instance.get() == this) {
        _instance = nullptr;
    }
}

bool MessageWindow::IsVisible() const {
    return visibleWindow && visibleWindow->activeSelf();
}

void MessageWindow::Show() {
    // Tested before the window is activated, so showing an open window again adds no second back
    // function, though it does reload the list.
    if (!IsVisible()) {
        BackButtonHandler::AddBackFunctionToStack(
            BackButtonHandler::BackFunction(this, &MessageWindow::HideWithBackButton));
    }
    if (TeamWindow* team = TeamWindow::instance.get()) {
        team->Hide();
    }
    if (TopWindow* top = TopWindow::instance.get()) {
        top->Hide();
    }
    if (visibleWindow) {
        visibleWindow->SetActive(true);
    }
    if (inboxPanel) {
        inboxPanel->Refresh();
    }
    QGAnalytics::LogActivity("OpenPanel", core::Value("inbox"));
}

void MessageWindow::Hide() {
    // Must be asked before hiding. A hidden window takes nothing from the stack, so calling Hide
    // twice does not remove another entry.
    if (IsVisible()) {
        BackButtonHandler::RemoveLastBackFunctionFromStack();
    }
    HideWithBackButton();
}

// The back function itself: it only hides the window and leaves the stack alone, which Hide takes
// care of for the other ways of closing.
void MessageWindow::HideWithBackButton() {
    ui::SetShown(visibleWindow, false);
}

// Acts only on a change, so asking for an open window to be visible does not reload the inbox as
// Show would.
void MessageWindow::SetVisible(bool visible) {
    if (visible && !IsVisible()) {
        Show();
    } else if (!visible && IsVisible()) {
        Hide();
    }
}

void MessageWindow::CloseContributorsPopup() {
    if (engine::GameObject* givers = engine::GameObject::Find("GiversWindow")) {
        givers->SetActive(false);
    }
}

// Other flags are ignored, and a message flag fetches just the count, leaving the rows as they are
// until the next Refresh.
void MessageWindow::OnEventFlagChange(int32_t flag) {
    if (flag == static_cast<int32_t>(PlayerEventFlag::EventMessage) && inboxPanel) {
        inboxPanel->RefreshBadge();
    }
}

void RegisterMessageWindowComponents() {
    engine::ComponentRegistry::Register<InboxPanel>("InboxPanel")
        .Member("inboxScrollList", &InboxPanel::inboxScrollList)
        .Member("noMessagesReceived", &InboxPanel::noMessagesReceived)
        .Member("messageTextSize", &InboxPanel::messageTextSize)
        .Member("messageOthersSize", &InboxPanel::messageOthersSize)
        .Member("fontSize", &InboxPanel::fontSize);
    engine::ComponentRegistry::Register<MessageWindow>("MessageWindow")
        .Member("visibleWindow", &MessageWindow::visibleWindow)
        .Member("inboxPanel", &MessageWindow::inboxPanel);
}
