/*
 * Checks that a navigation tab, a card and the hero details screen report to the tutorial hub
 * while GameConstants::isTutorial is set, and stay silent while it is not. The fixture registers a
 * journal with a real hub, each test acts on a lobby object, and the journal's strings show which
 * hooks came through. One test destroys the hub first and expects the tab to work without it.
 */
#include <gtest/gtest.h>

#include "collection/BuildEntity.h"
#include "collection/HeroDetails.h"
#include "lobby/LaunchMenu.h"
#include "match/api/GameConstants.h"
#include "support/SilentTutorialListeners.h"
#include "tutorial/TutorialMainMenu.h"
#include "ui/popups/PopupFixture.h"

namespace {

// Records the lobby hooks that reach the hub, in order.
struct HookJournal : testsupport::SilentTutorialMainMenuListener {
    void OnNavBarToggleChanged(NavBarToggle*, bool state) override {
        hooks.push_back(std::string("tab ") + (state ? "on" : "off"));
    }
    void OnShowEntityInfo(BuildEntity*) override { hooks.push_back("card info"); }
    void OnCloseHeroInfo() override { hooks.push_back("hero info closed"); }
    std::vector<std::string> hooks;
};

class LobbyHooksTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        hub = engine::GameObject::CreateUI("TutorialMainMenu")->AddComponent<TutorialMainMenu>();
        hub->RegisterListener(&journal);
    }
    // What lobby code raises, once outside the tutorial and once in it.
    std::vector<std::string> Raised(const std::function<void()>& act) {
        // The action runs twice, so it has to be repeatable. The silent run comes first: any hook
        // it let through would otherwise be mixed into the returned list.
        GameConstants::isTutorial = false;
        act();
        EXPECT_TRUE(journal.hooks.empty()) << "nothing outside the tutorial";
        GameConstants::isTutorial = true;
        act();
        std::vector<std::string> hooks = std::move(journal.hooks);
        // A moved-from vector has no guaranteed contents; clearing it lets the next call start
        // from an empty journal.
        journal.hooks.clear();
        return hooks;
    }
    TutorialMainMenu* hub = nullptr;
    HookJournal journal;
};

TEST_F(LobbyHooksTest, TheLobbysScreensTellTheHubDuringTheTutorial) {
    auto* tab = engine::GameObject::CreateUI("Tab")->AddComponent<NavBarToggle>();
    EXPECT_EQ(Raised([&] { tab->OnToggleValueChanged(false); }),
              (std::vector<std::string>{"tab off"}));
    auto* card = engine::GameObject::CreateUI("Card")->AddComponent<BuildEntity>();
    EXPECT_EQ(Raised([&] { card->ShowInfo(); }), (std::vector<std::string>{"card info"}));
    auto* details = engine::GameObject::CreateUI("HeroDetails")->AddComponent<HeroDetails>();
    EXPECT_EQ(Raised([&] { details->Close(); }), (std::vector<std::string>{"hero info closed"}));
}

TEST_F(LobbyHooksTest, WithoutTheHubTheScreensGoOnAlone) {
    // From here hub refers to a destroyed object and must not be used.
    engine::Object::DestroyImmediate(hub->gameObject());
    GameConstants::isTutorial = true;
    auto* tab = engine::GameObject::CreateUI("Tab")->AddComponent<NavBarToggle>();
    tab->OnToggleValueChanged(true);
    EXPECT_TRUE(journal.hooks.empty());
}

}  // namespace
