#include "tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include "app/util/FormatException.h"
#include "support/EngineFixture.h"

namespace {

using core::Value;

class TutorialManagerTest : public testsupport::EngineFixture {
protected:
    TutorialManager& tutorial() { return TutorialManager::instance(); }
};

TEST_F(TutorialManagerTest, ProgressIsReadFromItsTextsAndMarksTheDataLoaded) {
    tutorial().LoadExternal(Value());
    EXPECT_FALSE(tutorial().IsLoaded());

    tutorial().LoadExternal(Value::Table({{"mode", "2"}}));
    EXPECT_EQ(tutorial().GetMode(), 2);
    EXPECT_FALSE(tutorial().IsLoaded()) << "only a step marks the progress as loaded";

    tutorial().LoadExternal(Value::Table({{"mode", 1}, {"current_step", "4"}}));
    EXPECT_EQ(tutorial().GetMode(), 1);
    EXPECT_EQ(tutorial().GetCurrentStep(), 4);
    EXPECT_TRUE(tutorial().IsLoaded());
}

TEST_F(TutorialManagerTest, AValueThatDoesNotParseChangesNothing) {
    tutorial().LoadExternal(Value::Table({{"mode", 2}, {"current_step", 3}}));
    EXPECT_THROW(tutorial().LoadExternal(Value::Table({{"mode", 1}, {"current_step", "x"}})),
                 FormatException);
    EXPECT_EQ(tutorial().GetMode(), 2);
    EXPECT_EQ(tutorial().GetCurrentStep(), 3);
}

TEST_F(TutorialManagerTest, FinishedOutsideTheStepsOfTheCurrentMode) {
    tutorial().SetStepCounts(5, 8);
    struct Case {
        int32_t mode;
        int32_t step;
        bool finished;
    };
    for (const Case& c :
         {Case{1, -1, true}, Case{1, 0, false}, Case{1, 5, false}, Case{1, 6, true},
          Case{2, 6, false}, Case{2, 8, false}, Case{2, 9, true}, Case{3, 6, true}}) {
        tutorial().LoadExternal(Value::Table({{"mode", c.mode}, {"current_step", c.step}}));
        EXPECT_EQ(tutorial().IsFinished(), c.finished) << "mode " << c.mode << " step " << c.step;
    }
}

}  // namespace
