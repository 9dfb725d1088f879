#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/ReflectTraits.h"
#include "engine/Object.h"

namespace engine {

// A sound's shape: length, rate and channels. The silent backend plays nothing, so a clip is
// what keeps time for its sources.
class AudioClip : public Object {
public:
    AudioClip() = default;

    // Throws std::invalid_argument for a negative length, no channels or a rate outside
    // 1..192000 Hz.
    static std::shared_ptr<AudioClip> Create(std::string name, int32_t lengthSamples,
                                             int32_t channels, int32_t frequency);
    static std::shared_ptr<AudioClip> WithLength(std::string name, float seconds,
                                                 int32_t frequency = 44100);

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
};

}  // namespace engine

namespace core {
// Scene fields: an Object value or {"name": n, "length": seconds, "frequency": hz,
// "channels": n}.
CORE_DECLARE_REFLECT_TRAITS(std::shared_ptr<engine::AudioClip>);
}  // namespace core
