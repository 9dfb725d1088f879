#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioSource;
class AudioClip;

// Where voices would be mixed. The engine keeps all timing itself (sources, one-shots, mixer
// transitions), so a backend only hears about voices starting and stopping and follows the
// audio clock.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;
    virtual void VoiceStarted(const AudioSource& source, const AudioClip& clip, bool oneShot) = 0;
    virtual void VoiceStopped(const AudioSource& source) = 0;
    virtual void Advance(double seconds) = 0;
};

// Plays nothing; counts what it was asked to play.
class SilentAudioBackend : public AudioBackend {
public:
    std::string name() const override { return "silent"; }
    void VoiceStarted(const AudioSource&, const AudioClip&, bool oneShot) override {
        ++voicesStarted_;
        if (oneShot)
            ++oneShotsStarted_;
    }
    void VoiceStopped(const AudioSource&) override { ++voicesStopped_; }
    void Advance(double seconds) override { dspTime_ += seconds; }

    int64_t voicesStarted() const { return voicesStarted_; }
    int64_t oneShotsStarted() const { return oneShotsStarted_; }
    int64_t voicesStopped() const { return voicesStopped_; }
    double dspTime() const { return dspTime_; }

private:
    int64_t voicesStarted_ = 0;
    int64_t oneShotsStarted_ = 0;
    int64_t voicesStopped_ = 0;
    double dspTime_ = 0.0;
};

// The audio layer's globals: the backend (silent unless replaced), the audio clock, and the
// listener's pause and volume.
class Audio {
public:
    static AudioBackend& Backend();
    // Null puts the silent backend back.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The silent backend when it is the current one, else null.
    static SilentAudioBackend* Silent();

    // Seconds of audio played since start-up (unscaled time; frozen while paused).
    static double dspTime();

    // The listener: paused sources keep their place (those with ignoreListenerPause go on).
    static bool listenerPaused();
    static void SetListenerPaused(bool paused);
    static float listenerVolume();
    static void SetListenerVolume(float volume);

    // The frame hook: audio sources and mixer transitions.
    static void Step();
};

}  // namespace engine
