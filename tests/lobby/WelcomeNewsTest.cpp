/*
 * Checks when a news is visible, how the carousel rotates through the visible ones, which links a
 * tap opens and how the news panel lists them. The tests feed the news and a server time into the
 * shared WelcomeDatas, then create or refresh a widget that reads them from there. Data therefore
 * has to be received before the widget is created, and a later reply shows only after a refresh or
 * a new activation. Time within a rotation is moved on with Advance, while windows and countdowns
 * follow the received server time.
 */
#include "lobby/WelcomeNews.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "data/WelcomeDatas.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "lobby/NewsPanel.h"
#include "platform/DeviceActions.h"
#include "ui/popups/PopupFixture.h"

namespace {

using core::Value;

class WelcomeNewsTest : public popuptest::PopupFixture {
protected:
    // News at server time `now` (the receipt: no real time has passed since).
    static void Receive(int32_t now, std::vector<Value> news) {
        // The entries are moved out of the vector, which is this function's own copy, and handed
        // over in the shape of a server reply: the list under "news", the clock under "time".
        Value list = Value::List();
        for (Value& n : news) {
            list.AsList()->Add(std::move(n));
        }
        WelcomeDatas::instance().LoadExternal(Value::Table({{"news", list}, {"time", now}}));
    }
    // Visible for 60 s at the start of each 3600 s period counted from 1000: from 1000 up to 1060,
    // from 4600 up to 4660, and so on. An end_time of 0 means that it has no end.
    static Value Repeating(const char* name) {
        return Value::Table({{"name", name},
                             {"start_time", 1000},
                             {"end_time", 0},
                             {"duration", 60},
                             {"loop_offset", 3600},
                             {"show_countdown", 1}});
    }
};

TEST_F(WelcomeNewsTest, ARepeatingNewsShowsInItsWindowsWithTheirCountdown) {
    // The table is copied out because the Value that holds it is a temporary and is gone after
    // this statement.
    const core::Table news = *Repeating("Happy hour").AsTable();
    struct Case {
        int64_t at;
        bool visible;
    };
    // Both edges of the first two windows. At 4600 the time since the start is 3600, which is 0
    // into the second period, so the news shows; at 4660 it is 60 into it, which equals the
    // duration, so it is hidden. The start is included, the end is not.
    for (const Case& c : std::vector<Case>{{999, false},
                                           {1000, true},
                                           {1059, true},
                                           {1060, false},
                                           {4599, false},
                                           {4600, true},
                                           {4659, true},
                                           {4660, false}}) {
        EXPECT_EQ(WelcomeNews::IsVisible(news, c.at), c.visible) << c.at;
    }
    // An end that has passed keeps a repeating news in its windows.
    Value ended = Repeating("Ended");
    ended.AsTable()->Set("end_time", 2000);
    EXPECT_TRUE(WelcomeNews::IsVisible(*ended.AsTable(), 4610));
    // Before its end a repeating news shows outside its windows too: 1500 is 500 s after the
    // start, far beyond the 60 s window, yet earlier than the end at 2000.
    EXPECT_TRUE(WelcomeNews::IsVisible(*ended.AsTable(), 1500));

    // 4610 is 10 s into the window that opened at 4600, which leaves 50 of the 60 s on the
    // countdown.
    Receive(4610, {Repeating("Happy hour")});
    WelcomeNews* carousel = WelcomeNews::Create(canvas->transform());
    EXPECT_TRUE(carousel->gameObject()->activeSelf());
    EXPECT_EQ(carousel->txtName->text(), "Happy hour");
    EXPECT_EQ(carousel->countdownRemaining, 50);
    EXPECT_EQ(carousel->countdownMax, 60);
    EXPECT_EQ(carousel->dots.size(), 1u);
    EXPECT_EQ(carousel->switchTime, -1.0f);  // one news: no rotation

    // 100 s after the window opened it is over, and with no other news to show the refresh hides
    // the whole carousel.
    Receive(4700, {Repeating("Happy hour")});
    carousel->RefreshNews();
    EXPECT_FALSE(carousel->gameObject()->activeSelf());
}

// A news that does not repeat shows from its start until its end; without an end ("end_time" 0
// or less) it stays.
TEST_F(WelcomeNewsTest, ANewsThatDoesNotRepeatShowsFromItsStartUntilItsEndIfItHasOne) {
    struct Case {
        int32_t end;
        int64_t at;
        bool visible;
    };
    // The start counts as visible and the end does not: with an end of 500, 499 shows and 500 does
    // not. With an end of 0 or -1 only the start matters.
    for (const Case& c : std::vector<Case>{{500, 99, false},
                                           {500, 100, true},
                                           {500, 499, true},
                                           {500, 500, false},
                                           {0, 99, false},
                                           {0, 100, true},
                                           {0, 2000000000, true},
                                           {-1, 5000, true}}) {
        // There is no duration or loop_offset here, so the news is treated as one that does not
        // repeat.
        const Value news = Value::Table({{"name", "n"}, {"start_time", 100}, {"end_time", c.end}});
        EXPECT_EQ(WelcomeNews::IsVisible(*news.AsTable(), c.at), c.visible)
            << "end " << c.end << " at " << c.at;
    }
    // A repeating news without an end keeps to its windows.
    EXPECT_FALSE(WelcomeNews::IsVisible(*Repeating("Happy hour").AsTable(), 2000));
}

TEST_F(WelcomeNewsTest, NewsRotateEveryTenSecondsAndATapOpensOnlyWebPages) {
    // Records the addresses the carousel asks to open, so that no browser is started.
    auto& device = platform::RecordingDeviceActions::Install();
    // The key says where the link sits: directly under "url", or inside "click_function" as a JSON
    // text that has a "url" of its own.
    auto news = [](const char* name, const char* key, const char* value) {
        Value n = Value::Table({{"name", name}, {"start_time", 0}, {"end_time", 9999}});
        n.AsTable()->Set(key, value);
        return n;
    };
    Receive(100, {news("one", "url", "https://news.example/a"),
                  news("two", "click_function", "{\"url\": \"file:///etc/passwd\"}"),
                  news("three", "url", "javascript:alert(1)")});
    WelcomeNews* carousel = WelcomeNews::Create(canvas->transform());
    ui.Frame(1);
    EXPECT_EQ(carousel->txtName->text(), "one");
    // Two warnings, one for the tap on "two" and one for "three". They are announced before the
    // taps that cause them.
    core::Log::ExpectMessage(core::LogLevel::Warning, "news: refused a link");
    core::Log::ExpectMessage(core::LogLevel::Warning, "news: refused a link");
    std::vector<std::string> shown;
    // The name is noted before the tap and the wait, so the list holds what was tapped. The extra
    // 0.1 s carries the clock past the switch.
    for (int i = 0; i < 3; ++i) {
        shown.push_back(carousel->txtName->text());
        carousel->OnNewsClick();
        Advance(WelcomeNews::SWITCH_TIME + 0.1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(carousel->txtName->text(), "one");  // wrapped round
    EXPECT_EQ(device.requested, (std::vector<std::string>{"https://news.example/a"}));

    carousel->OnDotClick(0);  // the current one: nothing
    EXPECT_EQ(carousel->txtName->text(), "one");
    carousel->OnDotClick(2);
    EXPECT_EQ(carousel->txtName->text(), "three");
    // Choosing a dot puts the clock back to 0, so the chosen news is not replaced by the switch
    // that was already due for the previous one.
    EXPECT_EQ(carousel->switchTime, 0.0f);
}

// The home screen's data comes again (a chest landed): the same news keep the rotation where it
// is, other news start it over.
TEST_F(WelcomeNewsTest, TheSameNewsAgainKeepTheRotationAndOtherNewsRestartIt) {
    auto news = [](const char* name) {
        return Value::Table({{"name", name}, {"start_time", 0}, {"end_time", 9999}});
    };
    Receive(100, {news("one"), news("two")});
    WelcomeNews* carousel = WelcomeNews::Create(canvas->transform());
    ui.Frame(1);
    Advance(WelcomeNews::SWITCH_TIME + 0.1);
    ASSERT_EQ(carousel->txtName->text(), "two");

    // The same contents in newly built values: the carousel has to compare what the news say and
    // not which objects they are.
    Receive(100, {news("one"), news("two")});
    carousel->RefreshIfChanged();
    EXPECT_EQ(carousel->txtName->text(), "two");
    EXPECT_EQ(carousel->currentIndex, 1);
    // A restart would have put the clock back as well, so a value above 0 shows that the rotation
    // ran on.
    EXPECT_GT(carousel->switchTime, 0.0f);

    // The first news is unchanged and only the second differs, which is enough to go back to index
    // 0.
    Receive(100, {news("one"), news("three")});
    carousel->RefreshIfChanged();
    EXPECT_EQ(carousel->txtName->text(), "one");
    EXPECT_EQ(carousel->currentIndex, 0);
}

// The news panel lists the news visible when it is shown, with their countdowns, and says so
// when there is none; showing it again rebuilds the list from the data of that moment.
TEST_F(WelcomeNewsTest, TheNewsPanelListsTheNewsVisibleWhenShown) {
    // At 4610 the first is in its window, the second has yet to start at 9000, and the third has
    // started and has no end, so two are left.
    Receive(4610, {Repeating("Happy hour"),
                   Value::Table({{"name", "Later"}, {"start_time", 9000}, {"end_time", 0}}),
                   Value::Table({{"name", "Always"}, {"start_time", 0}, {"end_time", 0}})});
    engine::GameObject* go = engine::GameObject::CreateUI("NewsPanel", canvas->transform());
    // The panel builds its rows when it is activated, so it stays inactive until the content and
    // the empty label are set.
    go->SetActive(false);
    auto* panel = go->AddComponent<NewsPanel>();
    panel->content = engine::GameObject::CreateUI("Content", go->transform());
    panel->emptyLabel = engine::GameObject::CreateUI("Empty", go->transform());
    go->SetActive(true);

    ASSERT_EQ(panel->rows.size(), 2u);
    const std::string rows = "Canvas/NewsPanel/Content/";
    EXPECT_EQ(ui.TextOf(rows + "News 0/Name"), "Happy hour");
    EXPECT_TRUE(ui.IsActive(rows + "News 0/Countdown"));
    EXPECT_EQ(ui.TextOf(rows + "News 0/Countdown"), "50");
    // Rows are numbered by what is listed, so the hidden "Later" leaves no gap and "Always"
    // becomes row 1.
    EXPECT_EQ(ui.TextOf(rows + "News 1/Name"), "Always");
    EXPECT_FALSE(ui.IsActive(rows + "News 1/Countdown"));
    EXPECT_FALSE(panel->emptyLabel->activeSelf());

    go->SetActive(false);
    // The data changes while the panel is hidden, and 4700 lies outside the window. The old row
    // must be gone from the content as well as from the list of rows.
    Receive(4700, {Repeating("Happy hour")});
    go->SetActive(true);
    EXPECT_TRUE(panel->rows.empty());
    EXPECT_EQ(panel->content->transform()->childCount(), 0);
    EXPECT_TRUE(panel->emptyLabel->activeSelf());
}

}  // namespace
