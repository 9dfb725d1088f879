/*
 * Checks audio sources from two sides: what a source reports about itself, and what the output
 * backend is told. Most tests start a one-second clip, move time with Advance and read isPlaying,
 * time or the one-shot count. The later ones look at the voices held by the silent backend, or
 * swap in a backend that logs its calls, to check gains, pauses and the difference between a voice
 * that ended and one that was stopped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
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
        // Playback starts only where a test asks for it; the enable test turns this back on.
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
    // Half a second at 44100 samples per second, the rate the clip gets when none is given.
    EXPECT_EQ(source->timeSamples(), 22050);
    // This brings the total to 0.95 s, just inside the clip; the next 0.1 s passes its end.
    Advance(0.45);
    EXPECT_TRUE(source->isPlaying());
    Advance(0.1);
    EXPECT_FALSE(source->isPlaying());
    // After the end the position is back at 0, not left at the clip's length.
    EXPECT_EQ(source->time(), 0.0f);
    ASSERT_NE(engine::Audio::Silent(), nullptr);
    EXPECT_EQ(engine::Audio::Silent()->voicesStarted(), 1);
    // A voice that runs out is also counted as stopped by the silent backend, so starts and stops
    // balance.
    EXPECT_EQ(engine::Audio::Silent()->voicesStopped(), 1);
}

TEST_F(AudioSourceTest, KeepsRealTimeWhateverTheTimeScale) {
    // Sound runs on real time: a frozen game clock must not stretch the clip.
    engine::Time::SetTimeScale(0.0f);
    source->Play();
    Advance(1.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowLongItPlays) {
    source->SetPitch(2.0f);
    source->Play();
    // At pitch 2 the 1 s clip lasts 0.5 s, so it still plays at 0.4 s and is over at 0.6 s.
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
    // 2.3 s into a looping 1 s clip is 0.3 s into its third pass.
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
    // The 0.3 s taps have now had 0.4 s, while the main clip is only 0.2 s in and keeps the source
    // playing.
    Advance(0.2);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(shortClip);
    // Stop ends the one-shots along with the main clip, unlike Play, which leaves them running.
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
    // Far longer than the clip: if paused time counted, the voice would be over before UnPause.
    Advance(5.0);
    source->UnPause();
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
    // Starts again from the beginning instead of going on from 0.3 s.
    source->PlayDelayed(0.5f);
    Advance(0.5);
    // The delay has just run out, so none of the clip has played; the next 0.2 s all count.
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
    // The held source stays at its start while the one that ignores the pause moves on.
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_NEAR(ui->time(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakePlaysOnEnable) {
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->playOnAwake = true;
    // Becoming active again starts the clip because playOnAwake is now set; without it the source
    // would stay silent after the earlier stop.
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    core::LogCapture capture;
    source->SetEnabled(false);
    // Play on a disabled source is refused with a warning and does not throw.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "disabled"));
}

TEST(AudioClip, RejectsImpossibleShapes) {
    EXPECT_THROW(AudioClip::Create("x", -1, 1, 44100), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("x", 10, 0, 44100), std::invalid_argument);
    EXPECT_THROW(AudioClip::WithLength("x", 1.0f, 0), std::invalid_argument);
    EXPECT_THROW(AudioClip::WithLength("x", -2.0f), std::invalid_argument);
    // Length counts frames, not single values: 22050 frames last 0.5 s at 44100 Hz whether there
    // are one or two channels.
    EXPECT_NEAR(AudioClip::Create("x", 22050, 2, 44100)->length(), 0.5f, 1e-6f);
}

// What the output is told: each voice's gain is the source's volume through its group's chain
// of volumes and the listener's, and follows a slider, a mute and a pause in the next frame.
TEST_F(AudioSourceTest, TheOutputHearsEachVoiceThroughItsGroupsVolumes) {
    auto mixer = engine::AudioMixer::FromValue("Master", core::ParseJson(R"({
        "groups": [{"name": "Master", "volume": "VolumeMaster"},
                   {"name": "FX", "parent": "Master", "volume": "VolumeFX"},
                   {"name": "UI", "parent": "Master", "volume": "VolumeUI"}],
        "parameters": {"VolumeMaster": 1, "VolumeFX": 1, "VolumeUI": 1},
        "exposed": ["VolumeMaster", "VolumeFX", "VolumeUI"]})"));
    auto pcm = std::make_shared<engine::PcmData>();
    pcm->samples.assign(44100, 0.5f);
    source->clip = AudioClip::FromPcm("Bomb", pcm);
    source->outputAudioMixerGroup = mixer->FindGroup("FX");
    source->SetVolume(0.8f);
    AudioSource* tap = GameObject::Create("AudioS Tap")->AddComponent<AudioSource>();
    tap->playOnAwake = false;
    tap->clip = source->clip;
    tap->outputAudioMixerGroup = mixer->FindGroup("UI");

    engine::SilentAudioBackend& out = *engine::Audio::Silent();
    // Gives the gain of the first voice started by the named source. The two negative results lie
    // below the gains expected here, so a paused or absent voice can't be mistaken for a silent
    // one.
    auto gainOf = [&](const std::string& name) {
        for (const auto& [id, voice] : out.playing()) {
            if (voice.start.source == name)
                return voice.settings.paused ? -1.0f : voice.settings.gain;
        }
        return -2.0f;  // not playing
    };
    mixer->SetFloat("VolumeMaster", 0.5f);
    source->Play();
    tap->PlayOneShot(tap->clip, 0.5f);
    // 0.8 from the source, 1 from FX and 0.5 from Master.
    EXPECT_FLOAT_EQ(gainOf("AudioS Bomb"), 0.4f);
    // The one-shot's own scale joins the chain: 0.5 * 1 for UI * 0.5 for Master.
    EXPECT_FLOAT_EQ(gainOf("AudioS Tap"), 0.25f);
    EXPECT_EQ(out.playing().begin()->second.start.group, "FX");
    EXPECT_TRUE(out.Hears("AudioS Bomb"));

    mixer->SetFloat("VolumeFX", 0.0f);  // the effects slider at 0
    // Voices already playing get their new gain with the next frame, so a frame has to pass before
    // it is read.
    Advance(0.1);
    EXPECT_FLOAT_EQ(gainOf("AudioS Bomb"), 0.0f);
    EXPECT_FALSE(out.Hears("AudioS Bomb"));
    EXPECT_FLOAT_EQ(gainOf("AudioS Tap"), 0.25f);
    EXPECT_TRUE(out.Hears("AudioS Tap"));

    mixer->SetFloat("VolumeFX", 2.0f);  // a volume is a gain of at most 1
    tap->mute = true;
    Advance(0.1);
    // VolumeFX counts as 1, not 2: 0.8 * 1 * 0.5. Unlimited, it would give 0.8.
    EXPECT_FLOAT_EQ(gainOf("AudioS Bomb"), 0.4f);
    EXPECT_FLOAT_EQ(gainOf("AudioS Tap"), 0.0f);

    engine::AudioListener::SetPause(true);
    Advance(0.1);
    EXPECT_FLOAT_EQ(gainOf("AudioS Bomb"), -1.0f);
    engine::AudioListener::SetPause(false);
    source->Stop();
    // No frame has passed since Stop: the voice leaves the output at once.
    EXPECT_FLOAT_EQ(gainOf("AudioS Bomb"), -2.0f);
    // Tap was the second and last start, so muting, pausing and resuming did not start any voice
    // anew.
    EXPECT_EQ(out.started().back(), "AudioS Tap");
}

TEST_F(AudioSourceTest, ADelayedPlayIsHeldUntilItsDelayHasPassed) {
    source->PlayDelayed(0.25f);
    // The output gets the voice straight away, but paused; the delay only decides when it is
    // released.
    ASSERT_EQ(engine::Audio::Silent()->playing().size(), 1u);
    EXPECT_TRUE(engine::Audio::Silent()->playing().begin()->second.settings.paused);
    Advance(0.3);
    EXPECT_FALSE(engine::Audio::Silent()->playing().begin()->second.settings.paused);
}

// An output that writes down what it is told.
class CallLog : public engine::AudioBackend {
public:
    explicit CallLog(std::vector<std::string>& calls) : calls_(calls) {}
    std::string name() const override { return "log"; }
    uint64_t VoiceStarted(const engine::VoiceStart& start, const engine::VoiceSettings&) override {
        calls_.push_back("start " + start.clip);
        // Ids count up from 1 in the order of the starts, which lets the test name voices by
        // number.
        return ++next_;
    }
    // Left out of the log, so that it holds only starts and the way each voice finished.
    void VoiceChanged(uint64_t, const engine::VoiceSettings&) override {}
    void VoiceStopped(uint64_t voice) override {
        calls_.push_back("stop " + std::to_string(voice));
    }
    void VoiceEnded(uint64_t voice) override { calls_.push_back("end " + std::to_string(voice)); }
    void Advance(double) override {}

private:
    // A reference, because the test gives the backend away and reads the calls from its own
    // vector.
    std::vector<std::string>& calls_;
    uint64_t next_ = 0;
};

// A voice started in a long frame has its time over in that frame already: the output is told
// it ended, which lets a device play it out, where a stop would silence it before any of it was
// heard. A stop, a new play or a disable silence at once.
TEST_F(AudioSourceTest, AVoiceWhoseTimeIsOverMayPlayOutAndAStopSilencesAtOnce) {
    std::vector<std::string> calls;
    engine::Audio::SetBackend(std::make_unique<CallLog>(calls));
    source->PlayOneShot(AudioClip::WithLength("Whip", 0.05f));
    Advance(0.1);
    source->Play();
    Advance(1.1);
    source->Play();
    source->Play();
    source->gameObject()->SetActive(false);
    // The backend refers to the local vector, so it is taken out while that vector still exists.
    engine::Audio::SetBackend(nullptr);
    // Whip (0.05 s) and the first Bomb (1 s) run out within their advances and end. The second
    // Bomb is stopped by the play after it, and the third by the deactivation.
    EXPECT_EQ(calls, (std::vector<std::string>{"start Whip", "end 1", "start Bomb", "end 2",
                                               "start Bomb", "stop 3", "start Bomb", "stop 4"}));
}

}  // namespace
