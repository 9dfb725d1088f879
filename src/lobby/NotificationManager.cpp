/*
 * Keeps the lobby's badges, with each count stored in the badge's own label instead of in a field.
 * Setters write the label and most then decide visibility by reading it back, so the text has to
 * be written before the badge is shown. Awake publishes the manager to the rest of the program,
 * through the instance and a quest adapter, and Start fills three badges once the application is
 * loaded and connected. Other code reaches the badges through LobbyBadges, which looks up the
 * instance at the time of the call.
 */
#include "lobby/NotificationManager.h"

#include <limits>
#include <memory>

#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "core/TextForm.h"
#include "data/DailyQuestLobby.h"
#include "data/EntityCollectionDatas.h"
#include "data/PlayerData.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// Counts are read and written while badges are hidden, so the search asks for inactive children as
// well.
engine::Text* Label(const engine::GameObject* badge) {
    return badge != nullptr ? badge->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void SetCount(engine::GameObject* badge, int32_t value) {
    ui::SetLabel(Label(badge), std::to_string(value));
}

// Shown when asked and the count is above 0.
void ShowIfCounted(engine::GameObject* badge, bool show) {
    ui::SetShown(badge, show && NotificationManager::Count(badge) > 0);
}

// Adds in 64 bits and clamps to the 32-bit range, since a signed overflow would be undefined:
// 2147483647 plus 1 stays 2147483647.
int32_t Step(int32_t count, int32_t delta) {
    const int64_t next = int64_t{count} + delta;
    return next > std::numeric_limits<int32_t>::max()   ? std::numeric_limits<int32_t>::max()
           : next < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                        : static_cast<int32_t>(next);
}

// The quest data reaches the badges through this while the lobby exists.
class BadgeQuestLobby : public DailyQuestLobby {
public:
    // The manager is looked up on each call instead of being stored, so a call made while no
    // manager exists is dropped. The two overrides that follow work the same way.
    void SetNbQuestNotifValue(int32_t value) override {
        if (NotificationManager* badges = NotificationManager::getInstance()) {
            badges->SetNbQuestNotifValue(value);
        }
    }
    void SetBtnNbNewsNotifValue(int32_t value) override {
        if (NotificationManager* badges = NotificationManager::getInstance()) {
            badges->SetBtnNbNewsNotifValue(value);
        }
    }
    void ShowBtnNewsNotif(bool show) override {
        if (NotificationManager* badges = NotificationManager::getInstance()) {
            badges->ShowBtnNewsNotif(show);
        }
    }
    // Null when there is no lobby menu or the menu has no quest button, so callers have to test
    // the result.
    engine::GameObject* buttonDailyQuest() override {
        const LaunchMenu* menu = LaunchMenu::instance.get();
        return menu != nullptr && menu->buttonDailyQuest ? menu->buttonDailyQuest->gameObject()
                                                         : nullptr;
    }
};

}  // namespace

engine::Ref<NotificationManager> NotificationManager::instance;

NotificationManager::NotificationManager() {
    // A function-local static runs its initialiser once, so the hooks are registered with the
    // first manager and not again for later ones. Both lambdas read instance when they are called,
    // which lets them serve whichever manager is current.
    static const bool registered = [] {
        core::Statics::Register("NotificationManager::instance",
                                [] { NotificationManager::instance.reset(); });
        LobbyBadges::SetSource(
            []() -> LobbyBadges* { return NotificationManager::instance.get(); });
        return true;
    }();
    (void)registered;
}

NotificationManager::~NotificationManager() = default;

void NotificationManager::Awake() {
    // The latest manager to awake takes over the instance and the quest adapter.
    instance = this;
    DailyQuestLobby::SetCurrent(std::make_shared<BadgeQuestLobby>());
}

void NotificationManager::Start() {
    StartCoroutine(StartRoutine());
}

engine::Routine NotificationManager::StartRoutine() {
    while (true) {
        // Both pointers are fetched again each frame, as either object may appear, or be replaced,
        // while this waits.
        const App* app = App::Instance.get();
        const GameManager* manager = GameManager::instance().get();
        if (app != nullptr && app->GetState() == AppState::Loaded && manager != nullptr &&
            manager->IsConnected()) {
            break;
        }
        co_await engine::NextFrame();
    }
    // Only these three badges get their first value here; the others keep the scene's text until
    // something sets them.
    UpdateNbMessageInboxNotification();
    SetNbEntityUpgradableNotifValue(EntityCollectionDatas::instance().GetNbEntityUpgradable());
    SetNbNewEntityNotifValue(EntityCollectionDatas::instance().GetNbNewEntity());
}

void NotificationManager::OnDestroy() {
    // Only the current manager clears the shared entries. If another has already awoken and taken
    // over, its instance and quest adapter stay in place.
    if (instance == this) {
        instance.reset();
        DailyQuestLobby::SetCurrent(nullptr);
    }
}

int32_t NotificationManager::Count(const engine::GameObject* badge) {
    const engine::Text* label = Label(badge);
    // A missing badge or label counts as 0 without a warning, so it is treated as having nothing
    // to show.
    if (label == nullptr) {
        return 0;
    }
    int32_t count = 0;
    if (!core::TryParseInt32(label->text(), count)) {
        core::Log::Warning("lobby", "badge \"" + badge->name() + "\" holds no count");
        return 0;
    }
    return count;
}

void NotificationManager::UpdateNbMessageInboxNotification() {
    const PlayerData* player = PlayerData::instance().get();
    // Without player data the count is 0, which also hides the badge in the next step.
    SetCount(notifMessageInbox.get(), player != nullptr ? player->GetMailboxUnreadsCount() : 0);
    ShowIfCounted(notifMessageInbox.get(), true);
}

// Passing true is a request, not a guarantee: a badge whose label holds 0 stays hidden. The other
// Show methods follow the same rule.
void NotificationManager::ShowMessageInboxNotification(bool show) {
    ShowIfCounted(notifMessageInbox.get(), show);
}

// Writes the number only; the badge keeps its present visibility until
// ShowMessageInboxNotification or UpdateNbMessageInboxNotification runs.
void NotificationManager::SetMessageInboxNotificationValue(int32_t value) {
    SetCount(notifMessageInbox.get(), value);
}

void NotificationManager::SetNbMessageTeamChatNotificationValue(int32_t value) {
    for (const auto& badge : notifsMessagesTeamChat) {
        SetCount(badge.get(), value);
        // Uses the value itself instead of reading the label back, and may hide as well as show: 4
        // shows each of the chat badges, 0 hides them.
        ui::SetShown(badge.get(), value > 0);
    }
}

void NotificationManager::SetNbNewEntityNotifValue(int32_t value) {
    SetCount(notifNewEntity.get(), value);
    ShowIfCounted(notifNewEntity.get(), true);
}

// Reads the label, adds one and goes through the setter, so a hidden badge at 0 becomes "1" and
// appears.
void NotificationManager::IncrNbNewEntityNotifValue() {
    SetNbNewEntityNotifValue(Step(Count(notifNewEntity.get()), 1));
}

// Avoids SetNbNewEntityNotifValue, which would show the badge again while cards remain. From 3 the
// label goes to "2" and the badge is hidden until ShowNewEntityNotif(true) brings it back with
// that count.
void NotificationManager::DecrNbNewEntityNotifValue() {
    SetCount(notifNewEntity.get(), Step(Count(notifNewEntity.get()), -1));
    ui::SetShown(notifNewEntity.get(), false);
}

void NotificationManager::ShowNewEntityNotif(bool show) {
    ShowIfCounted(notifNewEntity.get(), show);
}

void NotificationManager::SetNbEntityUpgradableNotifValue(int32_t value) {
    SetCount(notifEntityUpgradable.get(), value);
    ShowIfCounted(notifEntityUpgradable.get(), true);
}

void NotificationManager::IncrNbEntityUpgradableNotifValue() {
    SetNbEntityUpgradableNotifValue(Step(Count(notifEntityUpgradable.get()), 1));
}

void NotificationManager::ShowEntityUpgradableNotif(bool show) {
    ShowIfCounted(notifEntityUpgradable.get(), show);
}

void NotificationManager::SetNbQuestNotifValue(int32_t value) {
    if (!notifDailyQuestAvailable) {
        return;
    }
    SetCount(notifDailyQuestAvailable.get(), value);
    ShowIfCounted(notifDailyQuestAvailable.get(), true);
}

void NotificationManager::SetBtnNbNewsNotifValue(int32_t value) {
    if (!notifBtnNews) {
        return;
    }
    // Written before the panel check, so the label is already up to date when
    // ShowBtnNewsNotif(true) is called later.
    SetCount(notifBtnNews.get(), value);
    const LaunchMenu* menu = LaunchMenu::instance.get();
    if (menu != nullptr && menu->newsPanel && menu->newsPanel->activeSelf()) {
        return;
    }
    ShowIfCounted(notifBtnNews.get(), true);
}

void NotificationManager::ShowBtnNewsNotif(bool show) {
    ShowIfCounted(notifBtnNews.get(), show);
}

void NotificationManager::ShowBaseNotification(bool show) {
    ShowIfCounted(baseNotif.get(), show);
}

int32_t NotificationManager::GetBaseNotificationValue() const {
    return Count(baseNotif.get());
}

// Leaves visibility alone, so a caller that wants the badge to appear or vanish with the new count
// calls ShowBaseNotification afterwards.
void NotificationManager::SetBaseNotificationValue(int32_t value) {
    SetCount(baseNotif.get(), value);
}

void NotificationManager::Register() {
    engine::ComponentRegistry::Register<NotificationManager>("NotificationManager")
        .Member("notifMessageInbox", &NotificationManager::notifMessageInbox)
        .Member("notifsMessagesTeamChat", &NotificationManager::notifsMessagesTeamChat)
        .Member("baseNotif", &NotificationManager::baseNotif)
        .Member("notifNewEntity", &NotificationManager::notifNewEntity)
        .Member("notifEntityUpgradable", &NotificationManager::notifEntityUpgradable)
        .Member("notifDailyQuestAvailable", &NotificationManager::notifDailyQuestAvailable)
        .Member("notifBtnNews", &NotificationManager::notifBtnNews);
}
