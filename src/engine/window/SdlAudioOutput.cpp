#include "engine/window/SdlAudioOutput.h"

#include <SDL.h>

#include <cstdio>

#include "core/Log.h"

namespace engine {

namespace {
constexpr int32_t kRate = 44100;
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string* why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (why)
            *why = SDL_GetError();
        return nullptr;
    }
    // The output is made before the device so that the callback has its mixer from the first
    // call; the device starts paused and is unpaused once it is in place.
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    auto output = std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(
        0, kRate, SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    want.userdata = output.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to what the device takes.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (why)
            *why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    output->device_ = device;
    SDL_PauseAudioDevice(device, 0);
    core::Log::Info(
        "audio", "output open: " + output->driver_ + ", " + std::to_string(kRate) + " Hz stereo");
    return output;
}

SdlAudioOutput::SdlAudioOutput(uint32_t device, int32_t rate, std::string driver)
    : device_(device), driver_(std::move(driver)), mixer_(rate) {}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) {
        // Closing waits for a callback under way; after it the mixer is the game's alone.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::string SdlAudioOutput::name() const {
    return "sdl:" + driver_;
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    // The device's buffer is float-aligned: SDL allocates it for AUDIO_F32.
    output->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

uint64_t SdlAudioOutput::VoiceStarted(const VoiceStart& start, const VoiceSettings& settings) {
    const uint64_t id = ++next_;
    if (!start.pcm)
        return id;  // a clip of a length alone: silence, nothing to hand over
    if (!mixer_.Start(id, start.pcm, settings, start.loop, start.offset)) {
        core::Log::Warning("audio", "too many voices: '" + start.source + "' is not heard");
        return id;
    }
    char gain[32];
    std::snprintf(gain, sizeof gain, "%.2f", static_cast<double>(settings.gain));
    core::Log::Info("audio", "plays '" + start.source + "' (" + start.clip + ", group " +
                                 (start.group.empty() ? std::string("none") : start.group) +
                                 ", gain " + gain + ") at frame " +
                                 std::to_string(mixer_.framesMixed()));
    return id;
}

void SdlAudioOutput::VoiceChanged(uint64_t voice, const VoiceSettings& settings) {
    mixer_.Change(voice, settings);
}

void SdlAudioOutput::VoiceStopped(uint64_t voice) {
    mixer_.Stop(voice);
}

void SdlAudioOutput::Advance(double) {
    mixer_.Collect();
}

}  // namespace engine
