// The guides panel: page switching with highlights and analytics, the web guide's address and
// its opening, and the items page filled from the catalogue.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/QGAnalytics.h"
#include "app/shell/App.h"
#include "core/Log.h"
#include "core/TextForm.h"
#include "data/CatalogueFixtures.h"
#include "data/EntityItemDatas.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerDataTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "lobby/GuidesMenu.h"
#include "platform/DeviceActions.h"
#include "support/EngineFixture.h"

namespace {

// Keeps one entry per parameter, not per event: an event with two parameters leaves two entries,
// and one without parameters leaves none.
class GuideAnalytics : public QGAnalyticsService {
public:
    void CustomEvent(const std::string& name,
                     const std::map<std::string, core::Value>& parameters) override {
        for (const auto& [action, label] : parameters) {
            events.push_back(name + "/" + action + "=" + core::ToText(label));
        }
    }
    std::vector<std::string> events;
};

class GuidesMenuTest : public testsupport::EngineFixture {
protected:
    // The root stays inactive while the pages and tabs are assigned and is activated last, so
    // whatever the menu does on activation finds every slot filled. The fixture never sets
    // panelsGO, which Shown reads: the menu has to build that table from the six named fields.
    void SetUp() override {
        EngineFixture::SetUp();
        analytics = std::make_shared<GuideAnalytics>();
        QGAnalyticsService::SetCurrent(analytics);
        engine::GameObject* root = engine::GameObject::CreateUI("Guides");
        root->SetActive(false);
        guides = root->AddComponent<GuidesMenu>();
        // The position in this array is the page number the tests use: 2 is the map page and 4 the
        // skills page. PAGE_COUNT must not exceed the six entries, since the loop below indexes
        // the array with it.
        engine::Ref<engine::GameObject>* pages[] = {
            &guides->gettingStartedPanel, &guides->mercsInfoPanel,  &guides->mapInfoPanel,
            &guides->itemsInfoPanel,      &guides->skillsInfoPanel, &guides->advancedGuidePanel};
        for (int i = 0; i < GuidesMenu::PAGE_COUNT; ++i) {
            *pages[i] = Hidden("Page" + std::to_string(i), root);
            guides->buttonsActivatedImgList[i] = Hidden("Tab" + std::to_string(i), root);
        }
        root->SetActive(true);
    }
    // The current service is global, so it is cleared here; otherwise a later test would keep
    // logging into this test's recorder.
    void TearDown() override {
        QGAnalyticsService::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }
    // Objects start inactive, so a page or tab found active was switched on by the menu.
    static engine::GameObject* Hidden(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI(name, parent->transform());
        go->SetActive(false);
        return go;
    }
    bool Shown(int page) const { return guides->panelsGO[page]->activeSelf(); }
    bool Lit(int page) const { return guides->buttonsActivatedImgList[page]->activeSelf(); }

    std::shared_ptr<GuideAnalytics> analytics;
    GuidesMenu* guides = nullptr;
};

TEST_F(GuidesMenuTest, SwitchingPagesMovesTheHighlightAndLogsThePageOnce) {
    guides->OpenPanel(GuidesMenu::MAP_INFO);
    // The first opening may log; dropping its events means that an empty list below speaks for the
    // second call alone.
    analytics->events.clear();
    guides->OpenPanel(GuidesMenu::MAP_INFO);  // already open: nothing, not even a log
    EXPECT_TRUE(analytics->events.empty());

    guides->OpenPanel(GuidesMenu::SKILLS_INFO);
    EXPECT_FALSE(Shown(2));
    EXPECT_FALSE(Lit(2));
    EXPECT_TRUE(Shown(4));
    EXPECT_TRUE(Lit(4));
    // The whole list is compared, so the switch logs the page that opens and nothing for the one
    // that closes.
    EXPECT_EQ(analytics->events, std::vector<std::string>{"Launcher/Screens=skillsInfo"});

    guides->CloseCurrentPanel();
    EXPECT_FALSE(Shown(4));
    EXPECT_FALSE(Lit(4));
    EXPECT_EQ(guides->currentOpenPanel, -1);
    core::LogCapture capture;
    // The panel was closed just before, so currentOpenPanel must stay at -1 instead of taking the
    // bad number.
    guides->OpenPanel(17);  // no such page
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "no page 17"));
    EXPECT_EQ(guides->currentOpenPanel, -1);
}

TEST(GuidesWebAddress, OnlyAWebRootMakesAnAddressAndTheLanguageIsEncoded) {
    struct Case {
        const char* root;
        const char* lang;
        const char* url;  // "" when refused
    };
    const Case cases[] = {
        {"https://site.test/", "fr", "https://site.test/guides?app=1&lang=fr"},
        {"http://site.test/", "fr", "http://site.test/guides?app=1&lang=fr"},
        {"https://site.test/", "pt BR&x=1", "https://site.test/guides?app=1&lang=pt%20BR%26x%3D1"},
        {"HTTPS://site.test/", "en", "HTTPS://site.test/guides?app=1&lang=en"},
        {"javascript:alert(1)//", "en", ""},
        {"file:///etc/", "en", ""},
        {"https:///nohost", "en", ""},
        {"", "en", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GuidesMenu::GuideUrl(c.root, "guides?app=1", c.lang), c.url) << c.root;
    }
}

TEST_F(GuidesMenuTest, TheWebGuideOpensThroughTheDevicesOpener) {
    auto& device = platform::RecordingDeviceActions::Install();
    datatest::MakeConnectedGame("https://site.test/");
    datatest::LoadDefines({{"SUFFIXE_URL_GUIDES", "string", "guides?app=1"}});
    guides->openGuideOnWeb();
    ASSERT_EQ(device.opened.size(), 1u);
    // rfind with position 0 matches only at the start, so this is a prefix check. The language
    // after "lang=" is left open because the test does not choose one.
    EXPECT_EQ(device.opened[0].rfind("https://site.test/guides?app=1&lang=", 0), 0u)
        << device.opened[0];
}

TEST_F(GuidesMenuTest, TheItemsPageShowsTheFirstNineItemsOnceLoaded) {
    App* app = engine::GameObject::Create("App")->AddComponent<App>();
    // With the App disabled and its state set by hand, the test alone decides when loading ends.
    app->SetEnabled(false);
    app->state = AppState::Loading;
    core::Value items = core::Value::List();
    // Seven entries for nine labels: indexes 0 to 6 get a text, while 7 and 8 have no item to
    // show.
    for (int i = 0; i < 7; ++i) {
        core::Value entry = datatest::ItemEntry(200 + i, 300 + i);
        entry.AsTable()->Set("description", "Item text " + std::to_string(i));
        items.AsList()->Add(entry);
    }
    EntityItemDatas::instance().LoadExternal(items);
    engine::GameObject* page = engine::GameObject::CreateUI("Items");
    auto* menu = page->AddComponent<ItemsMenu>();
    for (int i = 0; i < ItemsMenu::ITEM_LABELS; ++i) {
        menu->itemLabels[i] =
            engine::GameObject::CreateUI("Item" + std::to_string(i), page->transform())
                ->AddComponent<engine::Text>();
        // The marker tells an untouched label from a cleared one: it must survive while the App is
        // loading, and must be gone afterwards even from labels without an item.
        menu->itemLabels[i]->SetText("old");
    }
    // The catalogue is already filled here, so only the App's state can be holding the page back.
    Frames(3);
    EXPECT_FALSE(menu->filled);
    EXPECT_EQ(menu->itemLabels[0]->text(), "old");
    app->state = AppState::Loaded;
    Frames(3);
    EXPECT_TRUE(menu->filled);
    EXPECT_EQ(menu->itemLabels[0]->text(), "Item text 0");
    EXPECT_EQ(menu->itemLabels[6]->text(), "Item text 6");
    // Fewer than nine in the catalogue: the last labels stay empty.
    EXPECT_EQ(menu->itemLabels[7]->text(), "");
    EXPECT_EQ(menu->itemLabels[8]->text(), "");
}

}  // namespace
