/*
 * Checks the timer widget against a device clock that the tests move by hand. InitTimer sets the
 * start and the full length; a later frame works out the time from the wall clock, updates both
 * labels and, at the end, sets endTimer and reports it once through the messenger and
 * onTimerReached. Tests of the running timer therefore start it, move the wall clock, run a frame
 * and then read the label. The others cover resets, localised suffixes and the loading of server
 * replies.
 */
#include "ui/widgets/QGTimer.h"

#include <gtest/gtest.h>

#include <string>

#include "app/bus/Callback.h"
#include "app/bus/Messenger.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

class QGTimerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* go = engine::GameObject::CreateUI("Timer");
        label_ = go->AddComponent<engine::Text>();
        rich_ = engine::GameObject::CreateUI("Rich", go->transform())->AddComponent<engine::Text>();
        timer_ = go->AddComponent<QGTimer>();
        timer_->globalText = label_;
        timer_->richTextLabel = rich_;
        Messenger::AddListener(QGTimer::ON_TIMER_END, Callback<>([this] { ++ends_; }));
        Frames(1);  // Start: the end listener
    }

    // Starts the timer now and shows it after `wallSeconds` of the device clock.
    std::string ShownAfter(float start, double wallSeconds, int32_t maxTime = 0) {
        // Starting has to come before the clock moves, as the elapsed time counts from the start.
        // A maxTime of 0 means no full length.
        timer_->InitTimer(start, maxTime);
        wallClock().Advance(wallSeconds);
        Frames(1);
        return label_->text();
    }

    engine::Text* label_ = nullptr;
    engine::Text* rich_ = nullptr;
    QGTimer* timer_ = nullptr;
    int ends_ = 0;
};

struct TextCase {
    float start;
    double wallSeconds;
    const char* shown;
};

TEST_F(QGTimerTest, CountdownTextsDropTheUnitsThatDoNotMatter) {
    // Texts leave out a zero unit and, from one hour on, the small ones: 90000 s is 1d1h, while
    // 86500 s is one day and 100 s and shows 1d. A rounded-up 60 s carries into the minutes but no
    // further: 899.5 s is 14 min and 60 s, shown as 15m, while 3599.5 s becomes 60m and not 1h.
    // 59.5 s has no whole minute to carry into and stays 60s.
    const TextCase cases[] = {
        {3725.0f, 0.0, "1h2m"},  // no seconds from one hour on
        {125.3f, 0.0, "2m6s"},   // seconds round up
        {59.5f, 0.0, "60s"},
        {7200.0f, 0.0, "2h"},
        {90000.0f, 0.0, "1d1h"},
        {86500.0f, 0.0, "1d"},
        {130.0f, 4.7, "2m6s"},  // the wall clock's seconds are taken off
        {3600.0f, 1.0, "59m59s"},
        {61.0f, 1.0, "1m"},
        {0.5f, 0.2, "1s"},
        // A rounded-up 60 past a whole minute is one minute more, not "14m60s".
        {899.5f, 0.0, "15m"},
        {119.2f, 0.0, "2m"},
        {3599.5f, 0.0, "60m"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " after " + std::to_string(c.wallSeconds));
        EXPECT_EQ(ShownAfter(c.start, c.wallSeconds), c.shown);
        EXPECT_EQ(rich_->text(), c.shown);
    }
    EXPECT_EQ(ends_, 0);
}

TEST_F(QGTimerTest, OnlyTheWallClockMovesTheTimer) {
    EXPECT_EQ(ShownAfter(125.3f, 0.0), "2m6s");
    Advance(30.0);  // frames of game time, the device clock standing still
    EXPECT_EQ(label_->text(), "2m6s");
    wallClock().Advance(60.0);
    Frames(1);
    EXPECT_EQ(label_->text(), "1m6s");
    EXPECT_NEAR(timer_->GetTimer(), 65.3f, 1e-3f);
}

TEST_F(QGTimerTest, ReachingZeroEmptiesTheTextAndBroadcastsTheEndOnce) {
    int reached = 0;
    timer_->onTimerReached.AddListener(Callback<>([&reached] { ++reached; }));
    // Half a second is left and still rounds up to 1s, so the text empties at zero itself and not
    // before.
    EXPECT_EQ(ShownAfter(5.0f, 4.5), "1s");
    wallClock().Advance(0.5);
    Frames(1);
    EXPECT_EQ(label_->text(), "");
    EXPECT_TRUE(timer_->endTimer);
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(reached, 1);

    label_->SetText("kept");
    wallClock().Advance(100.0);
    Frames(3);
    EXPECT_EQ(label_->text(), "kept");
    EXPECT_EQ(ends_, 1);

    timer_->InitTimer(10.0f);  // started again, it runs and ends again
    wallClock().Advance(10.0);
    Frames(1);
    EXPECT_EQ(ends_, 2);
}

TEST_F(QGTimerTest, ATimerNeverStartedShowsItsLabelAndNeverEnds) {
    label_->SetText("--:--");
    timer_->endTimer = false;  // even a running flag needs a start time
    wallClock().Advance(1e6);
    Frames(5);
    EXPECT_EQ(label_->text(), "--:--");
    EXPECT_EQ(ends_, 0);
}

TEST_F(QGTimerTest, ColoursFollowTheThirdsOfTheFullLength) {
    const core::Color green = timer_->standardColor;
    const core::Color yellow = timer_->middleStateColor;
    const core::Color red = timer_->lastStateColor;
    struct ColourCase {
        double wallSeconds;
        core::Color colour;
    };
    // InitTimer(100, 60) raises the full length to 100: thresholds 33 and 66.
    const ColourCase cases[] = {
        {0.0, green},   {33.0, green}, {33.5, yellow}, {50.0, yellow},
        {66.0, yellow}, {66.5, red},   {99.0, red},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.wallSeconds);
        // Each case restarts the timer, so its seconds are the whole elapsed time. The colour
        // follows what has elapsed, not what is left, and a threshold belongs to the colour before
        // it: 33.0 s is still green and 33.5 s yellow, 66.0 s yellow and 66.5 s red.
        ShownAfter(100.0f, 0.0, 60);
        EXPECT_EQ(timer_->GetMaxTime(), 100);
        EXPECT_EQ(timer_->redTime, 33);
        EXPECT_EQ(timer_->orangeTime, 66);
        wallClock().Advance(c.wallSeconds);
        Frames(1);
        EXPECT_EQ(label_->color, c.colour);
        EXPECT_EQ(rich_->color, c.colour);
    }

    ShownAfter(100.0f, 99.0, 0);  // no full length: always the standard colour
    EXPECT_EQ(label_->color, green);
    // Grey mode puts middleStateColor on the label at once and keeps it in the next frame,
    // although without a full length the standard colour would apply.
    timer_->SetGreyMode(true);
    EXPECT_EQ(label_->color, yellow);
    wallClock().Advance(0.5);
    Frames(1);
    EXPECT_EQ(label_->color, yellow);
}

TEST_F(QGTimerTest, ThresholdsAreTwiceTheTruncatedThird) {
    // The second threshold is twice the first, not a truncated two thirds: 11 / 3 gives 3 and then
    // 6, where 22 / 3 would give 7. A full length of 2 gives 0 for both. The start of 1 s is below
    // each length, so none is raised.
    const int32_t cases[][3] = {{11, 3, 6}, {10, 3, 6}, {9, 3, 6}, {2, 0, 0}, {100, 33, 66}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        timer_->InitTimer(1.0f, c[0]);
        EXPECT_EQ(timer_->redTime, c[1]);
        EXPECT_EQ(timer_->orangeTime, c[2]);
    }
}

TEST_F(QGTimerTest, ACounterCountsUpAndStopsAtItsMaximum) {
    timer_->SetTimerMode(QGTimer::TimerMode::Counter);
    EXPECT_EQ(ShownAfter(10.0f, 50.0), "1m");
    wallClock().Advance(3600.0 * 30);
    Frames(1);
    // 60 s plus 30 hours is 1 day, 6 hours and 1 minute; the minute is dropped.
    EXPECT_EQ(label_->text(), "1d6h");               // no maximum: for ever
    EXPECT_EQ(label_->color, core::Color::white());  // a counter changes no colour

    // 29.5 s already rounds up to the maximum, so the text reads 30s half a second before the end
    // is broadcast.
    EXPECT_EQ(ShownAfter(0.0f, 29.5, 30), "30s");
    wallClock().Advance(0.5);
    Frames(1);
    EXPECT_EQ(label_->text(), "30s");  // ended: the text stays as last shown
    EXPECT_EQ(ends_, 1);
    wallClock().Advance(5.0);
    Frames(1);
    EXPECT_EQ(ends_, 1);
}

TEST_F(QGTimerTest, ConstructionAndResetValuesFollowTheMode) {
    engine::GameObject* go = engine::GameObject::CreateUI("Other");
    // The object is inactive while the component is added, so waking waits for SetActive(true) and
    // finds maxTime already set. The timer then takes 45 as its time but stays ended until it is
    // started.
    go->SetActive(false);
    auto* countdown = go->AddComponent<QGTimer>();
    countdown->maxTime = 45;  // as a scene sets it before the object wakes
    go->SetActive(true);
    EXPECT_FLOAT_EQ(countdown->timer, 45.0f);
    EXPECT_TRUE(countdown->endTimer);

    countdown->timer = 3.0f;
    countdown->ResetTime();
    EXPECT_FLOAT_EQ(countdown->timer, 45.0f);
    EXPECT_FALSE(countdown->endTimer);
    countdown->SetTimerMode(QGTimer::TimerMode::Counter);
    countdown->timer = 3.0f;
    countdown->ResetTime();
    EXPECT_FLOAT_EQ(countdown->timer, 0.0f);
    countdown->Stop();
    EXPECT_TRUE(countdown->endTimer);
}

TEST_F(QGTimerTest, LocalisedSuffixesReplaceTheDefaultsOnceTheTextsArrive) {
    EXPECT_EQ(ShownAfter(90000.0f, 0.0), "1d1h");
    // The texts arrive while the timer is running. Days and hours have a key here, and the missing
    // one for minutes does not hold up loadDico.
    TextManager::dictionaryUI = {{"_ABREVIATION_NB_JOURS", "j"}, {"_ABREVIATION_NB_HEURES", "H"}};
    Advance(0.5);  // the timer looks again every half second of game time
    Frames(1);
    EXPECT_TRUE(timer_->loadDico);
    EXPECT_EQ(label_->text(), "1j1H");
    EXPECT_EQ(timer_->textNbMinute, "m");  // no text for that key: the default
}

TEST_F(QGTimerTest, SetTextAppendsOrReplacesOnEveryLabel) {
    label_->SetText("a");
    rich_->SetText("b");
    timer_->SetText("+");
    EXPECT_EQ(label_->text(), "a+");
    EXPECT_EQ(rich_->text(), "b+");
    timer_->SetText("x", false);
    EXPECT_EQ(label_->text(), "x");
    EXPECT_EQ(rich_->text(), "x");
    timer_->richTextLabel = nullptr;  // a missing label is skipped
    timer_->SetText("y", false);
    EXPECT_EQ(label_->text(), "y");
    EXPECT_EQ(rich_->text(), "x");
}

TEST_F(QGTimerTest, LoadTimerStartsFromAServerTableAndSkipsBadData) {
    timer_->LoadTimer(core::Value::Table({{"time", 90}}));
    EXPECT_FALSE(timer_->endTimer);
    EXPECT_FLOAT_EQ(timer_->timer, 90.0f);
    EXPECT_EQ(timer_->GetMaxTime(), 0);

    timer_->LoadTimer(core::Value::Table({{"time", 100}, {"maxTime", 60}}));
    EXPECT_EQ(timer_->GetMaxTime(), 100);
    timer_->LoadTimer(core::Value::Table({{"time", 20.0}, {"maxTime", int64_t{60}}}));
    EXPECT_FLOAT_EQ(timer_->timer, 20.0f);
    EXPECT_EQ(timer_->GetMaxTime(), 60);

    struct BadCase {
        const char* name;
        core::Value reply;
        const char* logged;
        bool starts;
    };
    // A bad time leaves the timer stopped, while a bad maximum costs just the maximum: the timer
    // starts with 0 there. 1e12 is whole but beyond int32_t, so it is refused like a fraction.
    const BadCase cases[] = {
        {"an error text", core::Value("HTTP 500"), "not a table", false},
        {"no time", core::Value::Table({{"maxTime", 5}, {"x", 1}}), "no \"time\"", false},
        {"time as text", core::Value::Table({{"time", "12"}}), "not a whole number", false},
        {"fractional time", core::Value::Table({{"time", 1.5}}), "not a whole number", false},
        {"time out of range", core::Value::Table({{"time", 1e12}}), "not a whole number", false},
        {"no maximum", core::Value::Table({{"time", 50}, {"x", 1}}), "no \"maxTime\"", true},
        {"maximum as a list", core::Value::Table({{"time", 50}, {"maxTime", core::Value::List()}}),
         "not a whole number", true},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Stop makes endTimer show whether this reply started the timer, and the 7 would give away
        // a maximum kept from before.
        timer_->Stop();
        timer_->SetMaxTime(7);
        core::LogCapture log;
        timer_->LoadTimer(c.reply);
        EXPECT_TRUE(log.Contains(core::LogLevel::Warning, c.logged));
        EXPECT_EQ(timer_->endTimer, !c.starts);
        if (c.starts) {
            EXPECT_FLOAT_EQ(timer_->timer, 50.0f);
            EXPECT_EQ(timer_->GetMaxTime(), 0);
        }
    }
}

}  // namespace
