/*
 * Runs the end-of-match screen as a chain of steps, from the result banner to the return to the
 * lobby. Init fills in the banner, names, teams and line-ups, and SetRewards builds the reward
 * views hidden. A click on OK then starts ShowReward, which reveals them one at a time through
 * CallAfter and hands over to OnClosePopup for the chest and level-up steps. FinishRewards ends
 * the chain by applying the rewards and showing the quit button, and OnClickQuit loads the lobby.
 * The steps share doYouWinTheGame, resultText, rewardList and animRewardIndex, so Init and
 * SetRewards have to come before the click on OK.
 */
#include "match/session/EndGame.h"

#include "app/pictures/AsyncImage.h"
#include "app/pools/QGSoundManager.h"
#include "app/shell/App.h"
#include "app/texts/TextManager.h"
#include "core/Statics.h"
#include "data/ChestDatas.h"
#include "data/DailyQuestDatas.h"
#include "data/LocalizationDatas.h"
#include "data/PlayerData.h"
#include "data/PlayerDestructionChest.h"
#include "data/PlayerReward.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/api/GameConstants.h"
#include "match/api/MatchRewardView.h"
#include "match/session/EndGameEntityRenderer.h"
#include "match/session/EndGameHost.h"
#include "match/session/Game.h"
#include "match/session/GameBehaviour.h"
#include "match/session/MatchDefines.h"
#include "match/session/SessionHudHost.h"
#include "ui/widgets/WidgetSteps.h"

// Set by Init rather than on creation, so it stays null until a result is shown.
engine::Ref<EndGame> EndGame::instance;

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;

// The flag exists to run the lambda during static initialization, which registers a reset that
// drops the reference to the screen.
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("EndGame::instance", [] { EndGame::instance.reset(); });
    return true;
}();

// Without a sound manager the call does nothing, so the screen also runs silently.
void PlayMusic(const char* name) {
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->PlayMusic(name, 1.0f);
    }
}

// Whether the screen shows side 1's words (on one device always).
bool ViewIsSide1() {
    // Without a HUD host the view counts as side 1, so callers have a side to lay the screen out
    // for.
    const SessionHudHost* hud = SessionHudHost::Required("ViewIsSide1");
    return hud == nullptr || hud->ViewSide() == PLAYER_ID::PLAYER_1;
}

// "+25 gold": the amount with the name of its kind (gold, gems, experience, league points).
std::string RewardLabel(int32_t kind, int32_t amount) {
    // The index is the reward kind, so the order matters. A kind outside 0 to 3 gets the bare
    // amount: kind 1 with -3 gives "-3 gems", while kind 7 with 5 gives "+5".
    static const char* const kNames[] = {"gold", "gems", "XP", "points"};
    std::string label = (amount > 0 ? "+" : "") + std::to_string(amount);
    if (kind >= 0 && kind < 4) {
        label += std::string(" ") + kNames[kind];
    }
    return label;
}
}  // namespace

void EndGame::OnDestroy() {
    // The check keeps the reference intact when another screen's Init has already replaced it.
    if (instance == this) {
        instance.reset();
    }
}

// Opens the screen with the match's result. A win takes precedence over a draw, since won is
// tested first; a draw leaves doYouWinTheGame false, so the later steps treat it like a defeat
// apart from the text.
void EndGame::Init(bool won, bool opponentLeave, bool draw) {
    (void)opponentLeave;
    doYouWinTheGame = won;
    gameObject()->SetActive(true);
    instance = this;
    isOpen = true;
    // Quit stays hidden until FinishRewards has applied the rewards; a replay leaves through OK
    // instead.
    ui::SetShown(buttonQuit, false);
    if (SessionHudHost* hud = SessionHudHost::Required("EndGame::Init")) {
        hud->HideShopItems();
    }
    const bool local1 = ViewIsSide1();
    if (won) {
        PlayMusic("AudioS WinJingle");
        resultText = TextManager::Tr("_IN_GAME_POPUP_VICTORY_TXT", "VICTORY");
        // One light is switched on and the other off, by the side the screen is seen from. The
        // draw and defeat branches leave both lights as they were.
        ui::SetShown(winLightPlayer1, local1);
        ui::SetShown(winLightPlayer2, !local1);
    } else if (draw) {
        PlayMusic("AudioS LoseJingle");
        resultText = TextManager::Tr("_IN_GAME_POPUP_DRAW_TXT", "DRAW");
    } else {
        PlayMusic("AudioS LoseJingle");
        resultText = TextManager::Tr("_IN_GAME_POPUP_DEFEAT_TXT", "DEFEAT");
    }
    // The text goes to the local side's banner, the same side whose banner object is shown below.
    // resultText is kept because OnClickOK writes it again on the lose panel.
    if (engine::Text* banner =
            (local1 ? endGameBannerTextPlayer1 : endGameBannerTextPlayer2).get()) {
        banner->SetText(resultText);
    }
    ShowNames(local1);
    ui::SetShown(local1 ? endGameBannerPlayer1 : endGameBannerPlayer2, true);
    ShowPlayersEntities();
    ShowTeams(local1);
    // Starts the 10 second limit on waiting for OK, which runs alongside whatever calls
    // ShowButton.
    StartCoroutine(ButtonFallback());
}

// Fills the local side with the player's team and the other side with the opponent's. Seen from
// side 2, the player's team goes to playerTeamName2 and playerTeamFlag2.
void EndGame::ShowTeams(bool localIsPlayer1) {
    const auto show = [](engine::Text* name, engine::Image* flag, const std::string& team,
                         const std::string& location) {
        // The team name decides for both parts: with an empty name the flag is hidden too, even if
        // a location is given, and no icon is looked up.
        const bool shown = !team.empty();
        if (name != nullptr) {
            name->gameObject()->SetActive(shown);
            if (shown) {
                name->SetText(team);
            }
        }
        if (flag != nullptr) {
            flag->gameObject()->SetActive(shown);
            if (shown) {
                flag->sprite = LocalizationDatas::GetIcon(location);
            }
        }
    };
    std::string ownTeam;
    std::string ownLocation;
    if (const engine::Ref<PlayerData> player = PlayerData::instance()) {
        ownTeam = player->GetPlayerTeamName();
        ownLocation = player->GetPlayerTeamLocation();
    }
    show((localIsPlayer1 ? playerTeamName1 : playerTeamName2).get(),
         (localIsPlayer1 ? playerTeamFlag1 : playerTeamFlag2).get(), ownTeam, ownLocation);
    // The opponent's team is known only from a match against another player.
    const Game* game = Game::instance;
    const bool pvp = GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::PVP;
    // Outside a match between players the name passed is empty, which hides the opponent's name
    // and flag whatever the location holds.
    show((localIsPlayer1 ? playerTeamName2 : playerTeamName1).get(),
         (localIsPlayer1 ? playerTeamFlag2 : playerTeamFlag1).get(),
         pvp && game != nullptr ? game->oppTeamName : std::string(),
         game != nullptr ? game->oppTeamLocalization : std::string());
}

// Places the two names by the local side, while the colours stay with the side: playerName1 has
// side 1's colour even when it shows the opponent.
void EndGame::ShowNames(bool localIsPlayer1) {
    std::string own;
    if (const engine::Ref<PlayerData> player = PlayerData::instance()) {
        own = player->GetNickName();
    }
    std::string other;
    // The tutorial's opponent has a fixed translated name, so the nickname held by Game is not
    // used there. A tutorial flag set during a match against another player is ignored.
    if (GameConstants::isTutorial &&
        GameConstants::GAME_MODE_CURRENT != GameConstants::GAME_MODE::PVP) {
        other = TextManager::Tr("TUTO_BOT_NAME", "Destiny");
    } else if (const Game* game = Game::instance) {
        other = game->oppNickname;
    }
    if (engine::Text* text = playerName1.get()) {
        text->SetText(localIsPlayer1 ? own : other);
        text->color = GameConstants::PLAYER_1_COLOR;
    }
    if (engine::Text* text = playerName2.get()) {
        text->SetText(localIsPlayer1 ? other : own);
        text->color = GameConstants::PLAYER_2_COLOR;
    }
}

// Builds both line-ups from clones of one template, side 1 at index 0 and side 2 at index 1. If
// the template or either list is missing, neither side gets slots.
void EndGame::ShowPlayersEntities() {
    engine::GameObject* lists[2] = {playerEntitiesList1.get(), playerEntitiesList2.get()};
    if (!slotTemplate || lists[0] == nullptr || lists[1] == nullptr) {
        return;
    }
    int32_t counts[2] = {0, 0};
    const auto slot = [&](int side) {
        engine::GameObject* go = engine::Instantiate(slotTemplate.get(), lists[side]->transform());
        go->SetActive(true);
        // Counted even if the clone has no renderer. The filling loop below relies on this to end,
        // since it runs until the count reaches kLineUpSlots.
        ++counts[side];
        return go->GetComponent<EndGameEntityRenderer>();
    };
    // The heroes in play, then each side's deck cards; the rest of the eight are empty.
    if (const EndGameHost* end = EndGameHost::Required("EndGame::ShowPlayersEntities")) {
        for (const EndGameHost::LineUpCard& card : end->LineUps()) {
            if (EndGameEntityRenderer* renderer = slot(card.side1 ? 0 : 1)) {
                renderer->Init(card);
            }
        }
    }
    // With 5 cards on side 1 and 8 on side 2, side 1 gets 3 empty slots and side 2 none. A side
    // with more than 8 cards keeps them all, and without a host both sides get 8 empty slots.
    for (int side = 0; side < 2; ++side) {
        while (counts[side] < kLineUpSlots) {
            if (EndGameEntityRenderer* renderer = slot(side)) {
                renderer->InitEmpty();
            }
        }
    }
}

// Takes shared ownership of the rewards and prepares one hidden view per entry, in the order in
// which ShowReward will reveal them. Null is accepted: the list gains no views, and FinishRewards
// skips the player update.
void EndGame::SetRewards(std::shared_ptr<PlayerReward> given) {
    rewards = std::move(given);
    // Counts the kinds of reward, not their amounts: 25 gold and 10 XP make 2.
    rewardCount = rewards ? static_cast<int32_t>(rewards->GetRewards().Count()) : 0;
    ui::SetShown(rewardsPanel, rewardCount > 0 || GameConstants::IS_CHALLENGE);
    // A team challenge gives no rewards: its panel says so.
    ui::SetShown(txtChallengeMode, rewardCount == 0 && GameConstants::IS_CHALLENGE);
    if (!rewards) {
        return;
    }
    for (const auto& [kind, amount] : rewards->GetRewards()) {
        engine::GameObject* view = nullptr;
        if (prefReward && rewardsPanel) {
            view = engine::Instantiate(prefReward.get(), rewardsPanel->transform());
            MatchRewardView* filler = MatchRewardView::Get();
            // The shared reward view gets the first try at filling the clone. If there is none, or
            // it returns false, the first text found in the clone gets a plain label such as "+25
            // gold".
            if (filler == nullptr || !filler->Init(*view, kind, amount)) {
                if (auto* label = view->GetComponentInChildren<engine::Text>(true)) {
                    label->SetText(RewardLabel(kind, amount));
                }
            }
        } else {
            // A bare object stands in when the prefab or the panel is missing, so the list still
            // has one entry per reward and the reveal keeps its timing.
            view = engine::GameObject::Create("Reward", transform());
        }
        view->SetActive(false);
        rewardList.emplace_back(view);
    }
}

// When the object is inactive in the hierarchy, OK is set directly instead of through a routine,
// so it is already enabled when the screen becomes active.
void EndGame::ShowButton() {
    if (gameObject()->activeInHierarchy()) {
        StartCoroutine(ActivateButtonNextFrame());
    } else {
        ui::SetShown(buttonOK, true);
    }
}

bool EndGame::IsButtonShown() const {
    // Tests the button's own active flag, not its parents', so it can be true while the screen
    // around it is hidden. A missing button counts as not shown.
    const engine::GameObject* button = buttonOK.get();
    return button != nullptr && button->activeSelf();
}

engine::Routine EndGame::ActivateButtonNextFrame() {
    ui::SetShown(buttonOK, true);
    co_await engine::NextFrame();
}

engine::Routine EndGame::ButtonFallback() {
    co_await engine::WaitForSeconds(kButtonFallbackSeconds);
    // Waiting first and testing afterwards leaves a button that ShowButton has already brought up
    // untouched.
    if (!IsButtonShown()) {
        ui::SetShown(buttonOK, true);
    }
}

// Moves from the banner to the reward view and starts the chain of reveals. It reads the result
// that Init stored, so Init must have run.
void EndGame::OnClickOK() {
    // A replay goes straight to the lobby: no rewards are shown, and FinishRewards, which would
    // apply them to the player, never runs from here.
    if (GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY) {
        OnClickQuit();
        return;
    }
    PlayMusic("AudioS MusicRewards");
    ui::SetShown(buttonOK, false);
    ui::SetShown(txtSurrender, false);
    ui::SetShown(panel, true);
    ui::SetShown(endGameBannerPlayer1, false);
    ui::SetShown(endGameBannerPlayer2, false);
    ui::SetShown(gameCanvas, false);
    ui::SetShown(buttonShare, false);
    ui::SetShown(txtActiveRecordGame, false);
    ui::SetShown(buttonRecordedVideos, false);
    ui::SetShown(nativeShareButton,
                 GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::PVP);
    const bool local1 = ViewIsSide1();
    const bool won = doYouWinTheGame;
    ui::SetShown(panelWin, won);
    ui::SetShown(panelLose, !won);
    // At most one of these four banners is switched on, chosen by result and side. A draw seen
    // from side 2 shows bannerPanelLosePlayer2.
    ui::SetShown(bannerPanelWinPlayer1, won && local1);
    ui::SetShown(bannerPanelWinPlayer2, won && !local1);
    ui::SetShown(bannerPanelLosePlayer1, !won && local1);
    ui::SetShown(bannerPanelLosePlayer2, !won && !local1);
    // A draw has no panel of its own: the other one says what the banner said.
    if (!won && panelLose) {
        // The text is looked for on the panel object itself, not among its children.
        if (engine::Text* title = panelLose->GetComponent<engine::Text>()) {
            title->SetText(resultText);
        }
    }
    ShowReward();
}

// Reveals one reward per call and schedules itself again, with animRewardIndex as the position.
// With 3 rewards the views appear at about 0, 0.75 and 1.5 seconds, and the call at 2.25 seconds
// finds the list used up and moves on. An empty list moves on at once.
void EndGame::ShowReward() {
    if (animRewardIndex >= static_cast<int32_t>(rewardList.size())) {
        OnClosePopup();
        return;
    }
    ui::SetShown(rewardList[static_cast<size_t>(animRewardIndex)], true);
    ++animRewardIndex;
    StartCoroutine(CallAfter(ANIM_REWARD_DURATION, &EndGame::ShowReward));
}

// Can run twice. The first call may show a chest and schedule the second; chestWinShowing then
// makes the second skip the chest and go on to the level-up step.
void EndGame::OnClosePopup() {
    if (!chestWinShowing) {
        chestWinShowing = true;
        // A positive number is a chest won, shown for 2.5 seconds. Exactly 0 after a win shows the
        // chestWinFail view for 1.5 seconds instead. A defeat or draw with 0, like a negative
        // number, falls through to the level-up step without waiting.
        const int32_t c = ChestDatas::instance().GetWinChest();
        if (c > 0) {
            chestShown = c;
            ShowChest(chestWin, c);
            StartCoroutine(CallAfter(2.5f, &EndGame::OnClosePopup));
            return;
        }
        if (doYouWinTheGame && c == 0) {
            chestShown = MatchDefines::Int("CHEST_END_GAME", 0);
            ShowChest(chestWinFail, chestShown);
            StartCoroutine(CallAfter(1.5f, &EndGame::OnClosePopup));
            return;
        }
    }
    const engine::Ref<PlayerData> player = PlayerData::instance();
    if (player && player->hasLevelUp && showLevelUpPopup) {
        // Cleared before the pop-up opens, so this level-up is not announced again. The pop-up
        // must call the function it is given, because FinishRewards, and with it the quit button,
        // waits for that call.
        player->hasLevelUp = false;
        showLevelUpPopup([this] { FinishRewards(); });
        return;
    }
    FinishRewards();
}

void EndGame::ShowChest(const engine::Ref<engine::GameObject>& view, int32_t chest) {
    engine::GameObject* object = view.get();
    if (object == nullptr) {
        return;
    }
    if (auto* picture = object->GetComponent<AsyncImage>()) {
        // The chest number picks the picture: chest 3 asks for "Runes_pack_3".
        picture->SetImage("shop/chest_packs/close", "Runes_pack_" + std::to_string(chest), 1,
                          "png");
    }
    object->SetActive(true);
}

// Last step of the chain, reached directly or when the level-up pop-up closes. Rewards are applied
// to the player here rather than when their views appear, and quit is offered only after that.
void EndGame::FinishRewards() {
    DailyQuestDatas::instance().CheckPendingSuccess();
    DailyQuestDatas::instance().CheckPendingProgress();
    if (rewards) {
        rewards->UpdatePlayer();
    }
    const int32_t stars = PlayerDestructionChest::instance().GetLastGameDestructionCount();
    // The stars go under the panel that OnClickOK has shown, so a draw uses the lose panel's
    // container.
    engine::GameObject* container =
        (doYouWinTheGame ? starContainer_winPanel : starContainer_losePanel).get();
    for (int32_t i = 0; i < stars && starTemplate && container != nullptr; ++i) {
        engine::Instantiate(starTemplate.get(), container->transform());
    }
    starsShown = stars;
    if (const engine::Ref<PlayerData> player = PlayerData::instance()) {
        player->isPlayerInGame = false;
    }
    ui::SetShown(buttonQuit, true);
}

// Keeps the chain of timed steps in one place: ShowReward and OnClosePopup pass themselves as the
// next step. The routine uses this after the wait, so the screen must still exist by then.
engine::Routine EndGame::CallAfter(float seconds, void (EndGame::*next)()) {
    co_await engine::WaitForSeconds(seconds);
    (this->*next)();
}

void EndGame::OnClickQuit() {
    isOpen = false;
    // The running match is torn down before the lobby is requested, while its holder can still be
    // reached.
    if (GameBehaviour* holder = GameBehaviour::instance.get()) {
        holder->DestroyGame();
    }
    // Scenes change through the application, which tells its listeners (the tutorial's
    // manager among them) and keeps the boot scene; only a match without one (the match's own
    // tests) loads the lobby by itself.
    if (const engine::Ref<App> app = App::GetInstance()) {
        app->LoadScene("MainMenu", false, true);
    } else {
        engine::SceneManager::LoadScene("MainMenu", engine::LoadSceneMode::Single);
    }
}

// The table is built once, on first use, and extends the base class's table. A button finds its
// handler by these strings, so they must match the names used in the scene.
const engine::MethodTable& EndGame::Methods() const {
    static const engine::MethodTable table = engine::MethodTable(&Behaviour::Methods())
                                                 .Add("OnClickOK", &EndGame::OnClickOK)
                                                 .Add("OnClickQuit", &EndGame::OnClickQuit);
    return table;
}

// Each string is the name under which a reference can be filled from outside the class. Renaming a
// field is harmless if its string stays; changing the string breaks the link to data that uses the
// old name.
void EndGame::Register() {
    engine::ComponentRegistry::Register<EndGame>("EndGame")
        .Member("endGameBannerTextPlayer1", &EndGame::endGameBannerTextPlayer1)
        .Member("endGameBannerTextPlayer2", &EndGame::endGameBannerTextPlayer2)
        .Member("endGameBannerPlayer1", &EndGame::endGameBannerPlayer1)
        .Member("endGameBannerPlayer2", &EndGame::endGameBannerPlayer2)
        .Member("playerName1", &EndGame::playerName1)
        .Member("playerName2", &EndGame::playerName2)
        .Member("buttonOK", &EndGame::buttonOK)
        .Member("buttonQuit", &EndGame::buttonQuit)
        .Member("panel", &EndGame::panel)
        .Member("rewardsPanel", &EndGame::rewardsPanel)
        .Member("prefReward", &EndGame::prefReward)
        .Member("chestWin", &EndGame::chestWin)
        .Member("chestWinFail", &EndGame::chestWinFail)
        .Member("starTemplate", &EndGame::starTemplate)
        .Member("starContainer_winPanel", &EndGame::starContainer_winPanel)
        .Member("starContainer_losePanel", &EndGame::starContainer_losePanel)
        .Member("panelWin", &EndGame::panelWin)
        .Member("panelLose", &EndGame::panelLose)
        .Member("playerEntitiesList1", &EndGame::playerEntitiesList1)
        .Member("playerEntitiesList2", &EndGame::playerEntitiesList2)
        .Member("slotTemplate", &EndGame::slotTemplate)
        .Member("winLightPlayer1", &EndGame::winLightPlayer1)
        .Member("winLightPlayer2", &EndGame::winLightPlayer2)
        .Member("playerTeamName1", &EndGame::playerTeamName1)
        .Member("playerTeamName2", &EndGame::playerTeamName2)
        .Member("playerTeamFlag1", &EndGame::playerTeamFlag1)
        .Member("playerTeamFlag2", &EndGame::playerTeamFlag2)
        .Member("bannerPanelWinPlayer1", &EndGame::bannerPanelWinPlayer1)
        .Member("bannerPanelWinPlayer2", &EndGame::bannerPanelWinPlayer2)
        .Member("bannerPanelLosePlayer1", &EndGame::bannerPanelLosePlayer1)
        .Member("bannerPanelLosePlayer2", &EndGame::bannerPanelLosePlayer2)
        .Member("txtSurrender", &EndGame::txtSurrender)
        .Member("txtChallengeMode", &EndGame::txtChallengeMode)
        .Member("gameCanvas", &EndGame::gameCanvas)
        .Member("buttonShare", &EndGame::buttonShare)
        .Member("txtActiveRecordGame", &EndGame::txtActiveRecordGame)
        .Member("nativeShareButton", &EndGame::nativeShareButton)
        .Member("buttonRecordedVideos", &EndGame::buttonRecordedVideos);
}
