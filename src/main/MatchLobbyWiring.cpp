#include "main/MatchLobbyWiring.h"

#include <memory>

#include "core/Log.h"
#include "data/DailyQuestDatas.h"
#include "economy/PopupDailyQuest.h"
#include "economy/Shop.h"
#include "engine/GameObject.h"
#include "lobby/AccountMenu.h"
#include "lobby/GameSearchNotification.h"
#include "lobby/GuidesMenu.h"
#include "lobby/LaunchMenu.h"
#include "lobby/MainMenu.h"
#include "lobby/NotificationManager.h"
#include "lobby/TeamSelect.h"
#include "lobby/UI_Settings.h"
#include "match/control/hud/Menu_Manager.h"
#include "match/control/hud/ToolTips_Manager.h"
#include "match/session/Game.h"
#include "match/session/GameBehaviour.h"
#include "match/session/Round_Manager.h"
#include "platform/socket/wire/SocketObject.h"
#include "social/MessageWindow.h"
#include "social/SocialBehaviour.h"
#include "social/SocialMenu.h"
#include "social/SocialPopup.h"
#include "tutorial/TutorialManager.h"

namespace {

// The holder lives in the boot scene when the scene has one; otherwise it is made on first use
// and survives scene changes the same way.
GameBehaviour& Holder() {
    return GameBehaviour::Holder();
}

GameSearchNotification* Banner() {
    const LaunchMenu* menu = LaunchMenu::instance.get();
    return menu != nullptr && menu->gameSearchNotif
               ? menu->gameSearchNotif->GetComponent<GameSearchNotification>()
               : nullptr;
}

}  // namespace

// ---- The lobby's links ----

void ShippedLobbyLinks::SetGame(bool local, bool tutorial, bool ranked) {
    Holder().SetGame(local, tutorial, ranked);
}

void ShippedLobbyLinks::SetGameAI(bool tutorial) {
    Holder().SetGameAI(tutorial);
}

void ShippedLobbyLinks::CancelGame() {
    if (GameBehaviour* holder = GameBehaviour::instance.get()) {
        holder->Cancel();
    }
}

// While a tutorial step runs, the lobby's own match buttons leave the match to the step.
bool ShippedLobbyLinks::IsTutorialActive() const {
    return TutorialManager::instance().IsActive();
}

// The home screen keeps its timed chests, league box and quest button away until the tutorial
// is over (or when it never runs here).
bool ShippedLobbyLinks::IsTutorialFinished() const {
    return TutorialManager::instance().IsOver();
}

void ShippedLobbyLinks::ReplayFirstMatch() {
    // A bare local match has no rosters and waits for a step that never comes.
    TutorialManager::instance().ReplayFirstMatch();
}

bool ShippedLobbyLinks::IsSocialConnected() const {
    const SocialBehaviour* social = SocialBehaviour::instance().get();
    return social != nullptr && social->IsConnected();
}

void ShippedLobbyLinks::ShowSocialLoading(bool show) {
    if (const SocialBehaviour* social = SocialBehaviour::instance().get()) {
        if (engine::GameObject* overlay = social->loadingPopup.get()) {
            overlay->SetActive(show);
        }
    }
}

void ShippedLobbyLinks::CancelChallenge() {
    if (SocialBehaviour* social = SocialBehaviour::instance().get()) {
        social->CancelChallenge();
        return;
    }
    // Without the social connection no challenge can be pending: the play buttons come back.
    if (LaunchMenu* menu = LaunchMenu::instance.get()) {
        menu->SetInteractableGameButton(true);
        menu->SetWaitingOpponentUIVisible(false, -1);
    }
}

void ShippedLobbyLinks::SetGameChallenge(int32_t challengeID) {
    Holder().SetGameChallenge(challengeID);
}

void ShippedLobbyLinks::DestroyGame() {
    if (GameBehaviour* holder = GameBehaviour::instance.get()) {
        holder->DestroyGame();
    }
}

void ShippedLobbyLinks::SetReplay(const GameHistory& gameHistory, const core::Bytes& replay,
                                  bool compressed) {
    Holder().SetReplay(gameHistory, replay, compressed);
}

void ShippedLobbyLinks::SwitchShopPanel(int32_t panel, int32_t source) {
    if (MainMenu* menu = MainMenu::instance.get(); menu != nullptr && menu->shop) {
        menu->shop->SwithShopPanel(panel, source);
    }
}

void ShippedLobbyLinks::OnShopClosed() {
    if (MainMenu* menu = MainMenu::instance.get(); menu != nullptr && menu->shop) {
        menu->shop->OnClose();
    }
}

void ShippedLobbyLinks::OpenAccountPanel(int32_t panel) {
    if (AccountMenu* account = AccountMenu::Instance.get()) {
        account->OpenPanel(panel);
    }
}

void ShippedLobbyLinks::SetAccountPreviousPanel(int32_t panel) {
    if (AccountMenu* account = AccountMenu::Instance.get()) {
        account->previousOpennedPanel = panel;
    }
}

void ShippedLobbyLinks::OpenGuides() {
    if (GuidesMenu* guides = GuidesMenu::Instance()) {
        guides->OpenPanel(GuidesMenu::GETTING_STARTED);
    }
}

// The lobby's home screen names the social menu's top teams by the number its links carry.
static_assert(LobbyLinks::SOCIAL_TOP_TEAMS_PANEL == SocialMenu::TOP_TEAMS);

void ShippedLobbyLinks::OpenSocialPanel(int32_t panel) {
    if (SocialMenu* social = SocialMenu::Instance().get()) {
        social->OpenPanel(panel);
    }
}

void ShippedLobbyLinks::CloseSocialMenu() {
    if (SocialMenu* social = SocialMenu::Instance().get()) {
        social->CloseSocialMenu();
    }
}

void ShippedLobbyLinks::CloseTeamChat() {
    if (SocialMenu* social = SocialMenu::Instance().get()) {
        social->CloseTeamTchatPanel(true);
    }
}

// The quests the lobby's data reply brought; the button stays off until they are there.
void ShippedLobbyLinks::OpenDailyQuests() {
    const core::TablePtr& quests = DailyQuestDatas::instance().GetDailyQuestDatas();
    PopupDailyQuest::ShowMenu(quests ? core::Value(quests) : core::Value(), {}, {}, false);
}

void ShippedLobbyLinks::ShowBaseNotification(bool show) {
    if (NotificationManager* badges = NotificationManager::getInstance()) {
        badges->ShowBaseNotification(show);
    }
}

void ShippedLobbyLinks::ShowNewsNotification(bool show) {
    if (NotificationManager* badges = NotificationManager::getInstance()) {
        badges->ShowBtnNewsNotif(show);
    }
}

void ShippedLobbyLinks::ShowSearchNotification(bool show) {
    if (GameSearchNotification* banner = Banner()) {
        banner->ShowNotification(show);
    }
}

void ShippedLobbyLinks::SetSearchMode(int32_t mode) {
    if (GameSearchNotification* banner = Banner()) {
        banner->SetMode(mode);
    }
}

void ShippedLobbyLinks::ShowSearchNotificationAndFadeOut() {
    if (GameSearchNotification* banner = Banner()) {
        banner->ShowNotificationAndFadeOut();
    }
}

void ShippedLobbyLinks::IncrNbNewEntityNotifValue() {
    if (NotificationManager* badges = NotificationManager::getInstance()) {
        badges->IncrNbNewEntityNotifValue();
    }
}

void ShippedLobbyLinks::IncrNbEntityUpgradableNotifValue() {
    if (NotificationManager* badges = NotificationManager::getInstance()) {
        badges->IncrNbEntityUpgradableNotifValue();
    }
}

// ---- The match session's screens ----

void ShippedSessionScreens::SetInteractableGameButton(bool interactable) {
    if (LaunchMenu* menu = LaunchMenu::instance.get()) {
        menu->SetInteractableGameButton(interactable);
    }
}

void ShippedSessionScreens::SetWaitingOpponentUIVisible(bool visible, int32_t gameMode) {
    if (LaunchMenu* menu = LaunchMenu::instance.get()) {
        menu->SetWaitingOpponentUIVisible(visible, gameMode);
    }
}

void ShippedSessionScreens::CancelMatchMaking() {
    if (LaunchMenu* menu = LaunchMenu::instance.get()) {
        menu->CancelMatchMaking();
    }
}

void ShippedSessionScreens::StopSearchTimer() {
    GameSearchNotification::StopTimer();
}

void ShippedSessionScreens::ReactiveSearchTimer() {
    GameSearchNotification::ReactiveTimer();
}

void ShippedSessionScreens::CancelMatchSearch() {
    if (GameSearchNotification* banner = Banner()) {
        banner->CancelMatchSearch();
    }
}

void ShippedSessionScreens::SetSearchPlayers(int32_t players) {
    GameSearchNotification::SetNbPlayersConnected(players);
}

// A tutorial's matches keep the deck its steps set up.
bool ShippedSessionScreens::CanSelectTeam() {
    return LaunchMenu::instance.get() != nullptr && !TutorialManager::instance().IsActive();
}

void ShippedSessionScreens::OpenTeamSelect(const core::Value& initParams) {
    LaunchMenu* menu = LaunchMenu::instance.get();
    if (!menu) {
        return;
    }
    // The shipped lobby places no team selection: a plain one is made the first time.
    TeamSelect::OpenInLobby(
        *menu, [&initParams] { return initParams; }, "team selection not set up: ");
}

// The team selection takes the screen: the contact menu and the inbox leave it.
void ShippedSessionScreens::HideSocialWindows() {
    if (SocialPopup* contact = SocialPopup::instance().get()) {
        contact->Clear();
        contact->Hide();
    }
    if (MessageWindow* inbox = MessageWindow::instance().get()) {
        inbox->Hide();
    }
}

// The step a tutorial match logs in with, and the step the match server makes the bot run.
int32_t ShippedSessionScreens::TutorialStep() {
    return TutorialManager::instance().GetProgression();
}

void ShippedSessionScreens::ForceTutorialStep(int32_t step) {
    TutorialManager::instance().forceRunStep(static_cast<int16_t>(step));
}

// Nothing more: the session tells the match's own computer player itself.
void ShippedSessionScreens::OnMatchAIEndGame() {}

// Nothing more: the session tells the match's own computer player itself.
void ShippedSessionScreens::OnMatchAIConnectionLost() {}

namespace {

// Request "6" of the team selection, as the match server reads it: {"heroes": {"heroID1"..},
// "items": [[slot, itemID]...]}.
void SendLineUp(const std::string& name, const core::Value& args) {
    Game* game = Game::Instance();
    if (!game || !args.IsTable()) {
        core::Log::Warning("lobby", "team selection: no match session takes the line-up");
        return;
    }
    platform::SocketObject request;
    platform::SocketObject heroes;
    for (const auto& [key, value] : args.AsTable()->Get("heroes").AsTable()->Entries()) {
        heroes.PutInt(key.AsText(), value.AsInt32());
    }
    platform::SocketArray items;
    for (const core::Value& entry : *args.AsTable()->Get("items").AsList()) {
        items.AddIntArray({(*entry.AsList())[0].AsInt32(), (*entry.AsList())[1].AsInt32()});
    }
    request.PutSocketObject("heroes", heroes);
    request.PutSocketArray("items", items);
    game->SendRequestToServer(name, request);
}

}  // namespace

void InstallMatchLobbyWiring() {
    TeamSelect::Sender() = SendLineUp;
    TeamSelect::FillToolTip() = [](engine::GameObject* tip, const EntityHeroDatas::HeroData& hero) {
        if (ToolTipHero* view = tip != nullptr ? tip->GetComponent<ToolTipHero>() : nullptr) {
            view->ShowInMainMenu(hero);
        }
    };
    // The settings page in a match: the turn manager's fog, the tooltips, the in-match menu.
    UI_Settings::Match().showFog = [](bool shown) {
        if (Round_Manager* round = Round_Manager::Instance(); round && round->fog) {
            round->fog->SetActive(shown);
        }
    };
    UI_Settings::Match().showToolTips = [](bool shown) {
        if (ToolTips_Manager* tips = ToolTips_Manager::instance.get()) {
            tips->CanShowToolTip(shown);
        }
    };
    UI_Settings::Match().closeMenu = [] {
        if (Menu_Manager* menu = Menu_Manager::instance.get()) {
            menu->Btn_Close();
        }
    };
    static ShippedSessionScreens screens;
    MatchSessionScreens::Install(&screens);
    LobbyLinks::SetCurrent(std::make_shared<ShippedLobbyLinks>());
}
