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
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::SetPitch(float p) {
    pitch_ = std::isfinite(p) ? std::clamp(p, -3.0f, 3.0f) : 1.0f;
}

void AudioSource::Play() {
    MediaSystems::EnsureHooks();
    if (!isActiveAndEnabled()) {
        core::Log::Warning("audio", "cannot play a disabled audio source ('" + name() + "')");
        return;
    }
    if (!clip)
        return;  // the usual engine plays nothing without a clip, silently
    if (playing_)
        Audio::Backend().VoiceStopped(*this);
    playing_ = true;
    paused_ = false;
    delay_ = 0.0f;
    time_ = pitch_ < 0.0f ? clip->length() : 0.0f;
    ActiveSet<AudioSource>::Add(this);
    Audio::Backend().VoiceStarted(*this, *clip, false);
}

void AudioSource::PlayDelayed(float seconds) {
    Play();
    if (playing_)
        delay_ = std::max(seconds, 0.0f);
}

void AudioSource::StopMain() {
    if (playing_)
        Audio::Backend().VoiceStopped(*this);
    playing_ = false;
    delay_ = 0.0f;
    time_ = 0.0f;
}

void AudioSource::Stop() {
    StopMain();
    for (std::size_t i = 0; i < oneShots_.size(); ++i)
        Audio::Backend().VoiceStopped(*this);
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
    (void)volumeScale;  // nothing is mixed headless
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
    oneShots_.push_back(oneShot->length());
    ActiveSet<AudioSource>::Add(this);
    Audio::Backend().VoiceStarted(*this, *oneShot, true);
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
    for (float& left : oneShots_)
        left -= seconds * rate;
    const auto ended =
        std::remove_if(oneShots_.begin(), oneShots_.end(), [](float left) { return left <= 0.0f; });
    for (auto it = ended; it != oneShots_.end(); ++it)
        Audio::Backend().VoiceStopped(*this);
    oneShots_.erase(ended, oneShots_.end());

    if (!playing_)
        return;
    if (delay_ > 0.0f) {
        const float used = std::min(delay_, seconds);
        delay_ -= used;
        seconds -= used;
        if (seconds <= 0.0f)
            return;
    }
    const float len = clip ? clip->length() : 0.0f;
    if (len <= 0.0f || pitch_ == 0.0f) {
        if (len <= 0.0f)
            StopMain();
        return;
    }
    time_ += seconds * pitch_;
    if (time_ >= len || time_ < 0.0f) {
        if (loop) {
            time_ -= std::floor(time_ / len) * len;
        } else {
            StopMain();
        }
    }
}

}  // namespace engine
