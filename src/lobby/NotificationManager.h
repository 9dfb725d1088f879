#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "lobby/api/LobbyBadges.h"

// The lobby's count badges: unread inbox and team-chat messages, the farm, new and upgradable
// cards, daily quests and the news button. A badge is a scene object with a text label among its
// children; the label holds the count as a decimal integer (the scene's first text is the first
// count), and is read back whenever an operation needs the count. The screens that cover a badge
// hide it while they are open and ask for it again when they close.
class NotificationManager : public engine::Behaviour, public LobbyBadges {
public:
    NotificationManager();
    ~NotificationManager() override;

    static engine::Ref<NotificationManager> instance;
    static NotificationManager* getInstance() { return instance.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Waits until the application has loaded and the game manager is connected, then sets the
    // inbox, upgradable-card and new-card badges from the player's data.
    engine::Routine StartRoutine();

    void UpdateNbMessageInboxNotification();
    void ShowMessageInboxNotification(bool show);
    void SetMessageInboxNotificationValue(int32_t value);
    void SetNbMessageTeamChatNotificationValue(int32_t value);
    void SetNbNewEntityNotifValue(int32_t value);
    void IncrNbNewEntityNotifValue();
    // One card fewer is new; the badge stays hidden while the deck builder is open.
    void DecrNbNewEntityNotifValue() override;
    void ShowNewEntityNotif(bool show) override;
    void SetNbEntityUpgradableNotifValue(int32_t value) override;
    void IncrNbEntityUpgradableNotifValue();
    void ShowEntityUpgradableNotif(bool show) override;
    // Nothing without a quest badge in the scene.
    void SetNbQuestNotifValue(int32_t value);
    // Nothing without a news badge; the visibility is left alone while the news panel is open.
    void SetBtnNbNewsNotifValue(int32_t value);
    void ShowBtnNewsNotif(bool show);
    void ShowBaseNotification(bool show) override;
    int32_t GetBaseNotificationValue() const override;
    void SetBaseNotificationValue(int32_t value) override;

    // The count a badge's label holds (0, with a warning, for a label that is not a number).
    static int32_t Count(const engine::GameObject* badge);

    // ---- Scene settings ----
    engine::Ref<engine::GameObject> notifMessageInbox;
    std::vector<engine::Ref<engine::GameObject>> notifsMessagesTeamChat;
    engine::Ref<engine::GameObject> baseNotif;
    engine::Ref<engine::GameObject> notifNewEntity;
    engine::Ref<engine::GameObject> notifEntityUpgradable;
    engine::Ref<engine::GameObject> notifDailyQuestAvailable;
    engine::Ref<engine::GameObject> notifBtnNews;

    static void Register();
};
