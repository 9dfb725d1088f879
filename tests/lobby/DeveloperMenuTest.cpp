// The developer entry to the team selection, which the game's own flow never opens: a press
// opens lobby panel 7 against the rehearsal opponent, and the play button sends the line-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Value.h"
#include "data/CatalogueFixtures.h"
#include "data/EntityHeroDatas.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerEntityDeck.h"
#include "engine/GameObject.h"
#include "lobby/AccountMenu.h"
#include "lobby/DeveloperMenu.h"
#include "lobby/LaunchMenu.h"
#include "lobby/LobbyPopupComponents.h"
#include "lobby/PopupConnect.h"
#include "lobby/TeamSelect.h"
#include "main/Startup.h"
#include "platform/Device.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

using V = core::Value;

// Gives the lobby the data the team selection reads, namely a hero catalogue, a deck and the timer
// define, and records outgoing messages in a list instead of sending them.
class DeveloperMenuTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The panel manager reaches the badges and the account screen through the client's links.
        InstallClientLinks();
        HeroSelect::Register();
        V heroes = V::List();
        for (int id = 111; id <= 115; ++id) {
            heroes.AsList()->Add(datatest::HeroEntry(id));
        }
        EntityHeroDatas::instance().LoadExternal(heroes);
        V deck = V::List();
        for (int slot = 1; slot <= 4; ++slot) {
            // Slot 1 gets hero 112 and slot 4 gets 115, so hero 111 is in the catalogue but not in
            // the deck. A selection of 112 to 115 therefore shows that the deck was read, not the
            // first four catalogue entries.
            deck.AsList()->Add(V::Table({{"slot", slot}, {"id_hero", 111 + slot}}));
        }
        PlayerEntityDeck::instance().LoadExternal(
            V::Table({{"hero_deck", deck}, {"item_deck", V::List()}}));
        datatest::LoadDefines({{"TIMER_CHARACTER_SELECT", "number", "30"}});
        menu =
            engine::GameObject::CreateUI("Lobby", canvas->transform())->AddComponent<LaunchMenu>();
        // Keeps the message name and drops its value. The function captures this fixture, so it is
        // valid only while the fixture lives.
        TeamSelect::Sender() = [this](const std::string& name, const V&) { sent.push_back(name); };
    }
    void TearDown() override {
        // The override is static state shared by the whole process, so it is cleared for the tests
        // that follow.
        platform::Device::OverrideDevelopmentBuild(std::nullopt);
        PopupFixture::TearDown();
    }
    LaunchMenu* menu = nullptr;
    std::vector<std::string> sent;
};

TEST_F(DeveloperMenuTest, ThePressOpensTheTeamSelectionAgainstTheRehearsalOpponent) {
    // Set before the component is added, because DeveloperMenu switches its own object off outside
    // a development build.
    platform::Device::OverrideDevelopmentBuild(true);
    engine::GameObject::CreateUI("DeveloperMenu", canvas->transform())
        ->AddComponent<DeveloperMenu>();
    ui.Frame(1);
    ui.Press("Canvas/DeveloperMenu/TeamSelect");
    ui.Frame(1);
    EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::TEAM_SELECT_PANEL);
    ASSERT_TRUE(menu->teamSelectPanel);
    EXPECT_TRUE(menu->teamSelectPanel->activeSelf());
    auto* screen = menu->teamSelectPanel->GetComponent<TeamSelect>();
    ASSERT_NE(screen, nullptr);
    // Opening the screen must not count as being ready; that is left to the play button.
    EXPECT_FALSE(screen->IsReady());
    EXPECT_EQ(screen->oppNickname, "Rehearsal");
    EXPECT_EQ(screen->heroSelected, (std::array<int32_t, 4>{112, 113, 114, 115}));
    EXPECT_EQ(screen->playerHeroesOppList[0][0]->txtUseCoeff->text(), "0%");

    ui.Press("Canvas/Lobby/TeamSelect/Side1/Play");
    ui.Frame(1);
    // Compares the whole list, so a second message, or one sent on opening, would fail as well.
    EXPECT_EQ(sent, std::vector<std::string>{"6"});
}

// One press has to open two levels: the lobby's profile panel and, inside it, the account screen's
// own profile sub-panel.
TEST_F(DeveloperMenuTest, TheAccountEntryOpensTheProfileAndItsChecks) {
    platform::Device::OverrideDevelopmentBuild(true);
    engine::GameObject::CreateUI("DeveloperMenu", canvas->transform())
        ->AddComponent<DeveloperMenu>();
    ui.Frame(1);
    ui.Press("Canvas/DeveloperMenu/Account");
    ui.Frame(1);
    EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::PROFILE_PANEL);
    ASSERT_TRUE(menu->accountPanel);
    auto* account = menu->accountPanel->GetComponent<AccountMenu>();
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->currentOpenPanel, AccountMenu::MY_PROFILE_PANEL);
    EXPECT_TRUE(ui.IsActive("Canvas/Lobby/Account/Profile/Pseudo"));
    EXPECT_EQ(ui.TextOf("Canvas/Lobby/Account/Profile/Change/Label"), "Change pseudo");
    // Too short a name, typed and pressed: the alert, nothing sent.
    ui.Type("Canvas/Lobby/Account/Profile/Pseudo", "ab");
    // Two characters are one short of the minimum of 3, so the press ends in the alert.
    ui.Press("Canvas/Lobby/Account/Profile/Change");
    ui.Frame(2);
    EXPECT_EQ(CurrentTitle(), "Choose pseudo");
}

// No flow opens the sign-in pop-up: the entry shows it, and its confirm, which keeps a shown
// pop-up open, is given the close.
TEST_F(DeveloperMenuTest, TheSignInEntryShowsThePopupAndItsConfirmClosesIt) {
    platform::Device::OverrideDevelopmentBuild(true);
    // Called in this test alone, since it is the one that shows a pop-up whose component comes
    // from the lobby.
    RegisterLobbyPopupComponents();
    engine::GameObject::CreateUI("DeveloperMenu", canvas->transform())
        ->AddComponent<DeveloperMenu>();
    ui.Frame(1);
    ui.Press("Canvas/DeveloperMenu/Connect");
    ui.Frame(1);
    auto* popup = dynamic_cast<PopupConnect*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(CurrentTitle(), "Sign in");
    EXPECT_FALSE(popup->buttonConnectGameServices->gameObject()->activeSelf());
    // Taps the button's place on screen instead of calling its handler, so the button must also be
    // reachable by touch.
    ui.TapAt(CenterOf(popup->confirmButton->gameObject()));
    ui.Frame(1);
    // A null current pop-up shows that the sign-in closed and that no other pop-up took its place.
    EXPECT_EQ(PopupManager::current().get(), nullptr);
}

// The counterpart of the tests above: the same component is added with the override set to false,
// and after one frame its whole object must be inactive, entries included.
TEST_F(DeveloperMenuTest, OutsideADevelopmentBuildTheMenuIsOff) {
    platform::Device::OverrideDevelopmentBuild(false);
    engine::GameObject* entry = engine::GameObject::CreateUI("DeveloperMenu", canvas->transform());
    entry->AddComponent<DeveloperMenu>();
    ui.Frame(1);
    EXPECT_FALSE(entry->activeSelf());
}

}  // namespace
