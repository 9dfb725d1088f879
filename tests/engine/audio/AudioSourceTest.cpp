#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

class AudioSourceTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        runtime().SetStepSize(0.1);
        source = GameObject::Create("AudioS Bomb")->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = AudioClip::WithLength("Bomb", 1.0f);
    }
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForItsClipLengthThenStops) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Advance(0.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    EXPECT_EQ(source->timeSamples(), 22050);
    Advance(0.45);
    EXPECT_TRUE(source->isPlaying());
    Advance(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    ASSERT_NE(engine::Audio::Silent(), nullptr);
    EXPECT_EQ(engine::Audio::Silent()->voicesStarted(), 1);
    EXPECT_EQ(engine::Audio::Silent()->voicesStopped(), 1);
}

TEST_F(AudioSourceTest, KeepsRealTimeWhateverTheTimeScale) {
    engine::Time::SetTimeScale(0.0f);
    source->Play();
    Advance(1.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowLongItPlays) {
    source->SetPitch(2.0f);
    source->Play();
    Advance(0.4);
    EXPECT_TRUE(source->isPlaying());
    Advance(0.2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopsWrapTheTimeAndStopEndsThem) {
    source->loop = true;
    source->Play();
    Advance(2.3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
    auto shortClip = AudioClip::WithLength("Tap", 0.3f);
    source->PlayOneShot(shortClip);
    source->PlayOneShot(shortClip);
    EXPECT_EQ(source->oneShotCount(), 2);
    EXPECT_TRUE(source->isPlaying());
    Advance(0.2);
    source->Play();  // the main clip does not end the one-shots
    EXPECT_EQ(source->oneShotCount(), 2);
    Advance(0.2);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(shortClip);
    source->Stop();
    EXPECT_EQ(source->oneShotCount(), 0);
    core::LogCapture capture;
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "null clip"));
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndDelayPostponesTheStart) {
    source->Play();
    Advance(0.3);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Advance(5.0);
    source->UnPause();
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
    source->PlayDelayed(0.5f);
    Advance(0.5);
    EXPECT_NEAR(source->time(), 0.0f, 1e-4f);
    Advance(0.2);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
    auto* ui = GameObject::Create("UI")->AddComponent<AudioSource>();
    ui->playOnAwake = false;
    ui->ignoreListenerPause = true;
    ui->clip = source->clip;
    source->Play();
    ui->Play();
    engine::Audio::SetListenerPaused(true);
    Advance(0.5);
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_NEAR(ui->time(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakePlaysOnEnable) {
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->playOnAwake = true;
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    core::LogCapture capture;
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "disabled"));
}

TEST(AudioClip, RejectsImpossibleShapes) {
    EXPECT_THROW(AudioClip::Create("x", -1, 1, 44100), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("x", 10, 0, 44100), std::invalid_argument);
    EXPECT_THROW(AudioClip::WithLength("x", 1.0f, 0), std::invalid_argument);
    EXPECT_THROW(AudioClip::WithLength("x", -2.0f), std::invalid_argument);
    EXPECT_NEAR(AudioClip::Create("x", 22050, 2, 44100)->length(), 0.5f, 1e-6f);
}

}  // namespace
