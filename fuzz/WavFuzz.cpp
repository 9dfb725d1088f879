// Read hostile bytes as a clip file: samples or an AudioClipError, never a crash, a hang or an
// allocation beyond what the bytes can fill.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const auto pcm =
            engine::DecodeWav(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
        // Every sample comes from at least one byte of the file.
        if (pcm->samples.size() > size) {
            __builtin_trap();
        }
        for (float s : pcm->samples) {
            if (!(s >= -1.0f && s <= 1.0f)) {
                __builtin_trap();
            }
        }
    } catch (const engine::AudioClipError&) {
    }
    return 0;
}
