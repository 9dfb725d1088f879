/*
 * Checks how a mixer built from JSON moves its parameters between snapshots, lets code override
 * the exposed ones, finds groups and refuses bad data. Each fixture test gets a fresh mixer from
 * the same text and steps time by 0.1 s. Transitions advance with the frames, so a test starts
 * one, calls Advance and reads the values back by name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Json.h"
#include "core/Reflect.h"
#include "engine/Time.h"
#include "engine/audio/AudioMixer.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioMixer;

// VolumeFX is exposed but has no entry under parameters, and MusicLowpass is the reverse; the
// override test relies on both.
constexpr const char* kMaster = R"({
  "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "FX", "parent": "Master"}],
  "parameters": {"VolumeMaster": 0, "VolumeMusic": 0, "MusicLowpass": 22000},
  "exposed": ["VolumeMaster", "VolumeMusic", "VolumeFX"],
  "snapshots": {"Snapshot": {"VolumeMusic": 0, "MusicLowpass": 22000},
                "Music": {"VolumeMusic": -10, "MusicLowpass": 2000}},
  "startSnapshot": "Snapshot"
})";

class AudioMixerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        runtime().SetStepSize(0.1);
        mixer = AudioMixer::FromValue("Master", core::ParseJson(kMaster));
    }
    float Exposed(const char* name) const {
        // Starting from NaN makes a failed read fail the caller's comparison too, instead of
        // passing as 0.
        float v = NAN;
        EXPECT_TRUE(mixer->GetFloat(name, v)) << name;
        return v;
    }
    std::shared_ptr<AudioMixer> mixer;
};

TEST_F(AudioMixerTest, SnapshotTransitionReachesItsValuesOverItsTime) {
    mixer->FindSnapshot("Music")->TransitionTo(1.0f);
    EXPECT_TRUE(mixer->inTransition());
    Advance(0.5);
    EXPECT_NEAR(Exposed("VolumeMusic"), -5.0f, 1e-3f);
    // Halfway from 22000 to 2000 in a straight line is 12000.
    EXPECT_NEAR(mixer->GetParameter("MusicLowpass"), 12000.0f, 1e-1f);
    Advance(0.5);
    EXPECT_NEAR(Exposed("VolumeMusic"), -10.0f, 1e-4f);
    EXPECT_NEAR(mixer->GetParameter("MusicLowpass"), 2000.0f, 1e-3f);
    Advance(1.0);
    EXPECT_FALSE(mixer->inTransition());
    EXPECT_NEAR(Exposed("VolumeMusic"), -10.0f, 1e-4f);
    EXPECT_EQ(mixer->currentSnapshot()->name(), "Music");
}

TEST_F(AudioMixerTest, TransitionFollowsGameTimeInNormalMode) {
    engine::Time::SetTimeScale(0.5f);
    mixer->FindSnapshot("Music")->TransitionTo(1.0f);
    Advance(1.0);
    // At half speed, 1 s of real time is 0.5 s of the transition.
    EXPECT_NEAR(Exposed("VolumeMusic"), -5.0f, 1e-3f);
    // The mode is switched mid-transition: the remaining half now takes 0.5 s of real time, though
    // the time scale is still 0.5.
    mixer->updateMode = engine::AudioMixerUpdateMode::UnscaledTime;
    Advance(0.5);
    EXPECT_NEAR(Exposed("VolumeMusic"), -10.0f, 1e-3f);
}

TEST_F(AudioMixerTest, ZeroTimeTransitionsAtOnceAndBlendsWeighSnapshots) {
    mixer->FindSnapshot("Music")->TransitionTo(0.0f);
    EXPECT_NEAR(Exposed("VolumeMusic"), -10.0f, 1e-6f);
    mixer->TransitionToSnapshots({mixer->FindSnapshot("Snapshot"), mixer->FindSnapshot("Music")},
                                 {3.0f, 1.0f}, 0.0f);
    // Weights are normalised by their sum: (3 * 0 + 1 * -10) / 4 = -2.5.
    EXPECT_NEAR(Exposed("VolumeMusic"), -2.5f, 1e-5f);
}

TEST_F(AudioMixerTest, CodeOverridesExposedParametersUntilCleared) {
    EXPECT_TRUE(mixer->SetFloat("VolumeMusic", -80.0f));
    mixer->FindSnapshot("Music")->TransitionTo(0.5f);
    Advance(1.0);
    // The snapshot has arrived at -10 underneath, but the value set by code wins until it is
    // cleared.
    EXPECT_EQ(Exposed("VolumeMusic"), -80.0f);
    EXPECT_TRUE(mixer->ClearFloat("VolumeMusic"));
    EXPECT_NEAR(Exposed("VolumeMusic"), -10.0f, 1e-4f);
    // Only exposed names are reachable from code.
    float v = 0.0f;
    EXPECT_FALSE(mixer->SetFloat("MusicLowpass", 1.0f));
    EXPECT_FALSE(mixer->GetFloat("Nope", v));
    EXPECT_EQ(Exposed("VolumeFX"), 0.0f);
    EXPECT_TRUE(std::isnan(mixer->GetParameter("Nope")));
}

TEST_F(AudioMixerTest, GroupsAreFoundByPath) {
    // The name is matched against the whole path, so both children of Master match as well.
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 3u);
    ASSERT_EQ(mixer->FindMatchingGroups("Music").size(), 1u);
    EXPECT_EQ(mixer->FindMatchingGroups("Music")[0]->audioMixer(), mixer);
}

TEST(AudioMixerLoad, RejectsBadMixerData) {
    // Each text breaks one rule, such as a parent that is not declared or a snapshot naming an
    // unknown parameter.
    for (const char* bad : {
             R"([])",
             R"({"parameters": {"V": "loud"}})",
             R"({"snapshots": {"S": {"Unknown": 1}}})",
             R"({"groups": [{"name": "Music", "parent": "Master"}]})",
             R"({"startSnapshot": "Missing"})",
             R"({"exposed": [3]})",
             R"({"updateMode": "Sometimes"})",
         }) {
        EXPECT_THROW(AudioMixer::FromValue("bad", core::ParseJson(bad)), core::ReflectError) << bad;
    }
}

}  // namespace
