/*
 * Builds the tutorial's boot objects in code and stands in for the server, so that tests can drive
 * the real manager and steps. A sent command goes through the gateway to the scripted sender,
 * which records it and answers inside the same call, unless replies to that command are held.
 * Recording steps write their events into one shared journal, and tests read the order of events
 * from there. SetUp has to run before the lobby builders, since they use the manager, the canvas
 * and the defines it prepares.
 */
#include "tutorial/TutorialFixture.h"

#include "data/ChestDatas.h"
#include "data/GDDefines.h"
#include "data/GDDefinesTestSupport.h"
#include "economy/MapChest.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "match/api/GameConstants.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialGameProgress.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMatchLinks.h"
#include "tutorial/TutorialPopup.h"
#include "tutorial/TutorialTextFade.h"
#include "ui/widgets/QGProgressBar.h"

namespace tutorialtest {

// ---- ScriptedSender ----

std::string ScriptedSender::Call::Arg(const std::string& key) const {
    if (!parameter.IsTable() || !parameter.AsTable()->Contains(std::string_view(key))) {
        return "<none>";
    }
    return core::ToText(parameter.AsTable()->Get(std::string_view(key)));
}

bool ScriptedSender::Call::Has(const std::string& key) const {
    return parameter.IsTable() && parameter.AsTable()->Contains(std::string_view(key));
}

// The command name is the target and the method joined by an underscore, such as
// "PlayerGateway_skipTutorial". Answer, Hold, Of and Release look commands up by this joined name.
void ScriptedSender::Call(const core::Value& target, const std::string& method,
                          const core::Value& parameter, Ostrel::RemoteCallback callBack) {
    const std::string command = core::ToText(target) + "_" + method;
    // Recorded before the held check, so a call whose reply is still held back already shows in Of
    // and Lines.
    calls.push_back({command, parameter});
    if (auto h = held.find(command); h != held.end()) {
        h->second.push_back(std::move(callBack));
        return;
    }
    core::Value answer = core::Value::Table({{"success", true}});
    if (auto s = scripted.find(command); s != scripted.end() && !s->second.empty()) {
        answer = s->second.front();
        // The last answer stays in the queue. With Timeout, Timeout, success scripted, the first
        // two calls get Timeout, and the third and later ones get success.
        if (s->second.size() > 1) {
            s->second.pop_front();
        }
    }
    // The callback runs before Call returns, so tests can check the effects of a reply right after
    // the action that sent the command. The answer is a local copy, which keeps it valid if the
    // callback sends the same command again.
    if (callBack) {
        callBack(answer);
    }
}

std::vector<struct ScriptedSender::Call> ScriptedSender::Of(const std::string& command) const {
    std::vector<struct Call> of;
    for (const auto& call : calls) {
        if (call.command == command) {
            of.push_back(call);
        }
    }
    return of;
}

std::vector<std::string> ScriptedSender::Lines() const {
    // Fields are written in this order, whatever the order in the parameter table, so the expected
    // lines in tests must follow it. A key missing from this list does not show up in the line.
    static const std::vector<std::string> keys = {"mode",          "step",     "finished",
                                                  "end_game_id",   "event",    "type",
                                                  "tutorial_step", "activity", "activity_params"};
    std::vector<std::string> lines;
    for (const auto& call : calls) {
        std::string line = call.command;
        for (const std::string& key : keys) {
            if (call.Has(key)) {
                line += " " + key + "=" + call.Arg(key);
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// Answers the oldest held call of the command. The command stays held afterwards, so later calls
// queue up again. A failed ASSERT leaves this method but not the test that called it.
void ScriptedSender::Release(const std::string& command, const core::Value& reply) {
    auto h = held.find(command);
    ASSERT_NE(h, held.end());
    ASSERT_FALSE(h->second.empty());
    // Taken out of the queue before it runs, because the callback may send the same command and
    // add to this queue.
    Ostrel::RemoteCallback callBack = std::move(h->second.front());
    h->second.pop_front();
    if (callBack) {
        callBack(reply);
    }
}

// Puts a fresh sender into the one shared gateway and fixes the device values and app version
// there, so they do not depend on the machine running the tests.
std::shared_ptr<ScriptedSender> ScriptedSender::Install() {
    QGateway& gateway = QGateway::Instance();
    gateway.device = "Linux";
    gateway.deviceID = "-1";
    QGateway::appVersionSource = [] { return 1000000; };
    auto sender = std::make_shared<ScriptedSender>();
    gateway._www = sender;
    return sender;
}

// ---- RecordingStep ----

void RecordingStep::Run() {
    TutorialStep::Run();
    journal->push_back(label + " run");
}

void RecordingStep::Stop() {
    TutorialStep::Stop();
    journal->push_back(label + " stop");
}

void RecordingStep::OnLevelLoaded(int32_t index, const std::string& name) {
    TutorialStep::OnLevelLoaded(index, name);
    journal->push_back(label + " loaded " + name);
}

void RecordingStep::OnShowStartScene() {
    TutorialStep::OnShowStartScene();
    journal->push_back(label + " start scene");
}

// Writes to the journal without calling the base, unlike the run, stop and scene events above.
void RecordingStep::OnChestOpened() {
    journal->push_back(label + " chest opened");
}

void RecordingStep::OnCardUpgrade() {
    journal->push_back(label + " card upgrade");
}

// ---- TutorialFixture ----

void TutorialFixture::SetUp() {
    PopupFixture::SetUp();
    // The sender goes in before the manager exists, so a command sent while the manager wakes
    // would be recorded too.
    sender = ScriptedSender::Install();
    TutorialGameHub::Install(&gameHub);

    engine::GameObject* root = engine::GameObject::Create("Tutorial");
    // The root stays inactive while its parts are created and linked, and is switched on at the
    // end, so that code run on activation finds the references in place.
    root->SetActive(false);
    manager = root->AddComponent<TutorialManager>();
    engine::GameObject* layer = engine::GameObject::CreateUI("TutorialCanvas", root->transform());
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

    engine::GameObject* fade = engine::GameObject::CreateUI("TextFade", layer->transform());
    auto* textFade = fade->AddComponent<TutorialTextFade>();
    textFade->graphic = engine::GameObject::CreateUI("Label", fade->transform());
    textFade->textComponent = textFade->graphic->AddComponent<engine::Text>();
    manager->tutorialTextFade = textFade;

    catcher = engine::GameObject::CreateUI("ClickCatcher", layer->transform());
    manager->clickCatcher = catcher->AddComponent<engine::Button>();
    catcher->SetActive(false);

    engine::GameObject* handObject = engine::GameObject::CreateUI("Hand", layer->transform());
    hand = handObject->AddComponent<HandHelper>();
    hand->graphic = engine::GameObject::CreateUI("Picture", handObject->transform())
                        ->AddComponent<engine::Image>();
    hand->graphic->gameObject()->SetActive(false);
    manager->hand = hand;

    root->SetActive(true);
    // Read once here, so a derived fixture has to clear the flag before it calls this SetUp.
    if (withEnabledDefine) {
        SetDefine("TUTORIAL_ENABLED", true);
    }
}

void TutorialFixture::TearDown() {
    // The hub is a member of the fixture and is destroyed with it, so the global pointer must be
    // cleared first.
    TutorialGameHub::Install(nullptr);
    PopupFixture::TearDown();
}

// Appends to the manager's list, while the labels start again at 1 on each call. After a step that
// is already in the list, the recorder called "step 1" is therefore second in the sequence.
std::vector<RecordingStep*> TutorialFixture::BeginnerSteps(int count) {
    std::vector<RecordingStep*> steps;
    for (int i = 1; i <= count; ++i) {
        auto* step =
            engine::GameObject::Create("Step" + std::to_string(i))->AddComponent<RecordingStep>();
        step->label = "step " + std::to_string(i);
        step->journal = &journal;
        steps.push_back(step);
        manager->stepsBeginner.emplace_back(step);
    }
    return steps;
}

TutorialMainMenu* TutorialFixture::MakeLobbyHub() {
    engine::GameObject* lobby = engine::GameObject::CreateUI("TutorialMainMenu");
    // Kept inactive until the widget is linked, for the same reason as the manager's root.
    lobby->SetActive(false);
    auto* hub = lobby->AddComponent<TutorialMainMenu>();
    engine::GameObject* widget = engine::GameObject::CreateUI("Progress", lobby->transform());
    progress = widget->AddComponent<TutorialGameProgress>();
    progress->progressValue =
        engine::GameObject::CreateUI("Value", widget->transform())->AddComponent<engine::Text>();
    progress->progressbar =
        engine::GameObject::CreateUI("Bar", widget->transform())->AddComponent<QGProgressBar>();
    progress->skipTutoBtn = engine::GameObject::CreateUI("Skip", widget->transform());
    // The widget starts hidden, so a test that finds it active knows that the tutorial showed it.
    widget->SetActive(false);
    hub->gameProgress = progress;
    lobby->SetActive(true);
    return hub;
}

void TutorialFixture::SetDefine(const std::string& key, bool value) {
    // A define is stored as a table of its type and its value, not as a bare value.
    GDDefines::instance().AddValue(key, core::Value::Table({{"type", "bool"}, {"value", value}}));
}

PressRecorder* MakeHeroUnderPress(engine::Transform* parent) {
    // The rule is stored in the shared match links and stays there after this function returns.
    TutorialMatchLinks::Get().isHero = [](const engine::GameObject& o) {
        return o.name() == "Hero";
    };
    engine::GameObject* hero = engine::GameObject::CreateUI("Hero", parent);
    auto* recorder = hero->AddComponent<PressRecorder>();
    engine::GameObject* body = engine::GameObject::CreateUI("Body", hero->transform());
    engine::GameObject* frame = engine::GameObject::CreateUI("Frame", body->transform());
    engine::GameObject* face = engine::GameObject::CreateUI("Face", frame->transform());
    // The face is the one element of the hero given an image to hit, so a press has to climb from
    // it through Frame and Body to reach the recorder.
    face->AddComponent<engine::Image>()->raycastTarget = true;
    dynamic_cast<engine::RectTransform*>(face->transform())->SetSizeDelta({200.0f, 200.0f});
    return recorder;
}

TutorialFixture::ChestLobby TutorialFixture::MakeChestLobby() {
    datatest::LoadDefines({{"CHEST_NB_SLOT_MAX", "number", 4},
                           {"CHEST_DAILY_NB_STACK_MAX", "number", 3},
                           {"CHEST_UNLOCK_HARD_SECONDE_RATIO", "number", 60}});
    // Set again after the load, so the tutorial is on whatever the load did to earlier defines.
    SetDefine("TUTORIAL_ENABLED", true);
    core::Value infos = core::Value::List();
    infos.AsList()->Add(core::Value::Table(
        {{"type", 1}, {"open_time", 900}, {"card_number", 3}, {"currency", "soft"}}));
    // The chest types and an empty chest list are loaded before the map is created. The map thus
    // starts without chests, and tests add the ones they need.
    ChestDatas::instance().LoadChestInfos(core::Value::Table({{"chest_infos_list", infos}}));
    ChestDatas::instance().LoadDatas(core::Value::Table({{"chest_list", core::Value::List()}}));
    ChestLobby lobby;
    lobby.map = MapChest::Create(canvas->transform());
    lobby.hub = MakeLobbyHub();
    lobby.play =
        engine::GameObject::CreateUI("Play", canvas->transform())->AddComponent<engine::Button>();
    // These links are made after the hub has become active, so they serve what the hub does later,
    // when a step starts.
    lobby.hub->playerButton = lobby.play;
    lobby.hub->backgroundContentPaneLock =
        engine::GameObject::CreateUI("Lock", canvas->transform());
    lobby.hub->backgroundContentPaneLockTop =
        engine::GameObject::CreateUI("LockTop", canvas->transform());
    lobby.home =
        engine::GameObject::CreateUI("Home", canvas->transform())->AddComponent<NavBarToggle>();
    lobby.hub->baseToggle = lobby.home;
    return lobby;
}

}  // namespace tutorialtest
