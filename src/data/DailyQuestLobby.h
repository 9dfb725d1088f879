#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class GameObject;
}

// What the daily quests change in the lobby: the quest and news badges and the daily-quest
// button. The lobby installs its implementation while it exists; without one the quests keep
// their data and touch no screen.
class DailyQuestLobby {
public:
    virtual ~DailyQuestLobby() = default;

    // NotificationManager: the quest badge's value, the news button's value, the news badge.
    virtual void SetNbQuestNotifValue(int32_t value) = 0;
    virtual void SetBtnNbNewsNotifValue(int32_t value) = 0;
    virtual void ShowBtnNewsNotif(bool show) = 0;
    // LaunchMenu::buttonDailyQuest: an object with a button and a picture whose first child has
    // a picture; null when the lobby has none.
    virtual engine::GameObject* buttonDailyQuest() = 0;

    // Null when no lobby is installed.
    static DailyQuestLobby* Current();
    // Null uninstalls (the lobby does so when it goes).
    static void SetCurrent(std::shared_ptr<DailyQuestLobby> lobby);
};
