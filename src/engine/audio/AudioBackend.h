#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/VoiceMixer.h"

namespace engine {

class AudioSource;
class AudioClip;

// What a voice plays, as the output is told when it starts.
struct VoiceStart {
    std::string source;  // the audio source's object name ("AudioS Tap")
    std::string clip;
    std::string group;                   // the mixer group's name, empty when the source has none
    std::shared_ptr<const PcmData> pcm;  // null for a clip of a length alone
    bool oneShot = false;
    bool loop = false;
    float offset = 0.0f;  // seconds into the clip
};

// Where voices are heard. The engine keeps all timing itself (sources, one-shots, mixer
// transitions) and tells the output when each voice starts, how it sounds each frame (the
// source's volume through its mixer group's volumes) and when it stops.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;
    // The voice's id (never 0).
    virtual uint64_t VoiceStarted(const VoiceStart& start, const VoiceSettings& settings) = 0;
    virtual void VoiceChanged(uint64_t voice, const VoiceSettings& settings) = 0;
    // Stopped before its end (Stop, a new Play, the source disabled): silent at once.
    virtual void VoiceStopped(uint64_t voice) = 0;
    // Its clip's time is over by the engine's clock. The output may let it play out: a voice
    // started in a long frame would otherwise end in the frame it started, before a device had
    // played any of it.
    virtual void VoiceEnded(uint64_t voice) = 0;
    virtual void Advance(double seconds) = 0;
};

// The null output (headless runs and tests): plays nothing and opens no device, but keeps what
// would be heard: the voices sounding now with their settings, and the last voices started.
class SilentAudioBackend : public AudioBackend {
public:
    struct Voice {
        VoiceStart start;
        VoiceSettings settings;
        // Audible: a clip with samples, not held, at a gain above nothing.
        bool heard() const { return start.pcm && !settings.paused && settings.gain > 1e-4f; }
    };
    static constexpr std::size_t kHistory = 512;

    std::string name() const override { return "silent"; }
    uint64_t VoiceStarted(const VoiceStart& start, const VoiceSettings& settings) override;
    void VoiceChanged(uint64_t voice, const VoiceSettings& settings) override;
    void VoiceStopped(uint64_t voice) override;
    // Nothing plays out here: an ended voice stops at once.
    void VoiceEnded(uint64_t voice) override { VoiceStopped(voice); }
    void Advance(double seconds) override { dspTime_ += seconds; }

    int64_t voicesStarted() const { return voicesStarted_; }
    int64_t oneShotsStarted() const { return oneShotsStarted_; }
    int64_t voicesStopped() const { return voicesStopped_; }
    double dspTime() const { return dspTime_; }

    // The voices sounding now, by id.
    const std::map<uint64_t, Voice>& playing() const { return playing_; }
    // Whether a voice of that source is heard now.
    bool Hears(const std::string& source) const;
    // The sources of the last voices started, oldest first.
    const std::deque<std::string>& started() const { return started_; }
    // How many voices of that source were heard when they started.
    int64_t HeardStarts(const std::string& source) const;

private:
    uint64_t next_ = 0;
    int64_t voicesStarted_ = 0;
    int64_t oneShotsStarted_ = 0;
    int64_t voicesStopped_ = 0;
    double dspTime_ = 0.0;
    std::map<uint64_t, Voice> playing_;
    std::deque<std::string> started_;
    std::map<std::string, int64_t> heardStarts_;
};

// The audio layer's globals: the output (the null one unless replaced), the audio clock, and
// the listener's pause and volume.
class Audio {
public:
    static AudioBackend& Backend();
    // Null puts the null output back.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The null output when it is the current one, else null.
    static SilentAudioBackend* Silent();

    // Seconds of audio played since start-up (unscaled time; frozen while paused).
    static double dspTime();

    // The listener: paused sources keep their place (those with ignoreListenerPause go on).
    static bool listenerPaused();
    static void SetListenerPaused(bool paused);
    static float listenerVolume();
    static void SetListenerVolume(float volume);

    // The frame hook: audio sources, mixer transitions, then each voice's settings.
    static void Step();
};

}  // namespace engine
