#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMixer.h"

namespace engine {

// The speaker: an SDL audio device of 44.1 kHz float stereo whose callback (SDL's own thread)
// only mixes. The game's side hands voices over through the mixer's rings, never a lock, and
// logs each voice it starts with the output frame it starts at ("audio: plays 'AudioS Tap'
// (Tap, group FX, gain 1.00) at frame 12345"), which is what a recording of the output is
// read against. SDL_AUDIODRIVER chooses the driver as usual ("disk" writes the mix to
// SDL_DISKAUDIOFILE).
class SdlAudioOutput : public AudioBackend {
public:
    // Null, with the reason in `why`, when no device opens.
    static std::unique_ptr<SdlAudioOutput> Open(std::string* why = nullptr);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    std::string name() const override;
    uint64_t VoiceStarted(const VoiceStart& start, const VoiceSettings& settings) override;
    void VoiceChanged(uint64_t voice, const VoiceSettings& settings) override;
    void VoiceStopped(uint64_t voice) override;
    // The mixer lets the voice go when its samples are played out.
    void VoiceEnded(uint64_t) override {}
    void Advance(double seconds) override;

    int64_t framesMixed() const { return mixer_.framesMixed(); }

private:
    SdlAudioOutput(uint32_t device, int32_t rate, std::string driver);
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    std::string driver_;
    VoiceMixer mixer_;
    uint64_t next_ = 0;
};

}  // namespace engine
