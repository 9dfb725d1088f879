// A match launched from the lobby (ranked, a challenge, a training) reads its defines from the
// start-up download alone: no fallback fills them in there. The shipped content must therefore
// hold every define that the headless and tutorial launches fill in, with the same type, or the
// match raises "Define not found" in the middle of a turn.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/GameContent.h"
#include "content/StartupSections.h"
#include "core/TextForm.h"
#include "core/Value.h"
#include "data/GDDefines.h"
#include "engine/scene/Assets.h"
#include "match/modes/LocalMatch.h"
#include "serializer/Serializer.h"
#include "support/EngineFixture.h"

namespace {

// Key -> declared type of every define the table holds.
std::map<std::string, std::string> TypesOfLoadedDefines() {
    std::map<std::string, std::string> types;
    for (const auto& [key, entry] : *GDDefines::instance().GetAllDatas()) {
        const std::string name = core::ToText(key);
        GDDefine define;
        if (GDDefines::instance().GetDefine(name, define) && define.type.IsText()) {
            types[name] = define.type.AsText();
        }
    }
    return types;
}

class ShippedMatchDefinesTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const content::GameContent game =
            content::LoadContent(engine::Assets::SourceDir() / "content");
        // Through the wire as the local server sends the section and the client decodes it.
        shipped =
            Ostrel::Serializer().Decode(Ostrel::Serializer().Encode(content::DefinesSection(game)));
        // What the launches that have fallbacks fill into an empty table.
        GDDefines::instance().LoadExternal(core::Value::Table());
        LocalMatch::SetDefaultDefines();
        fallbacks = TypesOfLoadedDefines();
        GDDefines::instance().LoadExternal(shipped);
    }

    core::Value shipped;
    std::map<std::string, std::string> fallbacks;
};

TEST_F(ShippedMatchDefinesTest, EveryDefineTheFallbacksFillIsShippedWithTheSameType) {
    ASSERT_GT(fallbacks.size(), 100u);
    const std::map<std::string, std::string> downloaded = TypesOfLoadedDefines();
    for (const auto& [key, type] : fallbacks) {
        const auto found = downloaded.find(key);
        if (found == downloaded.end()) {
            ADD_FAILURE() << key << " (\"" << type << "\") is not in content/defines.json";
            continue;
        }
        EXPECT_EQ(found->second, type) << key;
    }
    // With the download loaded, the fallbacks have nothing left to add.
    const size_t before = GDDefines::instance().GetAllDatas()->Count();
    LocalMatch::SetDefaultDefines();
    EXPECT_EQ(GDDefines::instance().GetAllDatas()->Count(), before);
}

TEST_F(ShippedMatchDefinesTest, EveryFallbackDefineAnswersItsGetterFromTheDownload) {
    for (const auto& [key, type] : fallbacks) {
        EXPECT_NO_THROW({
            if (type == GDDefines::DEFINE_TYPE_INTEGER) {
                GDDefines::GetInt(key);
            } else if (type == GDDefines::DEFINE_TYPE_FLOAT) {
                GDDefines::GetFloat(key);
            } else if (type == GDDefines::DEFINE_TYPE_BOOL) {
                GDDefines::GetBool(key);
            } else if (type == GDDefines::DEFINE_TYPE_JSON_ARRAY) {
                EXPECT_NE(GDDefines::GetArray(key), nullptr) << key;
            } else if (type == GDDefines::DEFINE_TYPE_JSON_OBJECT) {
                EXPECT_NE(GDDefines::GetHashtable(key), nullptr) << key;
            } else {
                ADD_FAILURE() << key << " has the type " << type;
            }
        }) << key;
    }
}

TEST_F(ShippedMatchDefinesTest, TheDownloadCarriesTheValuesTheMatchesOfTheLobbyPlayWith) {
    struct Row {
        const char* key;
        float value;
    };
    // The lives are those the tutorial's matches are made for (a tutorial launch fills the same
    // in when nothing was downloaded), not the smaller ones of the headless local match, which
    // plays without a server.
    const Row numbers[] = {
        {"TIMER_PER_TURN", 30.0f},         {"NUMBER_MOVABLE_HEROES_PER_ROUND", 4.0f},
        {"HEALTH_TOWER", 1000.0f},         {"HEALTH_PORTAL", 500.0f},
        {"HEALTH_CORE", 1000.0f},          {"SPELL_MINIGUN_RATIO", 0.05f},
        {"BOOSTER_SPEED_LEVEL_3", 400.0f}, {"TOWER_ATTACK_DELAY_BEFORE_DESTRUCTION", 2.0f},
    };
    for (const Row& row : numbers) {
        EXPECT_EQ(GDDefines::GetFloat(row.key), row.value) << row.key;
    }
    EXPECT_TRUE(GDDefines::GetBool("SPELL_MINIGUN_FREEZE_ON_ATTACK"));
    // Each gold curve the match pops is [A, B, C].
    for (const char* source :
         {"BASE_HERO_KILL", "TOWER", "PORTAL", "JUNGLE_A", "JUNGLE_B", "JUNGLE_C", "TENTACLE_A"}) {
        const core::ListPtr curve = GDDefines::GetArray(std::string("GOLD_POP_") + source);
        ASSERT_NE(curve, nullptr) << source;
        ASSERT_EQ(curve->Count(), 3u) << source;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(curve->At(i).IsNumber()) << source << " element " << i;
        }
    }
    // Three surfacings of the octopus, each with every stat the manager reads.
    const core::ListPtr octopus = GDDefines::GetArray("OCTOPUS_STATS");
    ASSERT_NE(octopus, nullptr);
    ASSERT_EQ(octopus->Count(), 3u);
    for (size_t i = 0; i < octopus->Count(); ++i) {
        ASSERT_TRUE(octopus->At(i).IsTable()) << i;
        for (const char* stat : {"round_start", "round_duration", "attack", "max_life", "speed",
                                 "impact_force", "vision"}) {
            EXPECT_TRUE(octopus->At(i).AsTable()->Get(stat).IsNumber()) << i << " " << stat;
        }
    }
    EXPECT_EQ(GDDefines::GetHashtable("TOWER_ATTACK_RATIO_BY_ROLE")->Get("default").ToDouble(),
              1.0);
}

}  // namespace
