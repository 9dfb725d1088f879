// Analytics events, logging and the debug displays of the application shell.

#include "app/services/QGAnalytics.h"

#include <gtest/gtest.h>

#include "app/shell/QDebugMgr.h"
#include "app/shell/VersionDisplay.h"
#include "app/util/QGData.h"
#include "app/util/QGLog.h"
#include "core/Log.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "net/GatewayTestSupport.h"

namespace {

using V = core::Value;

// Stands in for the real analytics service. It keeps a copy of each event's name and parameters in
// call order, so that a test can look at them afterwards by index.
class RecordingAnalytics : public QGAnalyticsService {
public:
    void CustomEvent(const std::string& name,
                     const std::map<std::string, core::Value>& parameters) override {
        events.emplace_back(name, parameters);
    }
    std::vector<std::pair<std::string, std::map<std::string, core::Value>>> events;
};

class QGAnalyticsTest : public nettest::FakeGatewayFixture {};

TEST_F(QGAnalyticsTest, ActivitiesAndItemsGoToTheServerAsTexts) {
    // The replies are held back, since the test looks at nothing but the requests sent.
    fake_->Hold(true);
    struct Case {
        std::function<void()> send;
        std::string m;
        V args;
    };
    // Every argument is expected as text: an empty value becomes an empty string and the number 12
    // becomes "12". The game id 9000000000 does not fit in 32 bits, so it would come out changed
    // if it were narrowed on the way.
    const std::vector<Case> cases = {
        {[] { QGAnalytics::LogActivity("LoadScene", V()); }, "logActivity",
         V::Table({{"activity", "LoadScene"}, {"activity_params", ""}})},
        {[] { QGAnalytics::LogActivity("ShowScene", V(12)); }, "logActivity",
         V::Table({{"activity", "ShowScene"}, {"activity_params", "12"}})},
        {[] { QGAnalytics::LogItemGame(int64_t{9000000000}, 7); }, "logItemGame",
         V::Table({{"gameID", "9000000000"}, {"itemClientID", "7"}})},
    };
    for (const Case& c : cases) {
        c.send();
        EXPECT_EQ(LastField("t"), "Analytics");
        EXPECT_EQ(LastField("m"), c.m);
        const V sent = LastArguments();
        // Goes through the expected keys, so the sent table may hold further arguments without
        // failing the test.
        for (const auto& [key, value] : *c.args.AsTable()) {
            EXPECT_EQ(sent.AsTable()->Get(key), value) << c.m << " " << key.AsText();
        }
    }
}

TEST_F(QGAnalyticsTest, EventsGoToTheAnalyticsServiceWithoutTheirValue) {
    auto recorder = std::make_shared<RecordingAnalytics>();
    QGAnalyticsService::SetCurrent(recorder);
    // The trailing 1 is the value that must not reach the service: the recorded map holds the
    // sceneName pair alone. A timing differs, as its 1500 does arrive, under "value" and as a
    // 64-bit integer.
    QGAnalytics::LogEvent("LoadScene", "sceneName", V("MainMenu"), 1);
    QGAnalytics::LogTiming("Boot", 1500, "connect", "prod");
    QGAnalytics::LogScreen("ignored");
    // Three calls give two events, because LogScreen sends none. The check has to stop the test
    // here, since the lines below index into the list.
    ASSERT_EQ(recorder->events.size(), 2u);
    EXPECT_EQ(recorder->events[0].first, "LoadScene");
    EXPECT_EQ(recorder->events[0].second, (std::map<std::string, V>{{"sceneName", V("MainMenu")}}));
    EXPECT_EQ(recorder->events[1].second, (std::map<std::string, V>{{"eventAction", V("connect")},
                                                                    {"eventLabel", V("prod")},
                                                                    {"value", V(int64_t{1500})}}));

    // With no service set, an event ends up as an Info line in the log, its parameters written as
    // key=value.
    QGAnalyticsService::SetCurrent(nullptr);
    core::LogCapture capture;
    QGAnalytics::LogEvent("Shop", {{"item", V("gem")}});
    EXPECT_TRUE(capture.Contains(core::LogLevel::Info, "analytics event Shop item=gem"));
}

TEST_F(QGAnalyticsTest, TheGameLogWritesOnlyInDevelopmentBuilds) {
    core::LogCapture capture;
    QGLog::LogWarning("release line");
    // Checked before the override, because the same capture goes on to collect the development
    // lines.
    EXPECT_EQ(capture.Messages().size(), 0u);
    platform::Device::OverrideDevelopmentBuild(true);
    engine::GameObject* go = engine::GameObject::Create("Hero");
    // The object passed along with a warning adds its name in brackets after the text.
    QGLog::LogWarning("dev line", go);
    QGLog::Log("info line");
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "dev line (Hero)"));
    EXPECT_TRUE(capture.Contains(core::LogLevel::Info, "info line"));
}

TEST_F(QGAnalyticsTest, TheDebugDisplayKeepsTheLastLinesNewestLast) {
    // The odd height shows the rounding: the label expected below takes the full width of 800 and
    // half the height, 601 / 2 = 300 with the remainder dropped.
    engine::Screen::SetResolution(800, 601);
    auto* debug = engine::GameObject::Create("QDebugMgr")->AddComponent<QDebugMgr>();
    for (int i = 1; i <= 12; ++i) {
        debug->AddLog("line " + std::to_string(i));
    }
    Step(1.0 / 60);
    std::string expected;
    for (int i = 3; i <= 12; ++i) {
        // The line break goes before each line but the first, so the expected text has none at its
        // end.
        expected += (i > 3 ? "\n" : "") + std::string("line ") + std::to_string(i);
    }
    EXPECT_EQ(debug->label().text, expected);
    EXPECT_EQ(debug->label().rect, (core::Rect{10, 10, 800, 300}));
    debug->ClearLog();
    debug->AddLog("fresh");
    // Clearing also takes the writing position back to the start: the next line lands in slot 0
    // and the index moves on to 1.
    EXPECT_EQ(debug->lines()[0], "fresh");
    EXPECT_EQ(debug->currentIndex, 1);
}

TEST_F(QGAnalyticsTest, VersionLabelsShowTheSiteVersionAndTheWatermarkIsHidden) {
    manager_->config->devVersionID = "0.0.17";
    manager_->config->devVersionDate = "29_01_2016";
    engine::GameObject* label = engine::GameObject::CreateUI("Version");
    auto* text = label->AddComponent<engine::Text>();
    label->AddComponent<VersionDisplay>();
    engine::GameObject* mark = engine::GameObject::CreateUI("Watermark");
    auto* markText = mark->AddComponent<engine::Text>();
    markText->SetText("DEMO");
    mark->AddComponent<Watermark>();
    // Both components do their work by the end of this frame, so the texts are read after it.
    Step(1.0 / 60);
    EXPECT_EQ(text->text(), "V0.0.17 -- 29_01_2016");
    // Hidden here means that the text is emptied; whether the object stays active is not looked
    // at.
    EXPECT_EQ(markText->text(), "");

    auto* data = engine::GameObject::Create("Item")->AddComponent<QGData>();
    data->SetData(V::Table({{"name", "Sword"}, {"id", 4}}).AsTable());
    EXPECT_EQ(data->itemName, "Sword");
    // The id goes in as the number 4 and is kept as text.
    EXPECT_EQ(data->itemId, "4");
}

}  // namespace
