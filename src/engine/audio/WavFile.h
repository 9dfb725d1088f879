#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A clip file that is missing, malformed or too large; the text names the clip.
class AudioClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decoded sound: interleaved float samples in -1..1.
struct PcmData {
    int32_t channels = 1;
    int32_t frequency = 44100;
    std::vector<float> samples;

    int64_t frames() const {
        return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
    }
};

// Where a WAV file's samples are and how they are stored, as ReadWavLayout found them.
struct WavLayout {
    int32_t channels = 1;
    int32_t frequency = 44100;
    int bits = 16;
    bool isFloat = false;
    std::size_t dataAt = 0;  // the first sample's byte
    std::size_t frames = 0;
};

// Every check of DecodeWav, without converting a sample: a clip file can be refused when it is
// loaded and its samples decoded only when it is first played. Throws AudioClipError naming
// `clipName`.
WavLayout ReadWavLayout(std::string_view bytes, const std::string& clipName);
// The same checks on a file's first bytes `head` (of a file of `fileSize` bytes, against which
// every chunk length is checked): nothing when a chunk header or the format chunk lies past the
// head, so that the caller reads the whole file.
std::optional<WavLayout> ReadWavLayout(std::string_view head, std::size_t fileSize,
                                       const std::string& clipName);

// RIFF WAVE: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, mono or stereo, 8 to
// 192 kHz. Clip files are outside input: every chunk length is checked against the bytes that
// are there, and a sound longer than kMaxWavSeconds is refused before anything is allocated.
// Throws AudioClipError naming `clipName`.
std::shared_ptr<const PcmData> DecodeWav(std::string_view bytes, const std::string& clipName);

constexpr int32_t kMaxWavSeconds = 600;

}  // namespace engine
