/*
 * Mixes clips into one interleaved stereo buffer, with control calls and mixing kept apart by two
 * queues. Start, Change and Stop only queue commands; Mix applies them before it sounds the
 * voices, and ids of finished voices go back through released_. Collect takes those ids and drops
 * the clip references, so it has to run regularly: until then a finished voice still counts
 * towards kMaxHeld and its id cannot be started again.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceMixer::VoiceMixer(int32_t outputRate) : outputRate_(std::clamp(outputRate, 1, 384000)) {}

void VoiceMixer::Send(const Command& command) {
    // Order matters (a stop after its start): once one waits, the later ones wait behind it.
    if (!waiting_.empty() || !commands_.Push(command))
        waiting_.push_back(command);
}

bool VoiceMixer::Start(uint64_t id, std::shared_ptr<const PcmData> pcm,
                       const VoiceSettings& settings, bool loop, double offsetSeconds) {
    if (id == 0 || !pcm || pcm->frames() == 0 || held_.size() >= kMaxHeld || held_.count(id))
        return false;
    Command c;
    c.kind = Kind::Start;
    c.id = id;
    // The command carries a bare pointer; the shared_ptr put in held_ below keeps the samples
    // alive until Collect sees the id released, so it is stored before the command goes out.
    c.pcm = pcm.get();
    c.settings = settings;
    c.loop = loop;
    const double offset = std::isfinite(offsetSeconds) ? std::max(offsetSeconds, 0.0) : 0.0;
    // Position counts clip frames: 1.5 s into a 44100 Hz clip is frame 66150.
    c.position = offset * pcm->frequency;
    held_.emplace(id, std::move(pcm));
    Send(c);
    return true;
}

void VoiceMixer::Change(uint64_t id, const VoiceSettings& settings) {
    if (!held_.count(id))
        return;
    Command c;
    c.kind = Kind::Change;
    c.id = id;
    c.settings = settings;
    Send(c);
}

void VoiceMixer::Stop(uint64_t id) {
    // An id stays held until Collect sees its release, so a Stop may still be queued for a voice
    // that has already ended; Apply finds no such voice and ignores it.
    if (!held_.count(id))
        return;
    Command c;
    c.kind = Kind::Stop;
    c.id = id;
    Send(c);
}

void VoiceMixer::Collect() {
    uint64_t id = 0;
    while (released_.Pop(id))
        held_.erase(id);
    while (!waiting_.empty() && commands_.Push(waiting_.front()))
        waiting_.pop_front();
}

void VoiceMixer::Release(Voice& voice) {
    // The ring has room for every held voice (kMaxHeld < its size), so this never fails.
    released_.Push(voice.id);
    // This also clears the id, which frees the slot, so the id has to be pushed first.
    voice = Voice{};
}

void VoiceMixer::Apply(const Command& command) {
    auto found = std::find_if(voices_.begin(), voices_.end(),
                              [&](const Voice& v) { return v.id == command.id; });
    switch (command.kind) {
        case Kind::Start: {
            auto free = std::find_if(voices_.begin(), voices_.end(),
                                     [](const Voice& v) { return v.id == 0; });
            if (free == voices_.end()) {
                // Every voice sounds already: this one is given back unheard.
                released_.Push(command.id);
                return;
            }
            free->id = command.id;
            free->pcm = command.pcm;
            free->settings = command.settings;
            free->loop = command.loop;
            free->position = std::min(command.position, static_cast<double>(command.pcm->frames()));
            return;
        }
        case Kind::Change:
            if (found != voices_.end())
                found->settings = command.settings;
            return;
        case Kind::Stop:
            if (found != voices_.end())
                Release(*found);
            return;
    }
}

void VoiceMixer::Mix(float* out, std::size_t frames) {
    Command command;
    while (commands_.Pop(command))
        Apply(command);
    std::fill(out, out + frames * 2, 0.0f);
    for (Voice& v : voices_) {
        if (v.id == 0 || v.settings.paused)
            continue;
        const PcmData& pcm = *v.pcm;
        const int64_t length = pcm.frames();
        // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output at pitch 1 moves by
        // 0.5. The pitch's sign is dropped, so the position never runs backwards.
        const double step = static_cast<double>(pcm.frequency) / outputRate_ *
                            std::clamp(std::fabs(static_cast<double>(v.settings.pitch)), 0.0, 3.0);
        const float gain =
            std::isfinite(v.settings.gain) ? std::clamp(v.settings.gain, 0.0f, 4.0f) : 0.0f;
        const float pan =
            std::isfinite(v.settings.pan) ? std::clamp(v.settings.pan, -1.0f, 1.0f) : 0.0f;
        // Pan only turns down the far side: at 0.5 the left gets half the gain and the right all
        // of it; centred, both get full gain.
        const float left = gain * std::min(1.0f, 1.0f - pan);
        const float right = gain * std::min(1.0f, 1.0f + pan);
        const float* s = pcm.samples.data();
        bool ended = false;
        for (std::size_t i = 0; i < frames && !ended; ++i) {
            const auto at = static_cast<int64_t>(v.position);
            const auto frac = static_cast<float>(v.position - static_cast<double>(at));
            // The last frame blends into the first when looping, to join the ends, and holds its
            // own value otherwise.
            const int64_t next = at + 1 < length ? at + 1 : (v.loop ? 0 : at);
            float l = 0.0f;
            float r = 0.0f;
            if (pcm.channels == 1) {
                l = r = s[at] + (s[next] - s[at]) * frac;
            } else {
                l = s[at * 2] + (s[next * 2] - s[at * 2]) * frac;
                r = s[at * 2 + 1] + (s[next * 2 + 1] - s[at * 2 + 1]) * frac;
            }
            out[i * 2] += l * left;
            out[i * 2 + 1] += r * right;
            v.position += step;
            if (v.position >= static_cast<double>(length)) {
                // fmod, as a large step can pass the end of a very short loop more than once.
                if (v.loop)
                    v.position = std::fmod(v.position, static_cast<double>(length));
                else
                    ended = true;
            }
        }
        if (ended)
            Release(v);
    }
    // Clamped only after all voices are added, since their sum can leave -1..1.
    for (std::size_t i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    framesMixed_.fetch_add(static_cast<int64_t>(frames), std::memory_order_acq_rel);
}

}  // namespace engine
