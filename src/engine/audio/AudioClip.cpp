/*
 * Builds audio clips from a length, from decoded samples or from a WAV file, and reads them from
 * scene values. Every factory ends in Create, which checks the numbers, so length, channels and
 * rate are known as soon as a clip exists. A clip from a file holds only its path and asset root
 * until pcm() is first called, which decodes the samples once and checks them against the numbers
 * taken at load. The scene reader turns the factories' errors into ReflectError.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/Log.h"
#include "engine/scene/Assets.h"

namespace engine {

namespace {

// Enough for the format chunk and the data chunk's header of the clips as they are written;
// a file with more before its samples is read whole.
constexpr std::size_t kWavHeadBytes = 4096;

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int32_t lengthSamples,
                                             int32_t channels, int32_t frequency) {
    if (lengthSamples < 0)
        throw std::invalid_argument("audio clip length must not be negative");
    if (channels < 1 || channels > 16)
        throw std::invalid_argument("audio clip channels must be 1 to 16");
    if (frequency < 1 || frequency > 192000)
        throw std::invalid_argument("audio clip frequency must be 1 to 192000 Hz");
    // The clip has neither samples nor a file yet; FromPcm and FromFile add theirs after this
    // returns.
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(std::move(name));
    clip->samples_ = lengthSamples;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::WithLength(std::string name, float seconds,
                                                 int32_t frequency) {
    // The cap on seconds keeps the product below well inside int64_t.
    if (!std::isfinite(seconds) || seconds < 0.0f || seconds > 86400.0f) {
        throw std::invalid_argument("audio clip length must be 0 to 86400 seconds");
    }
    if (frequency < 1 || frequency > 192000)
        throw std::invalid_argument("audio clip frequency must be 1 to 192000 Hz");
    const auto samples =
        static_cast<int64_t>(std::llround(static_cast<double>(seconds) * frequency));
    // Lengths within the cap can still be too many samples: 86400 s at 44100 Hz is 3810240000,
    // above INT32_MAX. Half a second at that rate is 22050.
    if (samples > INT32_MAX)
        throw std::invalid_argument("audio clip is too long");
    return Create(std::move(name), static_cast<int32_t>(samples), 1, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name,
                                              std::shared_ptr<const PcmData> pcm) {
    if (!pcm || pcm->frames() > INT32_MAX)
        throw std::invalid_argument("audio clip '" + name + "' has no usable samples");
    auto clip =
        Create(std::move(name), static_cast<int32_t>(pcm->frames()), pcm->channels, pcm->frequency);
    // The pointer is moved only after Create has read the frames, channels and rate through it.
    clip->pcm_ = std::move(pcm);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string name, const std::string& relative) {
    if (!Assets::IsValidName(relative))
        throw AudioClipError("audio clip '" + name + "': invalid file name '" + relative + "'");
    // The header alone: the samples are read and decoded when the clip is first played, and
    // a start-up loads every clip of its scene.
    std::optional<WavLayout> found;
    try {
        const Assets::Head head = Assets::ReadHead(relative, kWavHeadBytes);
        found = ReadWavLayout(head.bytes, head.fileSize, name);
        // No layout from the head means that more of the file is needed, so the whole file is
        // parsed.
        if (!found) {
            found = ReadWavLayout(Assets::ReadText(relative), name);
        }
    } catch (const AudioClipError&) {
        // Passed on unchanged; other exceptions are turned into the same type below, so that
        // callers have one type to catch.
        throw;
    } catch (const std::exception& e) {
        throw AudioClipError("audio clip '" + name + "': " + e.what());
    }
    const WavLayout& layout = *found;
    // Create accepts a length of 0, so an empty file has to be refused here.
    if (layout.frames == 0)
        throw AudioClipError("audio clip '" + name + "': " + relative + " holds no sound");
    auto clip = Create(std::move(name), static_cast<int32_t>(layout.frames), layout.channels,
                       layout.frequency);
    // A file name that is not empty marks samples still to be decoded. The root is kept with it,
    // so a later change of the asset root does not send pcm() to another folder.
    clip->file_ = relative;
    clip->root_ = Assets::Root();
    return clip;
}

const std::shared_ptr<const PcmData>& AudioClip::pcm() const {
    if (file_.empty())
        return pcm_;
    // The name is cleared before decoding, so a failure is logged once and not tried again; later
    // calls return the null pcm_. The explicit clear is needed because a moved-from string may
    // hold anything.
    const std::string file = std::move(file_);
    file_.clear();
    try {
        std::shared_ptr<const PcmData> pcm = DecodeWav(Assets::ReadTextUnder(root_, file), name());
        // Length, channels and rate were fixed at load and others may have used them since, so
        // samples that no longer match are refused.
        if (pcm->frames() != samples_ || pcm->channels != channels_ ||
            pcm->frequency != frequency_) {
            throw AudioClipError("audio clip '" + name() + "': " + file +
                                 " changed since the clip was loaded");
        }
        pcm_ = std::move(pcm);
    } catch (const std::exception& e) {
        // Logged rather than thrown: the clip keeps its length and can still keep time in silence.
        core::Log::Error("audio", e.what());
    }
    return pcm_;
}

}  // namespace engine

namespace core {

Value ReflectTraits<std::shared_ptr<engine::AudioClip>>::ToValue(
    const std::shared_ptr<engine::AudioClip>& v) {
    return v ? Value(v) : Value();
}

std::shared_ptr<engine::AudioClip> ReflectTraits<std::shared_ptr<engine::AudioClip>>::FromValue(
    const Value& v) {
    if (v.IsNull())
        return nullptr;
    if (v.IsTable()) {
        const Table& t = *v.AsTable();
        try {
            const std::string name = ReflectTraits<std::string>::FromValue(t.Get("name"));
            if (t.Contains("file")) {
                // Two lengths could disagree, so a table that names a file may not give one as
                // well.
                if (t.Contains("length"))
                    throw ReflectError("AudioClip '" + name +
                                       "': a clip file gives the length, not \"length\"");
                return engine::AudioClip::FromFile(
                    name, ReflectTraits<std::string>::FromValue(t.Get("file")));
            }
            const float length = ReflectTraits<float>::FromValue(t.Get("length"));
            const int32_t frequency = t.Contains("frequency")
                                          ? ReflectTraits<int32_t>::FromValue(t.Get("frequency"))
                                          : 44100;
            auto clip = engine::AudioClip::WithLength(name, length, frequency);
            if (t.Contains("channels")) {
                // WithLength makes one channel. The clip is made again with the same sample count,
                // which is per channel: 2 s at 44100 Hz stays 88200 for stereo.
                clip = engine::AudioClip::Create(
                    name, clip->samples(), ReflectTraits<int32_t>::FromValue(t.Get("channels")),
                    frequency);
            }
            return clip;
        } catch (const std::invalid_argument& e) {
            throw ReflectError(std::string("AudioClip: ") + e.what());
        } catch (const ValueError& e) {
            throw ReflectError(std::string("AudioClip: ") + e.what());
        } catch (const engine::AudioClipError& e) {
            // No prefix here, as these messages name the clip themselves.
            throw ReflectError(e.what());
        }
    }
    auto typed = v.AsObjectOf<engine::AudioClip>();
    if (!typed)
        detail::ThrowReflectValue(TypeName(), v);
    return typed;
}

std::string ReflectTraits<std::shared_ptr<engine::AudioClip>>::TypeName() {
    return "AudioClip";
}

}  // namespace core
