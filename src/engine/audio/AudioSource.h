#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/VoiceMixer.h"

namespace engine {

// Plays its clip through the audio output, keeping time itself: isPlaying stays true for the
// clip's length (divided by pitch) and then the source stops by itself, unless it loops. Each
// frame the output hears how every voice sounds: the source's volume (times a one-shot's own
// scale, zero when muted), the listener's volume and the volumes of the mixer group's chain.
// One-shots overlap on the same source; isPlaying counts them too. Sources advance in
// Hook::Animators on unscaled time (sound is not slowed by the time scale) and stop when
// disabled; playOnAwake plays again each time the source is enabled.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    bool ignoreListenerPause = false;
    int32_t priority = 128;
    float spatialBlend = 0.0f;
    float panStereo = 0.0f;

    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // clamped to -3..3

    void Play();
    void PlayDelayed(float seconds);
    void Stop();  // also ends one-shots
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever plays (a null clip is ignored with a warning).
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    int32_t oneShotCount() const { return static_cast<int32_t>(oneShots_.size()); }
    // Play position of the main clip in seconds; setting clamps to the clip.
    float time() const { return time_; }
    void SetTime(float seconds);
    int32_t timeSamples() const;

    void OnEnable() override;
    void OnDisable() override;

    // Advances by `seconds` of audio time (the frame hook passes the unscaled frame time).
    void Advance(float seconds);
    // Tells the output how each voice sounds now, where that changed (the frame hook).
    void SyncVoices();

private:
    struct OneShot {
        float left = 0.0f;  // seconds
        float scale = 1.0f;
        uint64_t voice = 0;
        VoiceSettings sent;
    };
    void StopMain();
    VoiceSettings Settings(float scale, bool held) const;
    uint64_t StartVoice(const AudioClip& played, bool oneShot, float offset,
                        const VoiceSettings& settings);
    void EndVoice(uint64_t& voice);
    // The voice's time is over: the output may play out what it still has.
    static void VoiceTimeOver(uint64_t& voice);

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    float delay_ = 0.0f;
    float time_ = 0.0f;
    uint64_t voice_ = 0;  // the main clip's voice
    VoiceSettings sent_;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
