/*
 * Keeps one player record alive across scenes and fills it from the gateway's replies. Awake
 * claims the instance and hooks it to the reply keys, the password callback and the reward
 * receiver; OnDestroy takes the reply, reward and app hooks away again. The "player" section, the
 * answer to Load and LoadExternal all end in ReadRecord, which overwrites just the fields that
 * were sent, then broadcasts the update. A "team" entry goes on through ReadTeam to RefreshTeam,
 * which also decides on the social connection. Ranks are 0 until StartRoutine has read the
 * thresholds.
 */
#include "data/PlayerData.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "app/bus/Messenger.h"
#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "app/util/HashtableExtensions.h"
#include "app/util/TimeUtils.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/GDDefines.h"
#include "data/PlayerDataScreens.h"
#include "data/PlayerReward.h"
#include "data/PlayerRewards.h"
#include "data/PlayerTeamScreens.h"
#include "data/SingleInstance.h"
#include "data/Team.h"
#include "data/TeamMember.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "net/PlayerGateway.h"
#include "net/QGateway.h"

using HT = HashtableExtensions;

engine::Ref<PlayerData> PlayerData::_instance;

namespace {

constexpr const char* kLog = "data";

// Registration and removal both walk one table of these pairs, so a key added there is also
// cleaned up.
struct ReplyKey {
    const char* key;
    void (PlayerData::*listener)(const core::Value&);
};
constexpr ReplyKey kReplyKeys[] = {
    {"player", &PlayerData::OnPlayerDataReceived},
    {"levelup", &PlayerData::OnLevelUpDataReceived},
    {"rewards", &PlayerData::OnRewardDataReceived},
    {"notifications", &PlayerData::OnNotifDataReceived},
    {"notifications_cancel", &PlayerData::OnNotifToCancelDataReceived},
};

void RegisterInstanceReset() {
    // The local static runs the lambda once, however many PlayerData objects are constructed.
    static const bool registered = [] {
        core::Statics::Register("PlayerData::_instance", [] { PlayerData::_instance.reset(); });
        return true;
    }();
    (void)registered;
}

int32_t Clamp32(int64_t value) {
    // Callers add in 64 bits and narrow here, so 2147483647 + 10 stays 2147483647 instead of
    // overflowing.
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t NowSeconds() {
    return Clamp32(static_cast<int64_t>(TimeUtils::GetTimeStamp()));
}

int32_t RankOf(const std::vector<int32_t>& thresholds, int32_t nbPoints) {
    // With thresholds 100, 200, 500, a total of 99 gives 0, 100 gives 1 (an equal threshold counts
    // as reached) and 500 gives 3. The list must ascend for the index to be the number of
    // thresholds reached.
    const auto above = std::find_if(thresholds.begin(), thresholds.end(),
                                    [nbPoints](int32_t t) { return t > nbPoints; });
    return static_cast<int32_t>(above - thresholds.begin());
}

// A rank list define as integers; a define that is missing or malformed leaves no thresholds
// (every rank 0) and says why.
std::vector<int32_t> Thresholds(const char* define) {
    std::vector<int32_t> points;
    try {
        const core::ListPtr list = GDDefines::GetArray(define);
        for (const core::Value& value : *list) {
            points.push_back(core::ParseInt32(core::ToText(value)));
        }
    } catch (const std::exception& e) {
        core::Log::Warning(
            kLog, std::string("PlayerData: no rank thresholds from ") + define + ": " + e.what());
        // Entries parsed before the bad one go too, so a half-read list cannot yield ranks.
        points.clear();
    }
    return points;
}

}  // namespace

PlayerData::PlayerData()
    : softCurrencyBalance(std::make_unique<CurrencyBalance>(CurrencyBalance::TYPE_CURRENCY_SOFT)),
      hardCurrencyBalance(std::make_unique<CurrencyBalance>(CurrencyBalance::TYPE_CURRENCY_HARD)),
      clientAccess(core::Table::Make()) {
    // The position is the currency type that GetCurrencyBalance indexes by, so soft must stay
    // first. These are plain pointers into the two owning members and live as long as they do.
    currenciesBalance = {softCurrencyBalance.get(), hardCurrencyBalance.get()};
    RegisterInstanceReset();
}

PlayerData::~PlayerData() = default;

void PlayerData::Awake() {
    if (_instance && _instance != this) {
        // A later load of the boot scene: the first instance keeps the player.
        engine::Destroy(gameObject());
        // Leaving before the hooks below are installed keeps those of the first instance in place.
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // A changed password makes the record say so; the gateway cannot include the player data.
    PlayerGateway::onPasswordSet = [] {
        // The instance is looked up when the password changes, not captured now, so a call without
        // a live instance does nothing.
        if (engine::Ref<PlayerData> data = PlayerData::instance()) {
            data->SetHavePassword();
        }
    };
    isPlayerInGame = false;
    RegisterListeners();
    InstallRewardReceiver();
}

void PlayerData::Start() {
    // Keeps a duplicate from starting a routine of its own.
    if (_instance == this) {
        StartCoroutine(StartRoutine());
    }
}

void PlayerData::Update() {
    // Each load of the boot scene brings a new App: follow it, or the poll would never be
    // restarted by the scenes it loads.
    const engine::Ref<App> app = App::Instance;
    // ListenToApp stores the App it hooks, so this holds for one frame per new App.
    if (_instance == this && app && app != listenedApp) {
        ListenToApp();
    }
}

void PlayerData::OnDestroy() {
    // A duplicate going away must not remove hooks that belong to the first instance.
    if (_instance != this) {
        return;
    }
    _instance.reset();
    if (QGateway::instance) {
        auto& listeners = QGateway::instance->responseListeners;
        for (const ReplyKey& reply : kReplyKeys) {
            auto it = listeners.find(reply.key);
            // An entry is erased only while it still holds this object's callback; one that
            // something else has since set under the key stays.
            if (it != listeners.end() &&
                it->second == QGatewayResponseCallback(this, reply.listener)) {
                listeners.erase(it);
            }
        }
    }
    PlayerReward::SetReceiver({});
    if (App* app = listenedApp.get()) {
        app->RemoveListener(this);
    }
    listenedApp.reset();
}

void PlayerData::RegisterListeners() {
    for (const ReplyKey& reply : kReplyKeys) {
        QGateway::SetResponseCallbackListener(reply.key,
                                              QGatewayResponseCallback(this, reply.listener));
    }
}

void PlayerData::InstallRewardReceiver() {
    // Each callback below tests this reference first, so a reward that arrives when it no longer
    // refers to a component is dropped.
    const engine::Ref<PlayerData> self(this);
    PlayerReward::Receiver receiver;
    receiver.AddScore = [self](int32_t amount) {
        if (self) {
            self->AddScore(amount);
        }
    };
    receiver.CreateTransaction = [self](int32_t currencyType, int32_t amount) {
        if (!self) {
            return;
        }
        // A reward in an unknown currency finds no wallet and is ignored.
        if (CurrencyBalance* wallet = self->GetCurrencyBalance(currencyType)) {
            wallet->CreateTransaction(amount, true);
        }
    };
    receiver.AddXP = [self](int32_t amount) {
        if (self) {
            self->AddXP(amount);
        }
    };
    PlayerReward::SetReceiver(std::move(receiver));
}

void PlayerData::ListenToApp() {
    // Leaving the old App first keeps this object registered with one App at a time, even though
    // both StartRoutine and Update come here.
    if (App* old = listenedApp.get()) {
        old->RemoveListener(this);
    }
    listenedApp = App::Instance;
    if (App* app = listenedApp.get()) {
        app->AddListener(this);
    }
}

engine::Routine PlayerData::StartRoutine() {
    ListenToApp();
    // The defines are read only after the connection is up and the App has finished loading.
    engine::WaitUntil ready([] {
        const engine::Ref<GameManager> manager = GameManager::instance();
        const engine::Ref<App> app = App::Instance;
        return manager && manager->IsConnected() && app && app->GetState() == AppState::Loaded;
    });
    co_await ready;
    pointsForPlayerRank = Thresholds("PLAYER_RANK_POINTS");
    pointsForTeamRank = Thresholds("TEAM_RANK_POINTS");
}

CurrencyBalance* PlayerData::GetCurrencyBalance(int32_t typeCurrency) {
    // Negative types must be refused before the cast below, which would turn -1 into a huge index.
    if (typeCurrency < 0 || typeCurrency >= static_cast<int32_t>(currenciesBalance.size())) {
        return nullptr;
    }
    return currenciesBalance[static_cast<size_t>(typeCurrency)];
}

int32_t PlayerData::GetPlayerTeamID() const {
    return playerTeam ? playerTeam->id : -1;
}

std::string PlayerData::GetPlayerTeamName() const {
    return playerTeam ? playerTeam->name : std::string();
}

std::string PlayerData::GetPlayerTeamLocation() const {
    return playerTeam ? playerTeam->location : std::string();
}

core::Value PlayerData::HasAccess(const std::string& key) const {
    return clientAccess ? clientAccess->Get(std::string_view(key)) : core::Value();
}

void PlayerData::AddXP(int32_t value) {
    // Only the experience total changes here: currentLevel is not recomputed, even when the total
    // passes nextXP.
    currentXP = Clamp32(static_cast<int64_t>(currentXP) + value);
    PlayerDataScreens* screens = PlayerDataScreens::Current();
    if (screens && screens->HasPlayerProfile()) {
        screens->UpdateXPBarAndLvl();
    }
}

void PlayerData::AddScore(int32_t value) {
    // The floor is applied to the 64-bit sum: a score of 30 with -50 gives -20, stored as 0.
    score = Clamp32(std::max<int64_t>(0, static_cast<int64_t>(score) + value));
}

void PlayerData::ResetLastRequestTime() {
    lastEntityRequestTime = NowSeconds();
}

int32_t PlayerData::GetPlayerRankWithPoints(int32_t nbPoints) const {
    return RankOf(pointsForPlayerRank, nbPoints);
}

int32_t PlayerData::GetTeamRankWithPoints(int32_t nbPoints) const {
    return RankOf(pointsForTeamRank, nbPoints);
}

void PlayerData::LoadExternal(const core::Value& playerDataObject) {
    ReadPlayerData(playerDataObject);
}

void PlayerData::Load() {
    // A failed reply must not leave the state Loading: it goes back to what it was.
    const PlayerDataState before =
        state == PlayerDataState::Loaded ? state : PlayerDataState::Unloaded;
    // The value saved above decides the fallback: a reload over a loaded record returns to Loaded,
    // while a call made during another load falls back to Unloaded.
    state = PlayerDataState::Loading;
    const engine::Ref<PlayerData> self(this);
    QGateway::ExecuteWithCallback("PlayerGateway_getObject", core::Value(),
                                  Ostrel::RemoteCallback([self, before](const core::Value& r) {
                                      if (!self) {
                                          return;
                                      }
                                      self->OnPlayerDataReceived(r);
                                      // ReadRecord sets Loaded once the basic fields are in, so
                                      // Loading here means that no record came or that its reading
                                      // failed before that point.
                                      if (self->state == PlayerDataState::Loading) {
                                          self->state = before;
                                      }
                                  }));
}

void PlayerData::OnPlayerDataReceived(const core::Value& objectData) {
    // A listener must not throw into the gateway's dispatch: the reply's own callback would be
    // lost with it.
    try {
        ReadPlayerData(objectData);
    } catch (const std::exception& e) {
        // Nothing is rolled back: fields stored before the failure keep their new values.
        core::Log::Error(kLog,
                         std::string("PlayerData: player record not fully read: ") + e.what());
    }
}

void PlayerData::ReadPlayerData(const core::Value& objectData) {
    if (!objectData.IsTable()) {
        return;
    }
    const core::Value& properties = objectData.AsTable()->Get("properties");
    if (!properties.IsTable()) {
        return;
    }
    ReadRecord(*properties.AsTable());
}

void PlayerData::ReadRecord(const core::Table& p) {
    // "server_time" first: "last_entity_request_time" is carried over with this record's offset.
    if (HT::isSet(p, "server_time")) {
        // The offset is server minus device: server 1000 and device 940 give 60.
        serverDecallTime =
            Clamp32(static_cast<int64_t>(HT::getInt(p, "server_time")) - NowSeconds());
    }
    if (HT::isSet(p, "soft_currency")) {
        softCurrencyBalance->InitBalance(HT::getInt(p, "soft_currency"));
    }
    if (HT::isSet(p, "hard_currency")) {
        hardCurrencyBalance->InitBalance(HT::getInt(p, "hard_currency"));
    }
    if (HT::isSet(p, "have_password")) {
        havePassword = HT::getBool(p, "have_password");
    }
    if (HT::isSet(p, "nickname")) {
        // The isSet test has to come first, because the result is dereferenced without another
        // check.
        nickname = *HT::getString(p, "nickname");
    }
    if (HT::isSet(p, "score")) {
        score = HT::getInt(p, "score");
    }
    if (HT::isSet(p, "email")) {
        email = *HT::getString(p, "email");
    }
    // Plain integers that share a name with their key and need no conversion; a new one takes just
    // a row here.
    const std::pair<const char*, int32_t PlayerData::*> integers[] = {
        {"nb_game", &PlayerData::nb_game},
        {"nb_victory", &PlayerData::nb_victory},
        {"nickname_asked", &PlayerData::nickname_asked},
        {"player_power", &PlayerData::player_power},
        {"admin", &PlayerData::admin},
        {"seniority", &PlayerData::seniority},
    };
    for (const auto& [key, field] : integers) {
        if (HT::isSet(p, key)) {
            this->*field = HT::getInt(p, key);
        }
    }
    if (HT::isSet(p, "last_entity_request_time")) {
        // Converted to the device clock, the one ResetLastRequestTime writes: with an offset of
        // 60, a sent 990 is stored as 930. If this record has no "server_time", the offset already
        // held is used.
        lastEntityRequestTime = Clamp32(
            static_cast<int64_t>(HT::getInt(p, "last_entity_request_time")) - serverDecallTime);
    }
    // Set before the experience, team and access parts, so a failure in one of those still leaves
    // the state Loaded.
    state = PlayerDataState::Loaded;

    // "xp" stands for the whole group: without it, a level or bound that was sent is not read.
    if (HT::isSet(p, "xp")) {
        currentXP = HT::getInt(p, "xp");
        currentLevel = HT::getInt(p, "level");
        nextXP = HT::getInt(p, "next_xp");
        previousXP = HT::getInt(p, "previous_xp");
    }
    if (HT::isSet(p, "mailbox_unreads_count")) {
        mailboxUnreadsCount = HT::getInt(p, "mailbox_unreads_count");
    }
    // Contains, because a null must get through: ReadTeam takes it as leaving the team, whereas a
    // missing key keeps the current one.
    if (p.Contains("team")) {
        ReadTeam(p);
    }
    if (p.Contains("client_access")) {
        const core::Value& access = p.Get("client_access");
        // Any value other than a table drops the old rights, and HasAccess then answers null for
        // every key.
        clientAccess = access.IsTable() ? access.AsTable() : nullptr;
    }

    // Sent after the fields are stored, so listeners that read the player see the whole new
    // record.
    Messenger::Broadcast(EVENT_ON_PLAYER_UPDATED);
    PlayerDataScreens* screens = PlayerDataScreens::Current();
    // Tested on the stored count after every record, so from the fifth game on the call repeats as
    // long as the welcome infos are there.
    if (nb_game > 4 && screens && screens->HasWelcomeInfos()) {
        screens->OnUnlockTeams();
    }
}

void PlayerData::ReadTeam(const core::Table& p) {
    const core::Value& team = p.Get("team");
    if (team.IsNull()) {
        // An explicit null: the player has no team (any more).
        RefreshTeam(nullptr, nullptr);
        return;
    }
    if (!team.IsTable()) {
        throw std::invalid_argument("PlayerData: \"team\" is not a team table");
    }
    // Team and membership are both read before RefreshTeam is called, so a failure in either
    // leaves the previous pair untouched.
    const std::shared_ptr<Team> read = Team::UnserializeGeneric(team.AsTable());
    const core::Value& member = p.Get("team_member");
    if (!member.IsTable()) {
        throw std::invalid_argument("PlayerData: a team without a \"team_member\" table");
    }
    std::shared_ptr<TeamMember> membership = TeamMember::UnserializeGeneric(member.AsTable());
    // The cast gives null for a team of another class, which RefreshTeam then treats as having no
    // team.
    RefreshTeam(std::dynamic_pointer_cast<TeamKarvendo>(read), std::move(membership));
}

void PlayerData::RefreshTeam(std::shared_ptr<TeamKarvendo> newTeam,
                             std::shared_ptr<TeamMember> newMember) {
    // Kept because the next line overwrites it, and the connection choice below must tell a player
    // who just joined from one who already had a team.
    const std::shared_ptr<TeamKarvendo> previousTeam = playerTeam;
    playerTeam = std::move(newTeam);
    playerMember = std::move(newMember);
    if (playerTeam) {
        PlayerRewards::SetRewardObtained(PlayerRewards::REWARD_FIRST_CLAN);
    }

    PlayerTeamScreens* team = PlayerTeamScreens::Current();
    if (!team || !team->HasTeamChatWindow()) {
        return;
    }
    team->SetPlayerHasTeam(playerTeam != nullptr);
    team->SetInfoTeamButtonInteractable(true);
    if (team->IsTeamWindowVisible()) {
        team->ShowMyTeamInfoPanel();
    }

    if (team->HasSocialConnection()) {
        team->SetTeamChatButtonsInteractable(true);
        // Without a membership, an open connection is closed. With one, a player who had no team
        // before, or whose connection is neither up nor wanted, gets a fresh one. A player who
        // already had a team and whose connection is up or wanted is left alone, so a routine
        // record does not interrupt the chat.
        if (!playerMember) {
            if (team->IsSocialConnected()) {
                team->DisconnectSocial();
            }
        } else if (!previousTeam ||
                   (!team->IsSocialConnected() && !team->IsSocialConnectionWanted())) {
            // Disconnecting first ends whatever connection or attempt remains before the new one
            // starts.
            team->DisconnectSocial();
            team->ConnectSocial();
        }
    }
    PlayerDataScreens* screens = PlayerDataScreens::Current();
    if (screens && screens->HasPlayerProfile()) {
        screens->UpdatePlayerTeam();
    }
}

PlayerData::News& PlayerData::news() {
    return SingleInstance<News>("PlayerData::News");
}

void PlayerData::Register() {
    engine::ComponentRegistry::Register<PlayerData>("PlayerData");
}
