#pragma once

#include "app/bus/BusEvent.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bus/Callback.h"
#include "app/shell/AppListener.h"
#include "core/Event.h"
#include "core/Value.h"
#include "data/CurrencyBalance.h"
#include "data/IPlayerDataEventFlagChangeListener.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class App;
class PlayerReward;
class Team;
class TeamKarvendo;
class TeamMember;
namespace engine {
class Image;
class Text;
}  // namespace engine

enum class PlayerDataState : int32_t { Unloaded = 0, Loading = 1, Loaded = 2 };

// What the client knows of the signed-in player for the whole run: profile, experience, team,
// the two wallets and the offset between the server's clock and the device's. It is filled from
// the "player" section of the start-up download and of any reply, and reacts to the pushed
// sections "levelup", "rewards", "notifications" and "notifications_cancel". It also polls the
// site for the player's event flags and the server status (PlayerDataEventFlags.cpp).
//
// A component on a long-lived object of the boot scene: the first one becomes the instance and
// survives scene changes; a later copy destroys itself. Main thread only.
class PlayerData : public engine::Behaviour, public AppListener {
public:
    // Bus event (no argument), after each player record.
    static constexpr BusEvent<> EVENT_ON_PLAYER_UPDATED{"EVENT_ON_PLAYER_UPDATED"};
    static constexpr int32_t EVENT_TEAM_MASK = 1;
    static constexpr int32_t EVENT_MESSAGE_MASK = 2;

    // Held without ownership: a listener removes itself before it goes.
    using EventFlagListener = IPlayerDataEventFlagChangeListener*;

    // What the player data has for the player on pop-ups of the screens above it, raised at the
    // moment it is to show; the economy's pop-ups listen (without them nothing shows).
    struct News {
        // Gold lacking for a price: the amount missing, the purchase's source (a shop panel, or
        // -1) and what to run once the gold was bought (may be empty).
        core::Event<int32_t, int32_t, const Callback<>&> goldLacking;
        // A level gained outside a match, or pushed rewards: the title, the message and the
        // reward, on a pop-up that only its buttons close.
        core::Event<const std::string&, const std::string&, const PlayerReward&> rewards;
    };
    // Made on first use, whether or not a player data exists; statics reset puts a fresh one
    // (without listeners) back.
    static News& news();

    PlayerData();
    ~PlayerData() override;

    // The live instance; null before the first one wakes and once it is destroyed.
    static engine::Ref<PlayerData> _instance;
    static engine::Ref<PlayerData> instance() { return _instance; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- Read accessors -------------------------------------------------------------------
    const std::string& GetNickName() const { return nickname; }
    const std::string& GetEmail() const { return email; }
    int32_t GetScore() const { return score; }
    int32_t GetNbGame() const { return nb_game; }
    int32_t GetNbVictory() const { return nb_victory; }
    int32_t GetNicknameAsked() const { return nickname_asked; }
    int32_t GetPlayerPower() const { return player_power; }
    int32_t GetSeniority() const { return seniority; }
    int32_t GetCurrentXP() const { return currentXP; }
    int32_t GetPreviousXP() const { return previousXP; }
    int32_t GetNextXPForLevelUp() const { return nextXP; }
    int32_t GetCurrentLevel() const { return currentLevel; }
    int32_t GetMailboxUnreadsCount() const { return mailboxUnreadsCount; }
    int32_t GetServerDecalTime() const { return serverDecallTime; }
    int32_t GetLastEntityRequestTime() const { return lastEntityRequestTime; }
    PlayerDataState GetState() const { return state; }
    CurrencyBalance& GetSoftCurrencyBalance() { return *softCurrencyBalance; }
    CurrencyBalance& GetHardCurrencyBalance() { return *hardCurrencyBalance; }
    // The wallet of a currency type (0 gold, 1 gems); null for any other type.
    CurrencyBalance* GetCurrencyBalance(int32_t typeCurrency);
    const std::shared_ptr<TeamKarvendo>& GetPlayerTeam() const { return playerTeam; }
    const std::shared_ptr<TeamMember>& GetPlayerMember() const { return playerMember; }
    bool HavePassword() const { return havePassword; }
    bool IsAdmin() const { return admin == 1; }
    // The team's id, or -1 without a team.
    int32_t GetPlayerTeamID() const;
    // The team's name and location code; empty without a team.
    std::string GetPlayerTeamName() const;
    std::string GetPlayerTeamLocation() const;
    // The value under key in the server's "client_access" table, or null.
    core::Value HasAccess(const std::string& key) const;

    // --- Changes ----------------------------------------------------------------------------
    void SetHavePassword() { havePassword = true; }
    void SetCurrentLevel(int32_t value) { currentLevel = value; }
    // Adds experience and refreshes the profile's level bar when the lobby shows it.
    void AddXP(int32_t value);
    // The score never goes below 0 (nor past the 32-bit range).
    void AddScore(int32_t value);
    // lastEntityRequestTime = now, in whole seconds of the device clock.
    void ResetLastRequestTime();

    // The index of the first threshold above nbPoints; the threshold count when there is none.
    int32_t GetPlayerRankWithPoints(int32_t nbPoints) const;
    int32_t GetTeamRankWithPoints(int32_t nbPoints) const;

    // Stores the team and membership, marks the first-team reward, and brings the team chat,
    // the social connection and the profile's team line in step.
    void RefreshTeam(std::shared_ptr<TeamKarvendo> newTeam, std::shared_ptr<TeamMember> newMember);

    // Writes the price in the label, red when the wallet holds less, else yellow (gold) or
    // purple (gems), and puts the currency's sprite in the image. Either may be null.
    void SetCurrencyPrice(int32_t price, int32_t typeCurrency, engine::Text* txtPrice,
                          engine::Image* imgCurrency);
    // True when the wallet's validated amount covers the price; otherwise raises the gold
    // lacking (with callback to run after a conversion) or shows the go-to-store confirmation
    // for gems, and returns false. An unknown currency type is never affordable.
    bool CheckCurrency(int32_t price, int32_t typeCurrency, std::function<void()> callback,
                       int32_t source, bool showPopup);

    // Player-spell commands (analytics, then the command; replies are not read). A spell the
    // catalogue does not hold is logged and nothing is sent.
    void OnSpellPurchase(int32_t spellClientID);
    void OnMultipleSpellPurchase(const std::vector<int32_t>& spellsID,
                                 const std::vector<int32_t>& spellsCount);
    void OnSpellUse(int32_t spellClientID);

    // The start-up download's entry: reads as OnPlayerDataReceived does, but a record that does
    // not read raises (FormatException, std::invalid_argument) to the download.
    void LoadExternal(const core::Value& playerDataObject);
    // Sends "PlayerGateway_getObject"; its reply goes to OnPlayerDataReceived. State Loading
    // until the reply; one that holds no record puts the state back.
    void Load();

    // Reply-key listeners. A value of another shape than the section's is ignored; a number
    // that does not parse stops the reading of that record there, with an error logged (never
    // thrown into the gateway's dispatch).
    void OnPlayerDataReceived(const core::Value& objectData);
    void OnLevelUpDataReceived(const core::Value& objectData);
    void OnRewardDataReceived(const core::Value& objectData);
    void OnNotifDataReceived(const core::Value& objectData);
    void OnNotifToCancelDataReceived(const core::Value& objectData);

    // AppListener: a load of "MainMenu" or "Game" (re)starts the poll with that scene's periods.
    void OnShowStartScene() override {}
    void OnStartLoadLevel(int32_t, const std::string&) override {}
    void OnLevelLoaded(int32_t buildIndex, const std::string& sceneName) override;

    // --- Event flags and status poll (PlayerDataEventFlags.cpp) ------------------------------
    // Stops the running poll and starts it again once connected and loaded.
    void ExecutePullInfoLoop(bool isInGame);
    // Cancels the repeating poll timer; a request already sent still completes and is handled.
    void KillPullInfoLoop();
    // One tick of the poll: counts the period towards the status poll and sends one request.
    void UpdateEventFlag();
    void AddEventFlagChangeListener(EventFlagListener listener);
    void RemoveEventFlagChangeListener(EventFlagListener listener);
    int32_t GetEventFlags() const { return eventFlag; }
    // Every bit of flag is set (true for 0).
    bool IsFlag(int32_t flag) const { return (eventFlag & flag) == flag; }
    // Sends "PlayerGateway_clearFlag" {"flag": mask}; the word changes with the next poll.
    void ClearEventFlag(int32_t mask);
    // The poll's period P; 0 while no timer runs.
    int32_t GetPullInfoPeriod() const { return pullInfoPeriod; }
    bool IsPullInfoLoopRunning() const { return static_cast<bool>(pullInfoTimer); }

    // Handles the body of a finished poll request (tests call it with bodies of their own).
    void OnPullInfoReceived(bool statusPoll, const std::string& body);

    // Fields in the order of the data model.
    bool hasLevelUp = false;
    bool isPlayerInGame = false;
    PlayerDataState state = PlayerDataState::Unloaded;
    std::unique_ptr<CurrencyBalance> softCurrencyBalance;
    std::unique_ptr<CurrencyBalance> hardCurrencyBalance;
    std::array<CurrencyBalance*, 2> currenciesBalance{};
    std::shared_ptr<TeamKarvendo> playerTeam;
    std::shared_ptr<TeamMember> playerMember;
    std::string nickname;
    std::string email;
    int32_t score = 0;
    int32_t nb_game = 0;
    int32_t nb_victory = 0;
    int32_t nickname_asked = 0;
    int32_t player_power = 0;
    bool havePassword = false;
    int32_t lastEntityRequestTime = 0;
    int32_t admin = 0;
    int32_t seniority = 0;
    int32_t currentXP = 0;
    int32_t nextXP = 0;
    int32_t currentLevel = 0;
    int32_t previousXP = 0;
    int32_t eventFlag = 0;
    int32_t refreshEventTime = 0;
    int32_t refreshStatusTime = 0;
    int32_t lastRefreshStatus = 0;
    int32_t mailboxUnreadsCount = 0;
    int32_t serverDecallTime = 0;
    std::vector<int32_t> pointsForPlayerRank;
    std::vector<int32_t> pointsForTeamRank;
    std::vector<EventFlagListener> eventFlagChangeListeners;
    core::TablePtr clientAccess;

    static void Register();

private:
    engine::Routine StartRoutine();
    engine::Routine CoroutineExecutePullInfoLoop(bool isInGame);
    engine::Routine PullInfoTimer(int32_t period);
    void SendPullInfoRequest();
    void DispatchEventFlags();
    void ReadPlayerData(const core::Value& objectData);
    void ReadRecord(const core::Table& properties);
    void ReadTeam(const core::Table& properties);
    void RegisterListeners();
    void InstallRewardReceiver();
    void ListenToApp();

    engine::Coroutine pullInfoStart;
    engine::Coroutine pullInfoTimer;
    int32_t pullInfoPeriod = 0;
    engine::Ref<App> listenedApp;
};
