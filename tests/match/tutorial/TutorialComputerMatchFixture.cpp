/*
 * Plays a beginner tutorial match from the lobby and records what the narrator says and what is
 * sent to the gateway. SetUp comes first, then MakeStep and BuildManager, which need the manager's
 * root object, then EnterLobby and PressPlay. From there RunUntil advances the frames and appends
 * each new pop-up text to `lines`; ReadLines and PressPlayAndWaitForTheMatch are built on it.
 * `lines` and `popupWasVisible` belong together and must be reset together. CallsOf, Arg and
 * EventCount read the recorded calls back.
 */
#include "match/tutorial/TutorialComputerMatchFixture.h"

#include "app/texts/TextManager.h"
#include "content/GameContent.h"
#include "content/StartupSections.h"
#include "core/Log.h"
#include "core/Value.h"
#include "data/EntityHeroDatas.h"
#include "data/PlayerEntityDeck.h"
#include "engine/Scene.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/modes/LocalMatch.h"
#include "match/session/Game.h"
#include "match/session/GameBehaviour.h"
#include "match/tutorial/TutorialGame.h"
#include "platform/socket/wire/SocketObject.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialComponents.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMatchLinks.h"
#include "tutorial/TutorialPopup.h"
#include "tutorial/TutorialStep.h"

namespace tutomatchtest {

void ComputerMatchFixture::SetUp() {
    MatchFixture::SetUp();
    RegisterTutorialComponents();
    // The step's own session is the one under test.
    game_.reset();
    LocalMatch::SetDefaultDefines();
    LocalMatch::LoadHeroCatalogue();
    sender = testsupport::RecordingSender::Install();
    sender->answer = core::Value::Table({{"success", true}, {"gameID", 77}});
    PlayerEntityDeck::instance().LoadExternal(core::Value::Table(
        {{"hero_deck", core::Value::List({core::Value::Table({{"slot", 1}, {"id_hero", 111}}),
                                          core::Value::Table({{"slot", 2}, {"id_hero", 115}}),
                                          core::Value::Table({{"slot", 3}, {"id_hero", 116}}),
                                          core::Value::Table({{"slot", 4}, {"id_hero", 118}})})},
         {"item_deck", core::Value::List()}}));
    engine::GameObject::Create("GameBehaviour")->AddComponent<GameBehaviour>();
    TutorialMatchLinks& links = TutorialMatchLinks::Get();
    links.tower = [](const TowerScript& tower) { return tower.owner; };
    links.core = [](const CoreScript& core) { return core.owner; };
    managerRoot = engine::GameObject::Create("Tutorial");
    // Stays off while the manager's fields are empty; BuildManager switches it on once the canvas,
    // pop-up, hand and step are in place.
    managerRoot->SetActive(false);
    manager = managerRoot->AddComponent<TutorialManager>();
}

void ComputerMatchFixture::TearDown() {
    // The links are reached through a global accessor and would otherwise carry over into the next
    // test, like the texts and the tutorial flag below.
    TutorialMatchLinks::Get().tower = nullptr;
    TutorialMatchLinks::Get().core = nullptr;
    TextManager::Reset();
    GameConstants::isTutorial = false;
    MatchFixture::TearDown();
}

void ComputerMatchFixture::AddCatalogueHeroes(const std::vector<int32_t>& ids) {
    const content::GameContent game = content::LoadContent(engine::Assets::SourceDir() / "content");
    const core::Value heroes = content::StartupSections(game).AsTable()->Get("heroes");
    const core::ListPtr rows = heroes.AsList();
    // A failure here leaves just this helper, so a caller that depends on the rows should check
    // HasFatalFailure.
    ASSERT_TRUE(rows && rows->Count() > 0);
    const core::TablePtr model = (*rows)[0].AsTable();
    for (int32_t id : ids) {
        // Each id gets a table of its own, so setting "id" leaves the model row as it was. Ids 148
        // and 147 give two rows that differ from the model in that key alone.
        core::TablePtr row = core::Table::Make();
        for (const auto& [key, value] : model->Entries()) {
            row->Set(key, value);
        }
        row->Set(core::Value("id"), core::Value(id));
        EntityHeroDatas::instance().AddValue(std::to_string(id), core::Value(row));
    }
    EntityHeroDatas::instance().ResetTable();
}

void ComputerMatchFixture::BuildManager(TutorialStep* step) {
    engine::GameObject* layer =
        engine::GameObject::CreateUI("TutorialCanvas", managerRoot->transform());
    manager->tutorialCanvas = layer;
    engine::GameObject* bubble = engine::GameObject::CreateUI("Popup", layer->transform());
    popup = bubble->AddComponent<TutorialPopup>();
    engine::GameObject* body = engine::GameObject::CreateUI("Graphic", bubble->transform());
    popup->graphic = body;
    popup->textComponent =
        engine::GameObject::CreateUI("Text", body->transform())->AddComponent<engine::Text>();
    popup->icon =
        engine::GameObject::CreateUI("Icon", body->transform())->AddComponent<engine::Image>();
    manager->tutorialPopup = popup;
    engine::GameObject* handObject = engine::GameObject::CreateUI("Hand", layer->transform());
    hand = handObject->AddComponent<HandHelper>();
    hand->graphic = engine::GameObject::CreateUI("Picture", handObject->transform())
                        ->AddComponent<engine::Image>();
    manager->hand = hand;
    manager->stepsBeginner.emplace_back(step);
    managerRoot->SetActive(true);
    // Mode and step travel as text; step "1" is the one entry of stepsBeginner added above.
    manager->LoadExternal(core::Value::Table({{"mode", "1"}, {"current_step", "1"}}));
}

void ComputerMatchFixture::EnterLobby(bool announce) {
    if (engine::Scene* match = engine::SceneManager::GetSceneByName("Game")) {
        // One frame passes after the unload before the new lobby is created.
        runtime().UnloadScene(*match);
        Frames(1);
    }
    ++lobbyLoads;
    engine::Scene& scene = runtime().CreateScene("MainMenu", 1);
    runtime().SetActiveScene(scene);
    engine::GameObject* canvas = engine::GameObject::CreateUI("LobbyCanvas");
    // Drops the pointers into the previous lobby before the new objects are filled in.
    lobby = {};
    lobby.hub = engine::GameObject::Create("TutorialMainMenu")->AddComponent<TutorialMainMenu>();
    lobby.play =
        engine::GameObject::CreateUI("Play", canvas->transform())->AddComponent<engine::Button>();
    lobby.hub->playerButton = lobby.play;
    lobby.lockTop = engine::GameObject::CreateUI("LockTop", canvas->transform());
    lobby.lock = engine::GameObject::CreateUI("Lock", canvas->transform());
    lobby.messageLock = engine::GameObject::CreateUI("MessageLock", canvas->transform());
    for (engine::GameObject* panel : {lobby.lockTop, lobby.lock, lobby.messageLock}) {
        panel->SetActive(false);
    }
    lobby.hub->backgroundContentPaneLockTop = lobby.lockTop;
    lobby.hub->backgroundContentPaneLock = lobby.lock;
    lobby.hub->messagePanelLockUntilEndOfTtuto = lobby.messageLock;
    lobby.base =
        engine::GameObject::CreateUI("Base", canvas->transform())->AddComponent<NavBarToggle>();
    lobby.build =
        engine::GameObject::CreateUI("Build", canvas->transform())->AddComponent<NavBarToggle>();
    lobby.shop =
        engine::GameObject::CreateUI("Shop", canvas->transform())->AddComponent<NavBarToggle>();
    lobby.hub->baseToggle = lobby.base;
    lobby.hub->buildToggle = lobby.build;
    Frames(1);
    // With `announce` false the manager is not told of the lobby, and a test can make that call
    // itself at the moment it needs.
    if (announce) {
        manager->OnLevelLoaded(1, "MainMenu");
    }
}

void ComputerMatchFixture::PressPlay() {
    // The match's heroes ask for their faces; there is no picture cache to show them.
    if (!matchPlayed) {
        core::Log::ExpectMessage(core::LogLevel::Warning, "no picture cache to show");
        // The warning is registered once per test, however many matches it plays.
        matchPlayed = true;
    }
    // Cleared before the press so that `lines` holds just what this match's narrator says.
    lines.clear();
    popupWasVisible = false;
    lobby.play->Press();
    // The button is read from `lobby`, so the reset has to follow the press. Its pointers are null
    // from here on, and EnterLobby must run before another press.
    lobby = {};
}

bool ComputerMatchFixture::PressPlayAndWaitForTheMatch(double seconds) {
    PressPlay();
    // Two waits in a row: up to 5 seconds for the match's hub, then up to `seconds` for a first
    // line, so 20 in all by default. If the hub does not appear, the second wait is skipped.
    return RunUntil([] { return TutorialGame::Hub() != nullptr; }, 5.0) &&
           RunUntil([this] { return !lines.empty(); }, seconds);
}

bool ComputerMatchFixture::RunUntil(const std::function<bool()>& done, double seconds) {
    // Half a second makes 30 frames. `done` is checked before each frame and once more after the
    // last, so zero seconds is a plain check.
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
        if (done()) {
            return true;
        }
        Frames(1);
        const bool visible = popup != nullptr && popup->IsVisible();
        // A line is new when the pop-up has just appeared or its text has changed, so the same
        // text counts twice if the pop-up was seen hidden in between. back() needs a non-empty
        // list, which holds as long as a visible pop-up has been noted here.
        if (visible && (!popupWasVisible || popup->GetText() != lines.back())) {
            lines.push_back(popup->GetText());
        }
        popupWasVisible = visible;
    }
    return done();
}

void ComputerMatchFixture::TapLine() {
    ASSERT_TRUE(popup->IsVisible());
    popup->OnClickCatched();
    Frames(1);
    // This frame ran outside RunUntil, so the flag is brought up to date by hand; left at true, a
    // hidden pop-up returning with the same text would be missed.
    popupWasVisible = popup->IsVisible();
}

void ComputerMatchFixture::ReadLines(size_t count) {
    const size_t target = lines.size() + count - (popupWasVisible ? 1 : 0);
    for (size_t i = lines.size() - (popupWasVisible ? 1 : 0); i < target; ++i) {
        // The size must match exactly, so a line that slips past untapped makes the wait fail.
        ASSERT_TRUE(RunUntil([this, i] { return lines.size() == i + 1 && popupWasVisible; }))
            << "line " << i + 1;
        TapLine();
    }
}

int ComputerMatchFixture::EventCount(const std::string& event) const {
    int n = 0;
    for (const auto& call : CallsOf("PlayerGateway_logPlayerTutorialEvent")) {
        if (Arg(call, "event") == event) {
            ++n;
        }
    }
    return n;
}

std::vector<struct testsupport::RecordingSender::Call> ComputerMatchFixture::CallsOf(
    const std::string& command) const {
    // Copies, so the result stays valid while the sender goes on recording.
    std::vector<struct testsupport::RecordingSender::Call> of;
    for (const auto& call : sender->calls) {
        // "GameGateway_play" stands for target "GameGateway" and method "play".
        if (call.target + "_" + call.method == command) {
            of.push_back(call);
        }
    }
    return of;
}

std::string ComputerMatchFixture::Arg(const struct testsupport::RecordingSender::Call& call,
                                      const char* key) {
    // A missing key and a parameter that is no table give the same marker, so a comparison fails
    // without a crash. Values come back as text: the number 77 reads "77".
    if (!call.parameter.IsTable() || !call.parameter.AsTable()->Contains(key)) {
        return "<none>";
    }
    return core::ToText(call.parameter.AsTable()->Get(key));
}

void ComputerMatchFixture::SendTutorialConfig(const std::string& json) {
    // Without a running session nothing is sent and no failure is raised, so the match has to be
    // up first.
    if (Game* session = Game::instance) {
        session->HandleCmd(GameConstants::RP_TUTORIAL_CONFIG,
                           platform::SocketObject::FromJson(json));
    }
}

}  // namespace tutomatchtest
