/*
 * Builds and drives a tutorial match against the computer without a display. SetUp installs the
 * gateway, the deck and the hero catalogue; a test then calls BuildManager with the step it
 * examines and BuildLobby for the play button, and PlayMatch presses that button and runs frames
 * until the match is up and has spoken. ReplaceLobby and ReturnToLobby make a new lobby later on,
 * and the member lobby follows the latest one, which is the one PressPlay uses. Global state
 * touched on the way is put back in TearDown.
 */
#include "match/tutorial/ComputerMatchFixture.h"

#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/Value.h"
#include "data/PlayerEntityDeck.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "match/api/MatchEntry.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/modes/LocalMatch.h"
#include "match/session/GameBehaviour.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/framework/SpellBase.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialMatchSupport.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialComponents.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMatchLinks.h"
#include "tutorial/TutorialPopup.h"
#include "tutorial/TutorialStep.h"

namespace computermatchtest {

BotClientOn::BotClientOn() {
    // The first callback ignores its argument; the second answers true, which is what makes the
    // client count as on.
    MatchEntry::InstallBotClient({[](bool) {}, [] { return true; }});
}

BotClientOn::~BotClientOn() {
    // Installs an empty client rather than the one before, so of two nested guards the inner one's
    // end switches off both.
    MatchEntry::InstallBotClient({});
}

void ComputerMatchFixture::SetUp() {
    MatchFixture::SetUp();
    RegisterTutorialComponents();
    // The step's own session is the one under test.
    game_.reset();
    LocalMatch::SetDefaultDefines();
    LocalMatch::LoadHeroCatalogue();
    sender = tutorialsupport::InstallGateway();
    tutorialsupport::LoadPlayerDeck();
    engine::GameObject::Create("GameBehaviour")->AddComponent<GameBehaviour>();
    tutorialsupport::WireMatchLinks(true);
    // Kept in a member because TearDown needs the same callback to remove it. Loads of scenes
    // other than "Game" leave the count as it is.
    sceneCounter = core::Callback<engine::Scene&, engine::LoadSceneMode>(
        [this](engine::Scene& scene, engine::LoadSceneMode) {
            gameScenesLoaded += scene.name() == "Game" ? 1 : 0;
        });
    engine::SceneManager::sceneLoaded().AddListener(sceneCounter);
}

void ComputerMatchFixture::TearDown() {
    // The scene manager's event is static and the callback captures this fixture, so a listener
    // left behind would be called on a destroyed object.
    engine::SceneManager::sceneLoaded().RemoveListener(sceneCounter);
    tutorialsupport::UnwireMatchLinks();
    TextManager::Reset();
    // The flag is static and would carry over into the next test.
    GameConstants::isTutorial = false;
    MatchFixture::TearDown();
}

void ComputerMatchFixture::BuildManager(
    const std::function<TutorialStep*(engine::GameObject&)>& make) {
    engine::GameObject* root = MakeTutorialObjects();
    engine::GameObject* stepObject = engine::GameObject::Create("Step", root->transform());
    manager->stepsBeginner.emplace_back(make(*stepObject));
    // Activated only after the step is in the list, so that whatever runs on activation finds the
    // sequence complete.
    root->SetActive(true);
    manager->LoadExternal(core::Value::Table({{"mode", "1"}, {"current_step", "1"}}));
}

CodeLobby ComputerMatchFixture::BuildLobby() {
    CodeLobby made;
    engine::GameObject* root = engine::GameObject::CreateUI("Lobby");
    made.hub = root->AddComponent<TutorialMainMenu>();
    made.play =
        engine::GameObject::CreateUI("Play", root->transform())->AddComponent<engine::Button>();
    made.lockTop = engine::GameObject::CreateUI("LockTop", root->transform());
    made.lock = engine::GameObject::CreateUI("Lock", root->transform());
    made.messageLock = engine::GameObject::CreateUI("MessageLock", root->transform());
    for (engine::GameObject* cover : {made.lockTop, made.lock, made.messageLock}) {
        // The covers start hidden, so one found active later was switched on by the code under
        // test.
        cover->SetActive(false);
    }
    made.baseTab =
        engine::GameObject::CreateUI("Base", root->transform())->AddComponent<NavBarToggle>();
    made.buildTab =
        engine::GameObject::CreateUI("Build", root->transform())->AddComponent<NavBarToggle>();
    made.shopTab =
        engine::GameObject::CreateUI("Shop", root->transform())->AddComponent<NavBarToggle>();
    made.hub->playerButton = made.play;
    made.hub->backgroundContentPaneLockTop = made.lockTop;
    made.hub->backgroundContentPaneLock = made.lock;
    made.hub->messagePanelLockUntilEndOfTtuto = made.messageLock;
    made.hub->baseToggle = made.baseTab;
    made.hub->buildToggle = made.buildTab;
    // The pointers are copied, not the objects: a CodeLobby kept from an earlier call is out of
    // date once that lobby is gone.
    lobby = made;
    return made;
}

CodeLobby ComputerMatchFixture::ReplaceLobby() {
    // After a scene change the old hub may already be destroyed. The stored pointer is therefore
    // only compared with the live instance, and followed only when they match.
    if (lobby.hub != nullptr && TutorialMainMenu::instance.get() == lobby.hub) {
        engine::Object::Destroy(lobby.hub->gameObject());
        // The frame lets the destruction take effect, so that the old hub is gone before the new
        // one is made.
        Frames(1);
    }
    return BuildLobby();
}

CodeLobby ComputerMatchFixture::ReturnToLobby() {
    CodeLobby made = BuildLobby();
    // The new lobby gets a frame to start up before the manager hears of it. The report is then
    // made by a direct call, since no scene is loaded here.
    Frames(1);
    manager->OnLevelLoaded(1, "MainMenu");
    return made;
}

void ComputerMatchFixture::PressPlay() {
    // The catalogue's heroes ask for their faces; there is no picture cache to show them.
    if (!expectingFaces) {
        core::Log::ExpectMessage(core::LogLevel::Warning, "no picture cache to show");
        // The warning is announced once per test, however often play is pressed.
        expectingFaces = true;
    }
    lobby.play->Press();
}

void ComputerMatchFixture::PlayMatch() {
    // Remembering the count makes this work for a second match too: with 4 lines already there,
    // the wait ends at the fifth. A failed ASSERT leaves only this method, so the calling test
    // still goes on unless it checks for the failure.
    const size_t before = lines.size();
    ASSERT_NE(lobby.play, nullptr);
    PressPlay();
    ASSERT_TRUE(RunUntil([] { return TutorialGame::Hub() != nullptr; }, 6.0));
    ASSERT_TRUE(RunUntil([&] { return lines.size() > before; }, 10.0));
}

SpellBase* ComputerMatchFixture::SpellOf(int32_t id) {
    HeroScript& owner = hero(id);
    auto* spells = owner.gameObject()->GetComponent<HeroSpellsManager>();
    if (spells == nullptr) {
        spells = owner.gameObject()->AddComponent<HeroSpellsManager>();
    }
    // The hero's own spell of a free id, made once per hero.
    for (int32_t spellID = 38; spellID >= 0; --spellID) {
        // Of the spells found, only one made here for this hero is returned, so asking twice for
        // the same hero gives the same spell and the hero's own spells are passed over.
        if (SpellBase* spell = spells->GetSpellByID(spellID);
            spell != nullptr && spell->Get_heroOwner() == &owner && madeSpells.count(spell) != 0) {
            return spell;
        }
    }
    for (int32_t spellID = 38; spellID >= 0; --spellID) {
        // An id that yields no spell is skipped and the next lower one tried: if 38 is refused, 37
        // follows. When every id down to 0 is refused, the result is null.
        if (SpellBase* spell = spells->AddSpellOfClass<SpellBase>(spellID, &owner)) {
            madeSpells.insert(spell);
            return spell;
        }
    }
    return nullptr;
}

TutorialGame& ComputerMatchFixture::hub() const {
    // Needs a match scene whose hub exists, as after a successful PlayMatch; the pointer is
    // followed without a check.
    return *TutorialGame::Hub();
}

}  // namespace computermatchtest
