// The shipped lobby in the player's language: its labels are the texts' own, so a French
// account reads French labels, and every label key of the shipped scenes is a shipped text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/texts/TextManager.h"
#include "core/Json.h"
#include "core/Value.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "lobby/ShippedLobbyFixture.h"
#include "platform/Device.h"
#include "server/storage/Storage.h"
#include "server/storage/TextStore.h"
#include "support/DrawnText.h"
#include "testing/UIDriver.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The label keys (QGText) of a scene or template file.
void CollectKeys(const core::Value& node, std::set<std::string>& keys) {
    if (node.IsTable()) {
        const core::Table& table = *node.AsTable();
        const core::Value& type = table.Get("type");
        if (type.IsText() && type.AsText() == "QGText") {
            const core::Value& fields = table.Get("fields");
            if (fields.IsTable()) {
                keys.insert(fields.AsTable()->Get("keyText").AsText());
            }
        }
        for (const auto& [key, value] : table.Entries()) {
            (void)key;
            CollectKeys(value, keys);
        }
    } else if (node.IsList()) {
        for (size_t i = 0; i < node.AsList()->Count(); ++i) {
            CollectKeys((*node.AsList())[i], keys);
        }
    }
}

TEST(ShippedLabels, EveryLabelKeyOfTheShippedScenesIsAShippedTextInEachLanguage) {
    const std::filesystem::path source = engine::Assets::SourceDir();
    std::set<std::string> keys;
    for (const char* file : {"assets/scenes/MainMenu.json", "assets/scenes/Game.json",
                             "assets/templates/match/Hud.json"}) {
        CollectKeys(core::ParseJson(ReadFile(source / file)), keys);
    }
    EXPECT_GT(keys.size(), 100u);
    for (const char* lang : {"us.xml", "fr.xml"}) {
        const auto texts =
            TextManager::ParseTextFile(ReadFile(source / "content" / "texts" / lang));
        ASSERT_TRUE(texts) << lang;
        for (const std::string& key : keys) {
            EXPECT_TRUE(texts->contains(key)) << key << " is not in " << lang;
        }
    }
}

class LobbyLanguageTest : public lobbytest::ShippedLobbyFixture {
protected:
    void TearDown() override {
        platform::Device::OverrideSystemLanguage(std::nullopt);
        ShippedLobbyFixture::TearDown();
    }
    engine::testing::UIDriver driver;
};

TEST_F(LobbyLanguageTest, AFrenchAccountReadsTheLobbysLabelsInFrench) {
    platform::Device::OverrideSystemLanguage("French");
    const auto account = server_->CreateAccount("lectrice");
    ASSERT_TRUE(BootToLobby(account.token));
    Frames(10);
    const struct {
        const char* path;
        const char* text;
    } labels[] = {{"LobbyCanvas/NavBar/Shop/Label", "Boutique"},
                  {"LobbyCanvas/NavBar/Home/Label", "Accueil"},
                  {"LobbyCanvas/NavBar/Team/Label", "Équipe"},
                  {"LobbyCanvas/Home/SettingsButton/Label", "Réglages"},
                  {"LobbyCanvas/Home/QuestButton/Label", "Quêtes"},
                  {"LobbyCanvas/Home/ModesButton/Label", "AUTRES MODES"}};
    for (const auto& label : labels) {
        EXPECT_EQ(driver.TextOf(label.path), label.text) << label.path;
    }
}

// The French labels, longer than the English ones, stand whole where the home screen and each
// tab draw them, drawn with the window's font at the window's sizes: none loses its last words
// past its rectangle. A panel slid away stands off the screen and is not read.
TEST_F(LobbyLanguageTest, AFrenchAccountsLabelsAreDrawnWholeOnTheHomeAndEachTab) {
    testsupport::InstalledDrawer drawer;
    ASSERT_NE(drawer.get(), nullptr) << "no system font (the README installs DejaVu Sans)";
    platform::Device::OverrideSystemLanguage("French");
    const auto account = server_->CreateAccount("lectrice");
    ASSERT_TRUE(BootToLobby(account.token));
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        engine::Screen::SetResolution(width, height);
        const auto onScreen = [&](engine::Text& text) {
            const core::Rect r = engine::RectTransformUtility::ScreenRect(*text.rectTransform());
            return r.xMin() >= 0.0f && r.yMin() >= 0.0f && r.xMax() <= static_cast<float>(width) &&
                   r.yMax() <= static_cast<float>(height);
        };
        for (const char* tab : {"Home", "Shop", "Deck", "Spells", "Farm", "Team"}) {
            SCOPED_TRACE(tab);
            driver.Press(std::string("LobbyCanvas/NavBar/") + tab);
            Frames(30);
            for (engine::Text* text :
                 driver.Find("LobbyCanvas")->GetComponentsInChildren<engine::Text>()) {
                if (!text->text().empty() && onScreen(*text)) {
                    testsupport::ExpectDrawnWhole(*drawer.get(), *text, width, height);
                }
            }
        }
    }
}

// A new player's lobby (in the texts' master language, where a missing key is reported to the
// server) asks for no text that the shipped content does not have.
TEST_F(LobbyLanguageTest, ANewPlayersLobbyAsksForNoTextTheContentLacks) {
    const auto account = server_->CreateAccount("reader");
    ASSERT_TRUE(BootToLobby(account.token));
    Frames(120);
    const std::vector<server::ReportedText> reported = Store([](server::Storage& storage) {
        return server::TextStore(storage.database()).AllReported();
    });
    for (const server::ReportedText& text : reported) {
        ADD_FAILURE() << "the lobby asked for " << text.key << " (\"" << text.value << "\")";
    }
}

}  // namespace
