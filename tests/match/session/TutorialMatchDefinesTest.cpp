// A tutorial match is launched on this device by a client whose start-up download brings none of
// the match's own defines: the launch fills them in, the structures' lives at the arena's.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Value.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "match/api/MatchEntry.h"
#include "match/session/Game.h"
#include "match/session/GameBehaviour.h"
#include "match/session/MatchDefines.h"
#include "support/EngineFixture.h"

namespace {

// A session against the computer that connects nowhere.
class IdleGame : public Game {
public:
    void ConnectToSocketServer() override {}
};

class TutorialMatchDefinesTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The start-up's registration of the match, which installs the session's hosts (the
        // defines' filling among them).
        RegisterMatchComponents();
        GameBehaviour::aiSessionFactory = [](bool) -> std::unique_ptr<Game> {
            return std::make_unique<IdleGame>();
        };
        holder_ = engine::GameObject::Create("GameBehaviour")->AddComponent<GameBehaviour>();
        // What the download brought: one of the structures' lives, at its own value.
        GDDefines::instance().AddValue(
            "HEALTH_CORE",
            core::Value::Table({{"type", GDDefines::DEFINE_TYPE_INTEGER}, {"value", 1234}}));
    }

    GameBehaviour* holder_ = nullptr;
};

TEST_F(TutorialMatchDefinesTest, OnlyATutorialLaunchFillsTheMatchDefinesTheDownloadLeftOut) {
    const char* const missing[] = {"SPELL_MINIGUN_RATIO", "NUMBER_MOVABLE_HEROES_PER_ROUND",
                                   "HEALTH_TOWER", "HEALTH_PORTAL"};
    holder_->SetGameAI(false);
    for (const char* key : missing) {
        EXPECT_FALSE(MatchDefines::Has(key)) << key << " after a match that is no tutorial";
    }

    holder_->SetGameAI(true);
    for (const char* key : missing) {
        EXPECT_TRUE(MatchDefines::Has(key)) << key;
    }
    // The arena's lives, not the cut-down ones of the scripted local match; what the download
    // brought stays.
    EXPECT_EQ(GDDefines::GetInt("HEALTH_TOWER"), 1000);
    EXPECT_EQ(GDDefines::GetInt("HEALTH_PORTAL"), 500);
    EXPECT_EQ(GDDefines::GetInt("HEALTH_CORE"), 1234);
}

}  // namespace
