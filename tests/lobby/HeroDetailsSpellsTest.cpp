// The hero details of the shipped lobby show the hero's two spells in their panels: name,
// description, trigger type and trigger line from the spell catalogue of the shipped content.
#include <gtest/gtest.h>

#include <string>

#include "collection/BuildMenu.h"
#include "lobby/ShippedLobbyFixture.h"
#include "server/storage/LobbyStore.h"
#include "server/storage/ProgressStore.h"
#include "testing/UIDriver.h"

namespace {

class HeroDetailsSpellsTest : public lobbytest::ShippedLobbyFixture {};

TEST_F(HeroDetailsSpellsTest, TheHerosDetailsShowItsTwoSpellsFromTheCatalogue) {
    const auto account = server_->CreateAccount("reader");
    Store([&](server::Storage& s) { s.collection().Grant(account.id, 111, 4); });
    ASSERT_TRUE(BootToLobby(account.token,
                            [] { return BuildMenu::instance && BuildMenu::instance->IsLoaded(); }));
    engine::testing::UIDriver driver;
    const std::string panel = "LobbyCanvas/BuildPanel";
    const std::string deck = panel + "/Lists/Content/Deck";
    driver.Press("LobbyCanvas/Home/DeckButton");
    // Brutus (111): charge, then shield push.
    driver.Press(deck + "/Card 111");
    driver.Press(deck + "/Card 111/SelectedCard/Selected/Upgrade");
    const std::string details = panel + "/HeroDetails";
    ASSERT_TRUE(driver.IsActive(details));
    EXPECT_EQ(driver.TextOf(details + "/Spell1/Name"), "Charge");
    EXPECT_EQ(driver.TextOf(details + "/Spell1/Description"), "Pushing charge");
    EXPECT_EQ(driver.TextOf(details + "/Spell1/QTE"), "AUTO");
    EXPECT_EQ(driver.TextOf(details + "/Spell1/Trigger"), "Upon hitting an enemy");
    EXPECT_EQ(driver.TextOf(details + "/Spell2/Name"), "Shield Push");
    EXPECT_EQ(driver.TextOf(details + "/Spell2/Trigger"), "Upon hitting an enemy");
    EXPECT_FALSE(driver.TextOf(details + "/Spell2/Values").empty());
}

}  // namespace
