#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/ReflectTraits.h"
#include "engine/Object.h"
#include "engine/audio/WavFile.h"

namespace engine {

// A sound: its length, rate and channels, and the decoded samples when it was read from a
// file. The clip's length keeps time for its sources; a clip made from a length alone is
// silence of that length (the game's music, which no file gives). A clip read from a file is
// checked when it is made and its samples decoded when they are first asked for: the scenes
// name some fifty clips, of which a screen plays a few.
class AudioClip : public Object {
public:
    AudioClip() = default;

    // Throws std::invalid_argument for a negative length, no channels or a rate outside
    // 1..192000 Hz.
    static std::shared_ptr<AudioClip> Create(std::string name, int32_t lengthSamples,
                                             int32_t channels, int32_t frequency);
    static std::shared_ptr<AudioClip> WithLength(std::string name, float seconds,
                                                 int32_t frequency = 44100);
    static std::shared_ptr<AudioClip> FromPcm(std::string name, std::shared_ptr<const PcmData> pcm);
    // A WAV file under the assets folder ("audio/clips/Tap.wav"); throws AudioClipError naming
    // the clip when the name is invalid or the file missing or malformed.
    static std::shared_ptr<AudioClip> FromFile(std::string name, const std::string& relative);

    // The samples, or null for a clip of a length alone. A file's samples are decoded here on
    // the first call (main thread); a file that no longer decodes then is logged and the clip
    // stays silent.
    const std::shared_ptr<const PcmData>& pcm() const;

    float length() const {
        return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_)
                              : 0.0f;
    }
    int32_t samples() const { return samples_; }
    int32_t channels() const { return channels_; }
    int32_t frequency() const { return frequency_; }

private:
    int32_t samples_ = 0;
    int32_t channels_ = 1;
    int32_t frequency_ = 44100;
    mutable std::shared_ptr<const PcmData> pcm_;
    // The file whose samples are still to be decoded, under the asset root it was read from.
    mutable std::string file_;
    std::filesystem::path root_;
};

}  // namespace engine

namespace core {
// Scene fields: an Object value, {"name": n, "file": "audio/clips/<n>.wav"} (the length, rate
// and channels are the file's), or {"name": n, "length": seconds, "frequency": hz,
// "channels": n} for silence of that length.
CORE_DECLARE_REFLECT_TRAITS(std::shared_ptr<engine::AudioClip>);
}  // namespace core
