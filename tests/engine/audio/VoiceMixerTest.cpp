#include "engine/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using engine::PcmData;
using engine::VoiceMixer;
using engine::VoiceSettings;

// A mono clip holding `value` for `frames` frames at `rate`.
std::shared_ptr<const PcmData> Flat(float value, std::size_t frames, int32_t rate = 1000) {
    auto pcm = std::make_shared<PcmData>();
    pcm->channels = 1;
    pcm->frequency = rate;
    pcm->samples.assign(frames, value);
    return pcm;
}

std::vector<float> Mix(VoiceMixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2, -9.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

VoiceSettings Gain(float gain, float pan = 0.0f) {
    VoiceSettings v;
    v.gain = gain;
    v.pan = pan;
    return v;
}

TEST(VoiceMixer, MixesVoicesByGainAndPanAndClipsTheSum) {
    VoiceMixer mixer(1000);
    ASSERT_TRUE(mixer.Start(1, Flat(0.5f, 100), Gain(0.5f), false, 0.0));
    ASSERT_TRUE(mixer.Start(2, Flat(0.5f, 100), Gain(1.0f, 1.0f), false, 0.0));
    auto out = Mix(mixer, 4);
    EXPECT_FLOAT_EQ(out[0], 0.25f);         // left: the first voice only (the second is right)
    EXPECT_FLOAT_EQ(out[1], 0.25f + 0.5f);  // right: both
    mixer.Change(2, Gain(4.0f));
    out = Mix(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // 0.25 + 2: clipped
    EXPECT_EQ(mixer.framesMixed(), 5);
}

TEST(VoiceMixer, AVoiceEndsWithItsClipAtItsPitchAndIsGivenBack) {
    VoiceMixer mixer(1000);
    VoiceSettings fast = Gain(1.0f);
    fast.pitch = 2.0f;
    mixer.Start(7, Flat(1.0f, 10), fast, false, 0.0);
    auto out = Mix(mixer, 8);
    EXPECT_FLOAT_EQ(out[2 * 4], 1.0f);  // frame 4 plays clip frame 8
    EXPECT_FLOAT_EQ(out[2 * 5], 0.0f);  // the clip's 10 frames are over
    EXPECT_EQ(mixer.held(), 1u);
    mixer.Collect();
    EXPECT_EQ(mixer.held(), 0u);
    // An id given back may be started again; a stop of a voice already over does nothing.
    mixer.Stop(7);
    EXPECT_TRUE(mixer.Start(7, Flat(1.0f, 10), Gain(1.0f), false, 0.0));
}

TEST(VoiceMixer, LoopsHoldsAndStops) {
    VoiceMixer mixer(1000);
    mixer.Start(1, Flat(0.5f, 3), Gain(1.0f), true, 0.0);
    auto out = Mix(mixer, 10);
    EXPECT_FLOAT_EQ(out[2 * 9], 0.5f);  // still sounding after three loops
    VoiceSettings held = Gain(1.0f);
    held.paused = true;
    mixer.Change(1, held);
    out = Mix(mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    mixer.Stop(1);
    Mix(mixer, 1);
    mixer.Collect();
    EXPECT_EQ(mixer.held(), 0u);
}

TEST(VoiceMixer, StartsAtItsOffsetAndRefusesWhatItCannotPlay) {
    VoiceMixer mixer(1000);
    auto ramp = std::make_shared<PcmData>();
    ramp->frequency = 1000;
    ramp->samples = {0.1f, 0.2f, 0.3f, 0.4f};
    mixer.Start(1, ramp, Gain(1.0f), false, 0.002);
    auto out = Mix(mixer, 3);
    EXPECT_FLOAT_EQ(out[0], 0.3f);
    EXPECT_FLOAT_EQ(out[2], 0.4f);
    EXPECT_FLOAT_EQ(out[4], 0.0f);
    EXPECT_FALSE(mixer.Start(0, ramp, Gain(1.0f), false, 0.0));  // id 0 is no voice
    EXPECT_FALSE(mixer.Start(2, nullptr, Gain(1.0f), false, 0.0));
    EXPECT_FALSE(mixer.Start(3, Flat(0.0f, 0), Gain(1.0f), false, 0.0));
}

TEST(VoiceMixer, MoreVoicesThanItMixesAreGivenBackUnheard) {
    VoiceMixer mixer(1000);
    for (uint64_t id = 1; id <= VoiceMixer::kMaxVoices + 10; ++id)
        ASSERT_TRUE(mixer.Start(id, Flat(0.001f, 1000), Gain(1.0f), false, 0.0));
    auto out = Mix(mixer, 1);
    EXPECT_NEAR(out[0], 0.001f * VoiceMixer::kMaxVoices, 1e-5f);
    mixer.Collect();
    EXPECT_EQ(mixer.held(), VoiceMixer::kMaxVoices);
    // Past the held cap a start is refused on the game's side.
    for (uint64_t id = 1000; mixer.held() < VoiceMixer::kMaxHeld; ++id)
        mixer.Start(id, Flat(0.001f, 1000), Gain(1.0f), false, 0.0);
    EXPECT_FALSE(mixer.Start(5000, Flat(0.001f, 1000), Gain(1.0f), false, 0.0));
}

TEST(VoiceMixer, CommandsBeyondTheRingWaitAndKeepTheirOrder) {
    VoiceMixer mixer(1000);
    mixer.Start(1, Flat(1.0f, 100000), Gain(1.0f), false, 0.0);
    for (int i = 0; i < 3000; ++i)
        mixer.Change(1, Gain(static_cast<float>(i % 7) / 10.0f));
    mixer.Change(1, Gain(0.25f));
    for (int round = 0; round < 5; ++round) {
        Mix(mixer, 1);
        mixer.Collect();
    }
    const auto out = Mix(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 0.25f);  // the last change is the one heard
}

TEST(VoiceMixer, TheGameAndTheMixingThreadShareNoLock) {
    VoiceMixer mixer(44100);
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> out(512);
        while (!done.load())
            mixer.Mix(out.data(), 256);
        mixer.Mix(out.data(), 256);
    });
    const auto clip = Flat(0.1f, 500, 44100);
    for (uint64_t id = 1; id <= 4000; ++id) {
        mixer.Start(id, clip, Gain(1.0f), id % 3 == 0, 0.0);
        mixer.Change(id, Gain(0.5f));
        if (id % 2 == 0)
            mixer.Stop(id);
        if (id % 3 == 0)
            mixer.Stop(id);  // the loops end only when stopped
        mixer.Collect();
    }
    done = true;
    device.join();
    // Every voice has ended or been stopped: all are given back.
    std::vector<float> out(512);
    for (int i = 0; i < 4; ++i) {
        mixer.Mix(out.data(), 256);
        mixer.Collect();
    }
    EXPECT_EQ(mixer.held(), 0u);
}

}  // namespace
