/*
 * Keeps a source's play time on its own clock and tells the audio backend when voices start,
 * change and stop. Play and PlayOneShot open a voice and remember the settings it was given;
 * SyncVoices compares fresh settings with those and sends only differences. Advance moves the main
 * clip and the one-shots on and closes voices whose time is up. A voice id of 0 means no voice, so
 * the id is reset whenever one is closed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/audio/AudioBackend.h"
#include "engine/render/ActiveSet.h"
#include "engine/render/MediaSystems.h"

namespace engine {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::SetVolume(float v) {
    // std::clamp lets a NaN through, so non-finite input is caught first: silence here, normal
    // speed in SetPitch.
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::SetPitch(float p) {
    pitch_ = std::isfinite(p) ? std::clamp(p, -3.0f, 3.0f) : 1.0f;
}

// Gains multiply: volume 0.5, one-shot scale 0.5 and group gain 0.8 give 0.2 at full listener
// volume. `held` reports the voice as paused without touching paused_, which is how a delayed
// start waits.
VoiceSettings AudioSource::Settings(float scale, bool held) const {
    VoiceSettings v;
    float group = 1.0f;
    if (outputAudioMixerGroup)
        group = outputAudioMixerGroup->gain();
    v.gain = mute ? 0.0f : volume_ * scale * group * Audio::listenerVolume();
    v.pan = std::isfinite(panStereo) ? std::clamp(panStereo, -1.0f, 1.0f) : 0.0f;
    v.pitch = pitch_;
    v.paused = held || paused_ || (Audio::listenerPaused() && !ignoreListenerPause);
    return v;
}

uint64_t AudioSource::StartVoice(const AudioClip& played, bool oneShot, float offset,
                                 const VoiceSettings& settings) {
    VoiceStart start;
    start.source = name();
    start.clip = played.name();
    if (outputAudioMixerGroup)
        start.group = outputAudioMixerGroup->name();
    start.pcm = played.pcm();
    start.oneShot = oneShot;
    start.loop = !oneShot && loop;
    start.offset = offset;
    return Audio::Backend().VoiceStarted(start, settings);
}

void AudioSource::EndVoice(uint64_t& voice) {
    if (voice != 0)
        Audio::Backend().VoiceStopped(voice);
    voice = 0;
}

// Differs from EndVoice only in what the backend is told: the voice ran out and was not cut off.
void AudioSource::VoiceTimeOver(uint64_t& voice) {
    if (voice != 0)
        Audio::Backend().VoiceEnded(voice);
    voice = 0;
}

void AudioSource::SyncVoices() {
    if (voice_ != 0) {
        // A remaining delay keeps the voice held; once Advance has used it up, the next call here
        // sends the unpaused settings.
        const VoiceSettings now = Settings(1.0f, delay_ > 0.0f);
        if (!(now == sent_)) {
            sent_ = now;
            Audio::Backend().VoiceChanged(voice_, now);
        }
    }
    for (OneShot& shot : oneShots_) {
        const VoiceSettings now = Settings(shot.scale, false);
        if (shot.voice != 0 && !(now == shot.sent)) {
            shot.sent = now;
            Audio::Backend().VoiceChanged(shot.voice, now);
        }
    }
}

void AudioSource::Play() {
    MediaSystems::EnsureHooks();
    if (!isActiveAndEnabled()) {
        core::Log::Warning("audio", "cannot play a disabled audio source ('" + name() + "')");
        return;
    }
    if (!clip)
        return;  // the usual engine plays nothing without a clip, silently
    EndVoice(voice_);
    playing_ = true;
    paused_ = false;
    delay_ = 0.0f;
    // Backwards play is kept in time but heard forwards: the output plays at |pitch|.
    time_ = pitch_ < 0.0f ? clip->length() : 0.0f;
    ActiveSet<AudioSource>::Add(this);
    sent_ = Settings(1.0f, false);
    voice_ = StartVoice(*clip, false, 0.0f, sent_);
}

void AudioSource::PlayDelayed(float seconds) {
    Play();
    if (playing_) {
        delay_ = std::max(seconds, 0.0f);
        // Play has just opened the voice unheld, so the paused state is sent at once and not left
        // for a later call.
        SyncVoices();
    }
}

void AudioSource::StopMain() {
    EndVoice(voice_);
    playing_ = false;
    delay_ = 0.0f;
    time_ = 0.0f;
}

void AudioSource::Stop() {
    StopMain();
    for (OneShot& shot : oneShots_)
        EndVoice(shot.voice);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    if (playing_ || !oneShots_.empty())
        paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    MediaSystems::EnsureHooks();
    if (!oneShot) {
        core::Log::Warning("audio", "PlayOneShot was called with a null clip on '" + name() + "'");
        return;
    }
    if (!isActiveAndEnabled()) {
        core::Log::Warning("audio", "cannot play a disabled audio source ('" + name() + "')");
        return;
    }
    if (oneShot->length() <= 0.0f)
        return;
    OneShot shot;
    shot.left = oneShot->length();
    shot.scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    shot.sent = Settings(shot.scale, false);
    shot.voice = StartVoice(*oneShot, true, 0.0f, shot.sent);
    oneShots_.push_back(shot);
    ActiveSet<AudioSource>::Add(this);
}

bool AudioSource::isPlaying() const {
    return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::SetTime(float seconds) {
    const float len = clip ? clip->length() : 0.0f;
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, len) : 0.0f;
}

int32_t AudioSource::timeSamples() const {
    return clip ? static_cast<int32_t>(std::floor(time_ * static_cast<float>(clip->frequency())))
                : 0;
}

void AudioSource::OnEnable() {
    MediaSystems::EnsureHooks();
    ActiveSet<AudioSource>::Add(this);
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
    ActiveSet<AudioSource>::Remove(this);
}

void AudioSource::Advance(float seconds) {
    if (paused_ || seconds <= 0.0f)
        return;
    if (Audio::listenerPaused() && !ignoreListenerPause)
        return;
    const float rate = std::fabs(pitch_);
    // One-shots play at the source's pitch too.
    for (OneShot& shot : oneShots_) {
        // `left` is in clip seconds: at pitch 2, a 0.1 s frame uses up 0.2 s. Pitch 0 freezes
        // one-shots.
        shot.left -= seconds * rate;
        if (shot.left <= 0.0f)
            VoiceTimeOver(shot.voice);
    }
    std::erase_if(oneShots_, [](const OneShot& shot) { return shot.left <= 0.0f; });

    if (!playing_)
        return;
    if (delay_ > 0.0f) {
        // Only the part of the frame after the delay plays: with 0.3 s of delay left and a 0.5 s
        // frame, the clip moves by 0.2 s.
        const float used = std::min(delay_, seconds);
        delay_ -= used;
        seconds -= used;
        if (seconds <= 0.0f)
            return;
    }
    const float len = clip ? clip->length() : 0.0f;
    if (len <= 0.0f || pitch_ == 0.0f) {
        // The clip can be taken away while playing, which ends the main voice; at pitch 0 it stays
        // playing in place.
        if (len <= 0.0f)
            StopMain();
        return;
    }
    time_ += seconds * pitch_;
    if (time_ >= len || time_ < 0.0f) {
        if (loop) {
            // Flooring wraps both ways: in a 4 s clip, 4.5 becomes 0.5 and -0.5 becomes 3.5.
            time_ -= std::floor(time_ / len) * len;
        } else {
            // Must come before StopMain: it clears voice_, so StopMain does not also report the
            // voice as stopped.
            VoiceTimeOver(voice_);
            StopMain();
        }
    }
}

}  // namespace engine
