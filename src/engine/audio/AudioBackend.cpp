/*
 * Keeps the audio layer's global state in one struct made on first use, and drives the audio part
 * of each frame. Audio::Step moves the clock and the output, advances the sources, steps the
 * mixers and last lets the sources pass on their settings, so the order of its calls matters.
 * Voices are reported to whichever AudioBackend is installed; the silent one here plays nothing
 * and only records them in a map, a short history and counters.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

#include "core/Statics.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ActiveSet.h"

namespace engine {

namespace detail {
void StepMixers();
}

namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    double dspTime = 0.0;
    bool paused = false;
    float volume = 1.0f;
};

AudioState& State() {
    static AudioState state;
    static const bool registered = [] {
        // A statics reset destroys the installed output and puts a silent one back, with the clock
        // at 0 and the volume at 1.
        core::Statics::Register("engine::Audio", [] { state = AudioState{}; });
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace

uint64_t SilentAudioBackend::VoiceStarted(const VoiceStart& start, const VoiceSettings& settings) {
    ++voicesStarted_;
    if (start.oneShot)
        ++oneShotsStarted_;
    started_.push_back(start.source);
    if (started_.size() > kHistory)
        started_.pop_front();
    // The counter goes up before use, so the first voice is 1 and 0 never names a voice.
    const Voice& voice = playing_[++next_] = Voice{start, settings};
    // Judged once, at the start: a voice that begins paused or at gain 0 is not counted when it
    // becomes audible later.
    if (voice.heard())
        ++heardStarts_[start.source];
    return next_;
}

int64_t SilentAudioBackend::HeardStarts(const std::string& source) const {
    const auto it = heardStarts_.find(source);
    return it == heardStarts_.end() ? 0 : it->second;
}

void SilentAudioBackend::VoiceChanged(uint64_t voice, const VoiceSettings& settings) {
    if (auto it = playing_.find(voice); it != playing_.end())
        it->second.settings = settings;
}

void SilentAudioBackend::VoiceStopped(uint64_t voice) {
    // An unknown or already stopped id erases nothing, so no voice is counted twice.
    if (playing_.erase(voice) > 0)
        ++voicesStopped_;
}

bool SilentAudioBackend::Hears(const std::string& source) const {
    for (const auto& [id, voice] : playing_) {
        if (voice.start.source == source && voice.heard())
            return true;
    }
    return false;
}

AudioBackend& Audio::Backend() {
    return *State().backend;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    State().backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

SilentAudioBackend* Audio::Silent() {
    return dynamic_cast<SilentAudioBackend*>(State().backend.get());
}

double Audio::dspTime() {
    return State().dspTime;
}
bool Audio::listenerPaused() {
    return State().paused;
}
void Audio::SetListenerPaused(bool paused) {
    State().paused = paused;
}
float Audio::listenerVolume() {
    return State().volume;
}
void Audio::SetListenerVolume(float volume) {
    // NaN would pass through clamp, so a value that is not finite becomes full volume.
    State().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

void Audio::Step() {
    const float dt = Time::unscaledDeltaTime();
    AudioState& state = State();
    // Only the clock stands still on pause; the output and the sources still get the whole step.
    if (!state.paused)
        state.dspTime += dt;
    state.backend->Advance(dt);
    const auto sources = ActiveSet<AudioSource>::Snapshot();
    for (const Ref<AudioSource>& source : sources) {
        if (AudioSource* s = source.get())
            s->Advance(dt);
    }
    detail::StepMixers();
    // After the mixers moved: a volume slider or a snapshot is heard in the same frame.
    for (const Ref<AudioSource>& source : sources) {
        if (AudioSource* s = source.get())
            s->SyncVoices();
    }
}

}  // namespace engine
