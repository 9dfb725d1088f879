/*
 * Builds what the player-data tests need around them: a recorder in place of the lobby and team
 * screens, the component under test, a connected game and table values shaped like records. A test
 * sets the recorder's flags first, lets the player data act, and then reads the commands from
 * calls in the order they came.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataScreens.h"
#include "data/PlayerReward.h"
#include "data/PlayerTeamScreens.h"
#include "engine/GameObject.h"

namespace datatest {

// Screens (the lobby's and the team's) that record what the player data asks of them; each
// Has... answer is a field.
struct RecordingScreens : PlayerDataScreens, PlayerTeamScreens {
    // All flags start as false, so an unprepared recorder answers no to each question.
    bool profile = false;
    bool welcome = false;
    bool teamChat = false;
    bool teamWindowVisible = false;
    bool social = false;
    bool socialConnected = false;
    bool socialWanted = false;
    // Only commands add an entry. The Has and Is questions add none, so a test can compare the
    // whole list without knowing how often the player data asked.
    std::vector<std::string> calls;
    std::string levelUpTitle;
    std::string levelUpMessage;
    PlayerReward levelUpReward;

    bool HasPlayerProfile() override { return profile; }
    void UpdateXPBarAndLvl() override { calls.push_back("UpdateXPBarAndLvl"); }
    void UpdatePlayerTeam() override { calls.push_back("UpdatePlayerTeam"); }
    bool HasWelcomeInfos() override { return welcome; }
    void OnUnlockTeams() override { calls.push_back("OnUnlockTeams"); }
    bool HasTeamChatWindow() override { return teamChat; }
    // The argument becomes part of the entry, so joining and leaving a team can be told apart. The
    // two button methods drop their argument and record only that they were called.
    void SetPlayerHasTeam(bool hasTeam) override {
        calls.push_back(hasTeam ? "SetPlayerHasTeam(true)" : "SetPlayerHasTeam(false)");
    }
    void SetInfoTeamButtonInteractable(bool) override { calls.push_back("InfoTeamButton"); }
    bool IsTeamWindowVisible() override { return teamWindowVisible; }
    void ShowMyTeamInfoPanel() override { calls.push_back("ShowMyTeamInfoPanel"); }
    bool HasSocialConnection() override { return social; }
    void SetTeamChatButtonsInteractable(bool) override { calls.push_back("TeamChatButtons"); }
    bool IsSocialConnected() override { return socialConnected; }
    bool IsSocialConnectionWanted() override { return socialWanted; }
    void DisconnectSocial() override { calls.push_back("Disconnect"); }
    void ConnectSocial() override { calls.push_back("Connect"); }
    // Each call overwrites the three stored values but adds another entry to calls, so after two
    // level-ups only the second one's texts and reward can be read.
    void SetPlayerLevelUpPopupData(const std::string& title, const std::string& message,
                                   const PlayerReward& reward) override {
        calls.push_back("SetPlayerLevelUpPopupData");
        levelUpTitle = title;
        levelUpMessage = message;
        levelUpReward = reward;
    }
    void OpenGemsShop() override { calls.push_back("OpenGemsShop"); }
};

inline PlayerData* MakePlayerData(const char* name = "PlayerData") {
    return engine::GameObject::Create(name)->AddComponent<PlayerData>();
}

// A game manager that is connected to a site, and an App whose start-up has loaded: what the
// player data waits for before it reads its defines.
inline GameManager* MakeConnectedGame(const std::string& urlRoot = "http://site.test/",
                                      int32_t playerID = 42) {
    GameManager* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto site = std::make_shared<ConfigSite>();
    site->url_root = urlRoot;
    manager->config = site;
    manager->playerID = playerID;
    // The site and player id are set before the switch to connected, so code that reacts to the
    // connection finds both in place.
    manager->SetConnected(true);
    App* app = engine::GameObject::Create("App")->AddComponent<App>();
    app->SetEnabled(false);  // the state only: its start-up does not run
    // Written by hand, because the disabled component would not reach this state by itself.
    app->state = AppState::Loaded;
    return manager;
}

// {"properties": {...}}
inline core::Value Record(std::initializer_list<std::pair<core::Value, core::Value>> properties) {
    // The pairs end up one level down: Record({{"xp", 5}}) gives {"properties": {"xp": 5}}. An
    // empty list gives an empty properties table, not a missing one.
    return core::Value::Table({{"properties", core::Value::Table(properties)}});
}

}  // namespace datatest
