// The hero details of the shipped lobby show the hero's two spells in their panels: name,
// description, trigger type and trigger line from the spell catalogue of the shipped content,
// with their icons; the screen's blocks stand apart and every text fits its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/pictures/Palette.h"
#include "app/shell/GameManager.h"
#include "collection/BuildMenu.h"
#include "collection/HeroDetails.h"
#include "data/EntityHeroDatas.h"
#include "data/HeroCollectionDatas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "lobby/ShippedLobbyFixture.h"
#include "server/storage/LobbyStore.h"
#include "server/storage/ProgressStore.h"
#include "testing/UIDriver.h"

namespace {

class HeroDetailsSpellsTest : public lobbytest::ShippedLobbyFixture {
protected:
    // Boots the account to its lobby and opens Brutus's details from his deck card.
    void OpenBrutusDetails(const std::string& token) {
        ASSERT_TRUE(BootToLobby(
            token, [] { return BuildMenu::instance && BuildMenu::instance->IsLoaded(); }));
        driver.Press("LobbyCanvas/NavBar/Deck");
        Frames(12);
        driver.Press(kDeck + "/Card 111");
        Frames(10);
        driver.Press(kDeck + "/Card 111/SelectedCard/Selected/Upgrade");
        ASSERT_TRUE(driver.IsActive(kPanel + "/HeroDetails"));
    }

    const std::string kPanel = "LobbyCanvas/BuildPanel";
    const std::string kDeck = kPanel + "/Lists/Content/Deck";
    engine::testing::UIDriver driver;
};

TEST_F(HeroDetailsSpellsTest, TheHerosDetailsShowItsTwoSpellsFromTheCatalogue) {
    const auto account = server_->CreateAccount("reader");
    Store([&](server::Storage& s) { s.collection().Grant(account.id, 111, 4); });
    // Brutus (111): charge, then shield push.
    ASSERT_NO_FATAL_FAILURE(OpenBrutusDetails(account.token));
    const std::string details = kPanel + "/HeroDetails";
    EXPECT_EQ(driver.TextOf(details + "/Spell1/Name"), "Charge");
    EXPECT_EQ(driver.TextOf(details + "/Spell1/Description"), "Pushing charge");
    EXPECT_EQ(driver.TextOf(details + "/Spell1/QTE"), "Automatic");  // the shipped "AUTO" text
    EXPECT_EQ(driver.TextOf(details + "/Spell1/Trigger"), "Upon hitting an enemy");
    EXPECT_EQ(driver.TextOf(details + "/Spell2/Name"), "Shield Push");
    EXPECT_EQ(driver.TextOf(details + "/Spell2/Trigger"), "Upon hitting an enemy");
    EXPECT_FALSE(driver.TextOf(details + "/Spell2/Values").empty());
}

// A spell the hero has not unlocked reads grey, title and description; an unlocked one has
// its title in yellow over a pale description. Nothing unlocked, the first, or both.
TEST_F(HeroDetailsSpellsTest, TheHerosDetailsGreyTheTextsOfTheSpellsItHasNotUnlocked) {
    ASSERT_NO_FATAL_FAILURE(OpenBrutusDetails(server_->CreateAccount("locks").token));
    const Palette* palette = GameManager::instance()->palette.get();
    ASSERT_NE(palette, nullptr) << "the boot scene gives no palette";
    ASSERT_NE(palette->Grey, palette->Yellow);
    ASSERT_NE(palette->Grey, palette->Pale);
    HeroDetails* details = BuildMenu::instance->heroDetailsWindow.get();
    ASSERT_NE(details, nullptr);
    if (!HeroCollectionDatas::instance().Contains(111)) {
        HeroCollectionDatas::instance().AddNewHeroToCollection(111);
    }
    const struct {
        int32_t unlocked;
        bool spell1Open;
        bool spell2Open;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    const std::string hero = kPanel + "/HeroDetails/";
    auto colorOf = [&](const std::string& path) {
        return driver.Find(hero + path)->GetComponent<engine::Text>()->color;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked);
        HeroCollectionDatas::instance().GetHeroCollectionHero(111)->unlockedSkill = c.unlocked;
        details->DisplayHero(111);
        Frames(2);
        EXPECT_EQ(colorOf("Spell1/Name"), c.spell1Open ? palette->Yellow : palette->Grey);
        EXPECT_EQ(colorOf("Spell1/Description"), c.spell1Open ? palette->Pale : palette->Grey);
        EXPECT_EQ(colorOf("Spell2/Name"), c.spell2Open ? palette->Yellow : palette->Grey);
        EXPECT_EQ(colorOf("Spell2/Description"), c.spell2Open ? palette->Pale : palette->Grey);
    }
}

// Brutus's details as a new player opens them from his deck: the figure and role, the stat
// rows, the two spells with the unlock line, the guide with its arrows, the buttons and the
// price each keep a place of their own inside the screen, above the navigation bar; every text
// fits its rectangle, and the spells' icons show their pictures.
TEST_F(HeroDetailsSpellsTest, TheHerosDetailsLayOutEachBlockApartWithEveryTextInItsPlace) {
    ASSERT_NO_FATAL_FAILURE(OpenBrutusDetails(server_->CreateAccount("layout").token));
    const std::string panel = kPanel;
    const std::string hero = panel + "/HeroDetails/";
    ASSERT_TRUE(PumpUntil([&] {
        for (const char* spell : {"Spell1", "Spell2"}) {
            const auto* icon =
                driver.Find(hero + spell + "/Icon")->GetComponent<engine::RawImage>();
            if (icon == nullptr || icon->texture == nullptr || !icon->isActiveAndEnabled()) {
                return false;
            }
        }
        return true;
    }));
    Frames(2);

    auto rectOf = [&](const std::vector<std::string>& parts) {
        core::Rect all = driver.ScreenRectOf(hero + parts[0]);
        for (const std::string& part : parts) {
            const core::Rect r = driver.ScreenRectOf(hero + part);
            all = core::Rect::MinMaxRect(
                std::min(all.xMin(), r.xMin()), std::min(all.yMin(), r.yMin()),
                std::max(all.xMax(), r.xMax()), std::max(all.yMax(), r.yMax()));
        }
        return all;
    };
    struct Block {
        std::string name;
        core::Rect rect;
    };
    std::vector<Block> blocks;
    for (const char* part :
         {"Name", "Counter", "CounterImage", "Description", "Caption", "Picture", "RoleIcon",
          "Role", "Spell1", "Spell2", "Unlock1", "Guide", "ArrowLeft", "ArrowRight", "Use"}) {
        ASSERT_TRUE(driver.IsActive(hero + part)) << part;
        blocks.push_back({part, rectOf({part})});
    }
    blocks.push_back({"Upgrade", rectOf({"Upgrade", "Upgrade/Price"})});
    for (const char* stat : {"Attack", "Hp", "Impact"}) {
        const std::string s = stat;
        blocks.push_back({s, rectOf({s + "Label", s, s + "Bars", s + "MaxBars", s + "Max"})});
    }
    for (const char* stat : {"Speed", "Vision"}) {
        const std::string s = stat;
        blocks.push_back({s, rectOf({s + "Label", s})});
    }
    EXPECT_FALSE(driver.TextOf(hero + "Unlock1").empty());
    const core::Rect bar = driver.ScreenRectOf("LobbyCanvas/NavBar");
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    for (size_t i = 0; i < blocks.size(); ++i) {
        const core::Rect& r = blocks[i].rect;
        SCOPED_TRACE(blocks[i].name);
        EXPECT_GE(r.xMin(), 0.0f);
        EXPECT_GE(r.yMin(), 0.0f);
        EXPECT_LE(r.xMax(), width + 0.5f);
        EXPECT_LE(r.yMax(), height + 0.5f);
        EXPECT_FALSE(r.Overlaps(bar));
        for (size_t k = i + 1; k < blocks.size(); ++k) {
            EXPECT_FALSE(r.Overlaps(blocks[k].rect)) << blocks[k].name;
        }
    }
    // Within a stat row the label, the value, the bars and the top tier's value stand apart.
    for (const char* stat : {"Attack", "Hp", "Impact"}) {
        const std::string s = stat;
        const core::Rect label = driver.ScreenRectOf(hero + s + "Label");
        const core::Rect value = driver.ScreenRectOf(hero + s);
        const core::Rect bars = driver.ScreenRectOf(hero + s + "MaxBars");
        const core::Rect max = driver.ScreenRectOf(hero + s + "Max");
        EXPECT_FALSE(label.Overlaps(value)) << s;
        EXPECT_FALSE(value.Overlaps(bars)) << s;
        EXPECT_FALSE(bars.Overlaps(max)) << s;
    }
    // Each spell's captions lie inside its block, and no two of them on each other.
    for (const char* spell : {"Spell1", "Spell2"}) {
        const core::Rect box = driver.ScreenRectOf(hero + spell);
        std::vector<core::Rect> parts;
        for (const char* part :
             {"Icon", "Name", "QTE", "Description", "Trigger", "Duration", "Values", "Ratio"}) {
            const core::Rect r = driver.ScreenRectOf(hero + spell + "/" + part);
            SCOPED_TRACE(std::string(spell) + "/" + part);
            EXPECT_GE(r.xMin(), box.xMin() - 0.5f);
            EXPECT_LE(r.xMax(), box.xMax() + 0.5f);
            EXPECT_GE(r.yMin(), box.yMin() - 0.5f);
            EXPECT_LE(r.yMax(), box.yMax() + 0.5f);
            for (const core::Rect& other : parts) {
                EXPECT_FALSE(r.Overlaps(other));
            }
            parts.push_back(r);
        }
    }
    // Every text shown fits its rectangle, nothing cut at its foot: Brutus's and every other
    // hero's of the catalogue, whose names, spells and guides are longer.
    auto expectTextsFit = [&](int32_t heroId) {
        for (engine::Text* text :
             driver.Find(panel + "/HeroDetails")->GetComponentsInChildren<engine::Text>()) {
            if (text->text().empty()) {
                continue;
            }
            const auto* rt = dynamic_cast<const engine::RectTransform*>(text->transform());
            ASSERT_NE(rt, nullptr);
            const core::Vector2 size = engine::RectTransformUtility::GetSize(*rt);
            EXPECT_LE(text->preferredHeight(), size.y + 0.5f)
                << heroId << " " << text->gameObject()->name() << ": " << text->text();
        }
    };
    expectTextsFit(111);
    HeroDetails* details = BuildMenu::instance->heroDetailsWindow.get();
    ASSERT_NE(details, nullptr);
    for (const auto& other : *EntityHeroDatas::instance().GetHeroes()) {
        details->DisplayHero(other->id);
        Frames(2);
        expectTextsFit(other->id);
    }
}

}  // namespace
