/*
 * Tests how option and quality values reach the fields of a live object. Each value record names a
 * target and a member, and applying it writes through the registered members to the fixture's
 * screen object. Options merge user values over defaults, while quality applies the values of the
 * chosen level and then the user's own. Both managers keep global state, so the fixture resets it
 * around each test.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "core/Statics.h"
#include "framework/managers/OptionsManager.h"
#include "serializer/ULog.h"

using namespace Ostrel;

namespace {

class Screen : public core::Reflectable {
public:
    int32_t volume = 0;
    int32_t shadows = 0;
};

// Makes the inherited AddMember callable from the tests.
class OptionsProbe : public BaseManager {
public:
    using BaseManager::AddMember;
};

UValuePtr Value(const std::string& member, core::Value v) {
    auto value = std::make_shared<UValue>();
    value->target = "screen";
    value->member = member;
    value->value = std::move(v);
    return value;
}

class OptionsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Statics::ResetAll();
        // Both fields are published, but just "volume" is registered for "screen" below. That
        // leaves "shadows" as the known field that values must not reach.
        MemberTable::Publish<Screen>()
            .Field("volume", &Screen::volume)
            .Field("shadows", &Screen::shadows);
        OptionsProbe::AddMember("screen", screen, "volume");
        OptionsManager::Instance();
        QualityManager::Instance();
    }
    void TearDown() override { core::Statics::ResetAll(); }
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
};

}  // namespace

TEST_F(OptionsManagerTest, TheUserValueWinsOverTheDefault) {
    OptionsManager::DefaultOptions().Set("L", Value("volume", 3));
    OptionsManager::SetOptionsValue("L", 7);
    OptionsManager::ApplyOptions();
    EXPECT_EQ(screen->volume, 7);
    EXPECT_EQ(OptionsManager::GetOptionsValue("L"), core::Value(7));
    // Default and user value share the key "L", so the merged set holds one entry.
    EXPECT_EQ(OptionsManager::GetOptions().Count(), 1u);
    EXPECT_THROW(OptionsManager::GetOption("none"), std::out_of_range);
    EXPECT_THROW(OptionsManager::SetOptionsValue("none", 1), std::out_of_range);
}

TEST_F(OptionsManagerTest, AValueSetBackToTheDefaultStaysChangedUntilReset) {
    OptionsManager::DefaultOptions().Set("L", Value("volume", 3));
    OptionsManager::SetOptionsValue("L", 5);
    // Equal to the default of 3, yet the entry made by the 5 remains. Below, after a reset, the
    // same 3 creates no entry.
    OptionsManager::SetOptionsValue("L", 3);
    EXPECT_EQ(OptionsManager::GetChangedOptions().Count(), 1u);
    OptionsManager::ResetChanged();
    EXPECT_EQ(OptionsManager::GetChangedOptions().Count(), 0u);
    OptionsManager::SetOptionsValue("L", 3);
    EXPECT_EQ(OptionsManager::GetChangedOptions().Count(), 0u);
}

TEST_F(OptionsManagerTest, AnUnregisteredMemberIsLoggedByOptionsAndSkippedByQuality) {
    ULog::UseDebug = true;
    OptionsManager::DefaultOptions().Set("S", Value("shadows", 2));
    core::LogCapture log;
    OptionsManager::ApplyOptions();
    EXPECT_TRUE(log.Contains("ApplyOptions -2 shadows : 1"));
    QualityManager::GameQuality["low"].Set("S", Value("shadows", 2));
    // Removes the line logged by ApplyOptions, so the next check covers SetQuality alone.
    log.Clear();
    QualityManager::SetQuality("low");
    EXPECT_FALSE(log.Contains("shadows"));
    EXPECT_EQ(screen->shadows, 0);
}

TEST_F(OptionsManagerTest, QualityStepsWrapAroundAndUserValuesApplyOver) {
    QualityManager::SetQualityNames({"low", "mid", "high"});
    for (const auto& [name, v] :
         std::vector<std::pair<std::string, int32_t>>{{"low", 1}, {"mid", 2}, {"high", 3}}) {
        QualityManager::GameQuality[name].Set("V", Value("volume", v));
    }
    // The index starts at 0, so one step back of three names wraps to 2, "high", which writes 3.
    QualityManager::SetPreviosQuality();  // from the first to the last
    EXPECT_EQ(QualityManager::CurrentQualityKey(), 2);
    EXPECT_EQ(screen->volume, 3);
    QualityManager::SetNextQuality();  // from the last to the first
    EXPECT_EQ(screen->volume, 1);
    QualityManager::UserQuality.Set("V", Value("volume", 9));
    // Moves from "low" to "mid", whose value is 2; the user's 9 is applied afterwards and wins.
    QualityManager::SetNextQuality();
    EXPECT_EQ(screen->volume, 9);
    EXPECT_THROW(QualityManager::SetQuality("ultra"), std::out_of_range);
    QualityManager::SetQualityNames({});
    // With no names there is no index to wrap to, and the step must simply return.
    QualityManager::SetNextQuality();  // nothing to select
}
