#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/GameObject.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ReadAhead.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTestComponents.h"
#include "engine/scene/TempAssets.h"

using engine::Assets;
using engine::GameObject;
using engine::LoadSceneMode;
using engine::SceneManager;
using engine::scenefile::ReadAhead;

namespace {

class ReadAheadTest : public scenetest::SceneFixture {
protected:
    void TearDown() override {
        ReadAhead::Stop();
        SceneFixture::TearDown();
    }

    // Waits until the reading has every one of these files on offer and the scene among them
    // (the first) checked: a load that comes while the check still runs waits for it over
    // frames of its own, which a slow build would count.
    static bool WaitForOffers(const std::vector<std::string>& files) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (const std::string& file : files) {
            while (!ReadAhead::Offers(file)) {
                if (std::chrono::steady_clock::now() > deadline)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        while (!files.empty() && ReadAhead::Checking(files.front())) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // A scene "Shop" with a template "Row" that nests "Cell"; the names tell the version.
    void WriteShop(const scenetest::TempAssets& assets, const std::string& version) {
        assets.Write("scenes/build.json", R"(["Shop"])");
        assets.Write("scenes/Shop.json", R"({"objects": [{"name": "Shop)" + version +
                                             R"(", "children": [{"template": "Row"}]}]})");
        assets.Write("templates/Row.json", R"({"root": {"name": "Row)" + version +
                                               R"(", "children": [{"template": "Cell"}]}})");
        assets.Write("templates/Cell.json", R"({"root": {"name": "Cell)" + version + R"("}})");
    }
};

}  // namespace

TEST_F(ReadAheadTest, BackgroundLoadTakesTheFilesReadAheadOneAFrameAsWithout) {
    ReadAhead::Start({"Menu"});
    ASSERT_TRUE(WaitForOffers(
        {"scenes/Menu.json", "templates/popups/Basic.json", "templates/widgets/Button.json"}));

    auto op = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    // The scene, the popup template, the button template it nests: the frames a load takes
    // are the same whether its files were read ahead or not.
    std::vector<float> progress;
    while (!op->isDone() && progress.size() < 20) {
        Step(0.02);
        progress.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    const std::vector<float> expected{0.45f, 0.6f, 0.9f, 1.0f};
    ASSERT_EQ(progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(progress[i], expected[i], 1e-6f) << "frame " << i;
    // Built as from the files themselves, and taken out of the offer.
    ASSERT_NE(GameObject::Find("Canvas/WelcomePopup"), nullptr);
    EXPECT_FALSE(ReadAhead::Offers("scenes/Menu.json"));
    EXPECT_FALSE(ReadAhead::Offers("templates/popups/Basic.json"));
    EXPECT_FALSE(ReadAhead::Offers("templates/widgets/Button.json"));
    EXPECT_FALSE(ReadAhead::Take("scenes/Menu.json").has_value());
}

TEST_F(ReadAheadTest, LoadsBuildWhatWasReadAheadNotWhatTheFileSaysLater) {
    scenetest::TempAssets assets;
    WriteShop(assets, "1");
    Assets::SetRoot(assets.root());
    ReadAhead::Start({"Shop"});
    ASSERT_TRUE(WaitForOffers({"scenes/Shop.json", "templates/Row.json", "templates/Cell.json"}));
    WriteShop(assets, "2");

    SceneManager::LoadScene("Shop", LoadSceneMode::Single);
    EXPECT_NE(GameObject::Find("Shop1/Row1/Cell1"), nullptr);
    EXPECT_EQ(GameObject::Find("Shop2"), nullptr);
}

TEST_F(ReadAheadTest, AnotherRootReadsItsOwnFiles) {
    scenetest::TempAssets first;
    scenetest::TempAssets second;
    WriteShop(first, "1");
    WriteShop(second, "2");
    Assets::SetRoot(first.root());
    ReadAhead::Start({"Shop"});
    ASSERT_TRUE(WaitForOffers({"scenes/Shop.json", "templates/Row.json", "templates/Cell.json"}));

    Assets::SetRoot(second.root());
    EXPECT_FALSE(ReadAhead::Offers("scenes/Shop.json"));
    SceneManager::LoadScene("Shop", LoadSceneMode::Single);
    EXPECT_NE(GameObject::Find("Shop2/Row2/Cell2"), nullptr);
}

// A file the reading could not use is read again by the load, which reports its fault as it
// would have without the reading.
TEST_F(ReadAheadTest, FaultsAreReportedByTheLoadAsWithoutReadingAhead) {
    struct Case {
        const char* what;
        const char* scene;
        const char* row;  // null: no Row template
        const char* expected;
    };
    const Case cases[] = {
        {"a scene that is not JSON", R"({"objects": [)", nullptr, "JSON syntax error at line 1"},
        {"a template that is not JSON",
         R"({"objects": [{"name": "A", "children": [{"template": "Row"}]}]})", R"({"root": )",
         "JSON syntax error at line 1"},
        {"a missing template", R"({"objects": [{"name": "A", "children": [{"template": "Row"}]}]})",
         nullptr, "template 'Row' not found"},
        {"a template that nests itself",
         R"({"objects": [{"name": "A", "children": [{"template": "Row"}]}]})",
         R"({"root": {"name": "R", "children": [{"template": "Row"}]}})", "template cycle"},
        {"an invalid template name",
         R"({"objects": [{"name": "A", "children": [{"template": "../x"}]}]})", nullptr,
         "invalid template name '../x'"},
    };
    for (const Case& c : cases) {
        for (const bool readAhead : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (readAhead ? ", read ahead" : ""));
            scenetest::TempAssets assets;
            assets.Write("scenes/build.json", R"(["Shop"])");
            assets.Write("scenes/Shop.json", c.scene);
            if (c.row)
                assets.Write("templates/Row.json", c.row);
            Assets::SetRoot(assets.root());
            if (readAhead) {
                ReadAhead::Start({"Shop"});
            }
            try {
                SceneManager::LoadScene("Shop", LoadSceneMode::Additive);
                ADD_FAILURE() << "loaded";
            } catch (const engine::SceneLoadError& e) {
                EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            }
            ReadAhead::Stop();
        }
    }
}
