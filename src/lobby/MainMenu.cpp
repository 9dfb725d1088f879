#include "lobby/MainMenu.h"

#include <algorithm>
#include <optional>

#include "app/bus/Messenger.h"
#include "app/services/QGAnalytics.h"
#include "app/shell/App.h"
#include "app/texts/TextManager.h"
#include "collection/BuildMenu.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/ChestDatas.h"
#include "data/DailyQuestDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/GDDefines.h"
#include "data/HeroCollectionDatas.h"
#include "data/LeagueDatas.h"
#include "data/PlayerData.h"
#include "data/PlayerDataScreens.h"
#include "data/PlayerDestructionChest.h"
#include "data/PlayerScheduledChest.h"
#include "data/PlayerTeamScreens.h"
#include "data/ShopDatas.h"
#include "data/WelcomeDatas.h"
#include "economy/DestructionChest.h"
#include "economy/FarmMonsterInstance.h"
#include "economy/FarmScene.h"
#include "economy/MapChest.h"
#include "economy/ScheduledChest.h"
#include "economy/Shop.h"
#include "economy/SpellShopMainMenu.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "lobby/LaunchMenu.h"
#include "lobby/PlayerProfile.h"
#include "lobby/WelcomeInfos.h"
#include "lobby/WelcomeNews.h"
#include "lobby/WelcomeRanking.h"
#include "lobby/api/LobbyLinks.h"
#include "lobby/api/LobbyPanels.h"
#include "lobby/api/LobbySocial.h"
#include "net/ConnectManager.h"
#include "net/PlayerGateway.h"
#include "net/QGateway.h"
#include "ui/gamepopups/PopupSpellUnlockWithGoal.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/Rater.h"

namespace {

constexpr const char* kDomain = "lobby";
// The second spell id that stands for "no spell".
constexpr int32_t kEmptySpell = 15;

// A prompt's threshold; a table without it (a test's, a partial content) skips the prompt.
std::optional<int32_t> DefineInt(const char* key) {
    try {
        return GDDefines::GetInt(key);
    } catch (const GDDefinesException&) {
        return std::nullopt;
    }
}

const core::Value* Section(const core::Value& reply, const char* key) {
    return reply.AsTable()->Find(std::string_view(key));
}

void CloseCurrentPopup() {
    if (engine::Ref<Popup> shown = PopupManager::current()) {
        shown->Close();
    }
}

// The lobby's screens that the player data updates: the profile strip, the welcome panel and
// the shop's tabs.
class LobbyPlayerScreens : public PlayerDataScreens {
public:
    bool HasPlayerProfile() override { return static_cast<bool>(PlayerProfile::Instance); }
    void UpdateXPBarAndLvl() override {
        if (PlayerProfile* profile = PlayerProfile::Instance.get()) {
            profile->UpdateXPBarAndLvl();
        }
    }
    void UpdatePlayerTeam() override {
        if (PlayerProfile* profile = PlayerProfile::Instance.get()) {
            profile->UpdatePlayerTeam();
        }
    }
    bool HasWelcomeInfos() override { return static_cast<bool>(WelcomeInfos::GetInstance()); }
    void OnUnlockTeams() override {
        if (WelcomeInfos* infos = WelcomeInfos::GetInstance().get()) {
            infos->OnUnlockTeams();
        }
    }
    // The lobby has no end-of-match screen: the level-up stays marked on the player
    // (hasLevelUp) and its rewards were applied when they arrived.
    void SetPlayerLevelUpPopupData(const std::string& /*title*/, const std::string& /*message*/,
                                   const PlayerReward& /*reward*/) override {}
    void OpenGemsShop() override {
        if (LaunchMenu* menu = LaunchMenu::instance.get()) {
            menu->OpenShopCurrency(Shop::PANEL_HARD);
        }
    }
};

}  // namespace

engine::Ref<MainMenu> MainMenu::instance;

MainMenu::MainMenu() {
    static const bool registered = [] {
        core::Statics::Register("MainMenu::instance", [] { MainMenu::instance.reset(); });
        LobbyHome::SetSource([]() -> engine::Behaviour* { return MainMenu::instance.get(); });
        return true;
    }();
    (void)registered;
}

MainMenu::~MainMenu() = default;

void MainMenu::Awake() {
    instance = this;
    Messenger::AddListener(MapChest::CHEST_NEW_ANIM_END, this, &MainMenu::OnNewChestAnimEnd);
    screens_ = std::make_shared<LobbyPlayerScreens>();
    PlayerDataScreens::SetCurrent(screens_);
    // The social screens' side, when they registered one.
    if (LobbySocial* social = LobbySocial::Current()) {
        teamScreens_ = social->MakeTeamScreens();
        PlayerTeamScreens::SetCurrent(teamScreens_);
    }
}

void MainMenu::Start() {
    if (GameManager* manager = GameManager::instance().get()) {
        manager->AddMaintenanceListener(this);
    }
    if (requestMainMenuDatas) {
        StartCoroutine(StartRoutine());
        return;
    }
    if (const engine::Ref<App> app = App::Instance) {
        app->SetTargetSceneReady();
    } else {
        core::Log::Warning("lobby", "MainMenu: no App to report to");
    }
}

engine::Routine MainMenu::StartRoutine() {
    // The request needs the account: wait for the start-up download.
    while (const engine::Ref<App> app = App::Instance) {
        if (app->GetState() == AppState::Loaded) {
            break;
        }
        co_await engine::NextFrame();
    }
    // During the tutorial the timed chests stay hidden (and are not initialised later). A scene
    // without them must not keep the lobby behind the loading screen: the wait is bounded.
    if (!LobbyLinks::Current().IsTutorialFinished()) {
        float waited = 0.0f;
        while ((!DestructionChest::instance || !ScheduledChest::instance) &&
               waited < DECK_WARM_UP_SECONDS) {
            co_await engine::NextFrame();
            waited += engine::Time::unscaledDeltaTime();
        }
        if (DestructionChest* destruction = DestructionChest::instance.get()) {
            destruction->Hide();
        }
        if (ScheduledChest* scheduled = ScheduledChest::instance.get()) {
            scheduled->Hide();
        }
    }
    // A team member whose channel is neither up nor on its way connects it now.
    if (LobbySocial* social = LobbySocial::Current()) {
        social->ConnectTeamChannel();
    }
    if (Shop* tiles = shop.get()) {
        tiles->Init();
    }
    // The deck builder builds its battle deck while its panel is shown, then hides it (7 s at
    // most); its lists wait for the panel's first showing.
    if (LaunchMenu* menu = LaunchMenu::instance.get(); menu != nullptr && menu->buildPanel) {
        const engine::Ref<engine::GameObject> panel = menu->buildPanel;
        if (BuildMenu* build = panel->GetComponent<BuildMenu>()) {
            build->deckOnlyFirst = true;
        }
        panel->SetActive(true);
        float waited = 0.0f;
        while (panel && panel->activeSelf() && waited < DECK_WARM_UP_SECONDS) {
            co_await engine::NextFrame();
            waited += engine::Time::unscaledDeltaTime();
        }
    }
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForEndOfFrame();
    // A newly won chest first plays its arrival; its end sends the request.
    if (ChestDatas::instance().GetNewSlot() == -1) {
        SendMainMenuRequest();
    }
}

void MainMenu::OnNewChestAnimEnd() {
    SendMainMenuRequest();
}

void MainMenu::OnDestroy() {
    Messenger::RemoveListener(MapChest::CHEST_NEW_ANIM_END, this, &MainMenu::OnNewChestAnimEnd);
    if (GameManager* manager = GameManager::instance().get()) {
        manager->RemoveMaintenanceListener(this);
    }
    // Another scene's screens may have been installed since: only ours are removed.
    if (screens_ && PlayerDataScreens::Current() == screens_.get()) {
        PlayerDataScreens::SetCurrent(nullptr);
    }
    screens_.reset();
    if (teamScreens_ && PlayerTeamScreens::Current() == teamScreens_.get()) {
        PlayerTeamScreens::SetCurrent(nullptr);
    }
    teamScreens_.reset();
    if (instance == this) {
        instance.reset();
    }
}

void MainMenu::SendMainMenuRequest() {
    const GameManager* manager = GameManager::instance().get();
    const int32_t version = manager != nullptr ? manager->GetAppVersion() : 0;
    engine::Ref<MainMenu> self(this);
    QGateway::ExecuteWithCallback("DataLoader_getMainMenuDatas",
                                  core::Value::Table({{"version", version}}),
                                  [self](const core::Value& reply) {
                                      if (MainMenu* menu = self.get()) {
                                          menu->OnMainMenuDatas(reply);
                                      }
                                  });
}

void MainMenu::OnRequestFailed(const std::string& reason) {
    core::Log::Warning(kDomain, "main-menu data failed: " + reason);
    if (retrying) {
        return;
    }
    retrying = true;
    PopupBlockAlert::Show(TextManager::Tr("_CONNECTION_FAILED", "Connection failed"),
                          reason + "\nretrying in 5 seconds", true);
    StartCoroutine(RetryRequest());
}

engine::Routine MainMenu::RetryRequest() {
    co_await engine::WaitForSecondsRealtime(RETRY_SECONDS);
    retrying = false;
    CloseCurrentPopup();
    SendMainMenuRequest();
}

std::vector<MainMenu::SkillUnlock> MainMenu::ApplySkillUnlocks() {
    std::vector<SkillUnlock> unlocks;
    for (const auto& record : HeroCollectionDatas::instance().GetHeroCollection()) {
        const auto hero = EntityHeroDatas::instance().GetHero(record->heroID);
        if (!hero || hero->spell2ID == kEmptySpell) {
            continue;
        }
        bool listed = false;
        bool popup = false;
        if (record->unlockedSkill < 1 && record->distance >= hero->spell1_unlock_value) {
            record->unlockedSkill = 1;
            listed = popup = true;
        }
        // A record may pass both steps in one reply; only the first spell has a pop-up.
        if (record->unlockedSkill <= 1 && record->towerHit >= hero->spell2_unlock_value) {
            record->unlockedSkill = 2;
            listed = true;
        }
        if (listed) {
            unlocks.push_back(SkillUnlock{record->heroID, record->unlockedSkill, popup});
        }
    }
    return unlocks;
}

void MainMenu::OnMainMenuDatas(const core::Value& resultObject) {
    if (!resultObject.IsTable()) {
        OnRequestFailed(resultObject.IsText() ? resultObject.AsText() : "no data");
        return;
    }
    const core::Value& reply = resultObject;
    // The chest tables read their keys from these two: without them the lobby cannot start.
    for (const char* required : {"player_destruction_chest", "player_scheduled_chest"}) {
        if (Section(reply, required) == nullptr) {
            OnRequestFailed(std::string("missing ") + required);
            return;
        }
    }
    // A section the tables cannot read fails the request like a missing one: an exception
    // must not end the gateway's dispatch with the lobby still behind the loading screen.
    try {
        HandOver(reply);
    } catch (const std::exception& error) {
        OnRequestFailed(error.what());
        return;
    }
    loaded = true;
    if (const engine::Ref<App> app = App::Instance) {
        app->SetTargetSceneReady();
    }
}

void MainMenu::HandOver(const core::Value& reply) {
    if (const core::Value* welcome = Section(reply, "welcome")) {
        WelcomeDatas::instance().LoadExternal(*welcome);
        // The home screen's ranking: the server's best teams.
        if (welcome->IsTable()) {
            if (const core::Value* top = welcome->AsTable()->Find(std::string_view("top_teams"));
                top && top->IsList()) {
                WelcomeDatas::instance().topClanDatas = top->AsList();
            }
        }
        // The carousel stood on the screen before the data came: it shows the news now.
        if (WelcomeNews* news = WelcomeNews::GetInstance().get()) {
            news->RefreshIfChanged();
        }
    }
    if (const core::Value* league = Section(reply, "league_player"); league && league->IsTable()) {
        LeagueDatas::instance().SetPlayerDatas(*league);
    }
    if (const core::Value* process = Section(reply, "league_process");
        process && process->IsTable()) {
        LeagueDatas::instance().LeagueProcess(*process);
    }
    if (const core::Value* infos = Section(reply, "chest_infos")) {
        ChestDatas::instance().LoadChestInfos(*infos);
    }
    if (const core::Value* chests = Section(reply, "chests")) {
        ChestDatas::instance().LoadExternal(*chests);
        // Loading the list does not announce it: the map, built before the data came, is
        // rebuilt from it here.
        if (MapChest* map = MapChest::instance.get()) {
            map->Init();
        }
    }
    if (const core::Value* offers = Section(reply, "shop")) {
        ShopDatas::instance().LoadExternal(*offers);
    }
    if (WelcomeRanking* ranking = WelcomeRanking::instance.get()) {
        ranking->Refresh();
    }
    CheckPlayerPrompts();
    if (WelcomeInfos* infos = WelcomeInfos::GetInstance().get()) {
        infos->ResetQuestMsg();
    }
    const core::Value* heroes = Section(reply, "hero_collection");
    HeroCollectionDatas::instance().LoadExternal(heroes != nullptr ? *heroes
                                                                   : core::Value::Table({}));

    const std::vector<SkillUnlock> unlocks = ApplySkillUnlocks();
    core::Value ids = core::Value::List();
    for (const SkillUnlock& unlock : unlocks) {
        ids.AsList()->Add(core::Value(unlock.heroID));
        if (!unlock.firstSpellPopup) {
            continue;
        }
        const auto hero = EntityHeroDatas::instance().GetHero(unlock.heroID);
        const int32_t u1 = hero->spell1_unlock_value;
        const int32_t u2 = hero->spell2_unlock_value;
        const auto record = HeroCollectionDatas::instance().GetHeroCollectionHero(unlock.heroID);
        PopupSpellUnlockWithGoal::Show(
            unlock.heroID,
            TextManager::Tr("HERO_SPELL1_DESCRIPTION_UNLOCKED",
                            "Congratulation <color=green>{0}</color> / {1} km", {u1, u1}),
            hero->spell1ID,
            TextManager::Tr("HERO_SPELL2_DESCRIPTION_UNLOCK",
                            "Hit {0} buildings to unlock: <color=yellow>{1}</color> left",
                            {u2, u2 - (record ? record->towerHit : 0)}),
            hero->spell2ID);
    }
    if (!unlocks.empty()) {
        // The answer is not waited for; the gateway still wants a callback (none would throw
        // out of this reply and send the whole request again, forever).
        PlayerGateway::UnlockHeroSkills(ids, [](bool success) {
            if (!success) {
                core::Log::Warning("lobby", "the server did not take the unlocked skills");
            }
        });
    }
    if (const core::Value* quests = Section(reply, "daily_quest"); quests && quests->IsTable()) {
        DailyQuestDatas::instance().LoadExternal(*quests);
    }
    // The spell shop's held counts; the shop starts its selection over with them.
    if (const core::Value* spells = Section(reply, "player_spells_count")) {
        SpellShopMainMenu::SetHeldCounts(*spells);
        Messenger::Broadcast(SpellShopMainMenu::REFRESH_SPELLS_LIST);
    }
    PlayerDestructionChest::instance().LoadExternal(*Section(reply, "player_destruction_chest"),
                                                    false);
    PlayerScheduledChest::instance().LoadExternal(*Section(reply, "player_scheduled_chest"));
    LoadFarm(Section(reply, "farm"));
    // The timed chests of the home screen show once their data are there, after the tutorial.
    if (LobbyLinks::Current().IsTutorialFinished()) {
        if (ScheduledChest* scheduled = ScheduledChest::instance.get()) {
            scheduled->Init();
        }
        if (DestructionChest* destruction = DestructionChest::instance.get()) {
            destruction->Init();
        }
    }
}

void MainMenu::LoadFarm(const core::Value* farm) {
    if (!farm || !farm->IsTable()) {
        return;
    }
    // The farm is a side game: a record it cannot read leaves it as it was and the lobby goes on.
    try {
        Farm::instance().LoadExternal(*farm->AsTable());
    } catch (const std::exception& error) {
        core::Log::Warning("lobby", std::string("the farm record is unreadable: ") + error.what());
        return;
    }
    if (FarmBehaviour* scene = FarmBehaviour::instance.get();
        scene && scene->GetState() == FarmBehaviour::FarmState::Unloaded) {
        scene->Load();
    }
}

void MainMenu::CheckPlayerPrompts() {
    const engine::Ref<PlayerData> player = PlayerData::instance();
    if (!player) {
        return;
    }
    GameManager* manager = GameManager::instance().get();
    Rater* rater = manager != nullptr ? manager->rater.get() : nullptr;
    if (const std::optional<int32_t> modulo = DefineInt("RATER_NB_GAME_MODULO"); rater && modulo) {
        rater->CheckRater(player->GetNbVictory(), *modulo);
    }
    if (LaunchMenu* menu = LaunchMenu::instance.get()) {
        menu->UnlockButtonsWithNbGames(player->GetNbGame(), true);
    }
    const std::optional<int32_t> victories = DefineInt("NB_VICTORY_BEFORE_ASK_NICKNAME");
    if (player->GetNicknameAsked() == 0 && victories && player->GetNbVictory() >= *victories) {
        QGAnalytics::LogActivity("PopupAskingPseudo", core::Value());
        if (ConnectManager* connect =
                manager != nullptr ? manager->connectManager.get() : nullptr) {
            connect->FoundPseudoOfThePlayer(player->GetNickName());
        }
    }
}

void MainMenu::OnMaintenance(const core::Value& hashData) {
    if (!hashData.IsTable()) {
        return;
    }
    const core::Value* flag = hashData.AsTable()->Find(std::string_view("mainmenu"));
    const bool locked = flag != nullptr && ((flag->IsBool() && flag->AsBool()) ||
                                            (flag->IsText() && flag->AsText() == "1"));
    if (!locked) {
        return;
    }
    QGateway::StopCallbackProcess();
    CloseCurrentPopup();
    PopupBlockAlert::Show(
        TextManager::Tr("_TITLE_MAINTENANCE", "Maintenance"),
        TextManager::Tr("_MSG_MAINTENANCE",
                        "Server is actually in maintenance, please wait a moment..."),
        true);
    StartCoroutine(RestartAfterMaintenance());
}

engine::Routine MainMenu::RestartAfterMaintenance() {
    co_await engine::WaitForSeconds(MAINTENANCE_RESTART_SECONDS);
    CloseCurrentPopup();
    try {
        engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single);
    } catch (const std::exception& e) {
        core::Log::Error(kDomain, std::string("MainMenu: the restart failed: ") + e.what());
    }
}

void MainMenu::Register() {
    engine::ComponentRegistry::Register<MainMenu>("MainMenu")
        .Member("mainCamera", &MainMenu::mainCamera)
        .Member("requestMainMenuDatas", &MainMenu::requestMainMenuDatas)
        .Member("shop", &MainMenu::shop);
}
