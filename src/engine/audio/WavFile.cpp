/*
 * Turns the bytes of a RIFF WAVE file into float samples and refuses malformed input with an
 * AudioClipError. The three-argument ReadWavLayout walks the chunks and makes the checks; the
 * two-argument form runs it on a whole file, and DecodeWav converts the samples where that layout
 * places them. The byte readers and Sample check no bounds themselves, so they rely on offsets the
 * walk has already tested. No state is kept between calls.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Little-endian read; the caller must know that at + 3 lies inside b. Going through unsigned char
// keeps a byte such as 0xFF from being sign-extended over the higher bits.
uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 static_cast<unsigned char>(b[at + 1]) << 8);
}

float Sample(std::string_view b, std::size_t at, int bits, bool isFloat) {
    if (isFloat) {
        const uint32_t raw = U32(b, at);
        float f = 0.0f;
        // Copies the bit pattern without breaking the aliasing rules. The range test below is
        // negated so that NaN, which fails both comparisons, enters the branch and comes out as 0,
        // while 1.5 comes out as 1.
        std::memcpy(&f, &raw, sizeof f);
        // NaN and infinities would poison the whole mix.
        if (!(f >= -1.0f && f <= 1.0f))
            return f > 1.0f ? 1.0f : f < -1.0f ? -1.0f : 0.0f;
        return f;
    }
    switch (bits) {
        case 8:
            // Eight-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            return (static_cast<float>(static_cast<unsigned char>(b[at])) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<int16_t>(U16(b, at))) / 32768.0f;
        case 24: {
            // The three bytes as the top of a 32-bit word keep the sign.
            const uint32_t word =
                static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 8 |
                static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
                static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 24;
            // Bytes FF FF FF make the word 0xFFFFFF00, which is -256, so the result is -1 /
            // 8388608, one 24-bit step below zero.
            return static_cast<float>(static_cast<int32_t>(word)) / 2147483648.0f;
        }
        default:
            return static_cast<float>(static_cast<int32_t>(U32(b, at))) / 2147483648.0f;
    }
}

}  // namespace

WavLayout ReadWavLayout(std::string_view bytes, const std::string& clipName) {
    // With the head as long as the file, each test that would return nullopt is already ruled out
    // by a file-size test before it, so the optional holds a value here.
    return *ReadWavLayout(bytes, bytes.size(), clipName);
}

std::optional<WavLayout> ReadWavLayout(std::string_view bytes, std::size_t fileSize,
                                       const std::string& clipName) {
    auto fail = [&](const std::string& why) -> AudioClipError {
        return AudioClipError("audio clip '" + clipName + "': " + why);
    };
    if (fileSize < 12) {
        throw fail("not a RIFF WAVE file");
    }
    if (bytes.size() < 12) {
        return std::nullopt;
    }
    if (bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        throw fail("not a RIFF WAVE file");
    std::size_t at = 12;
    bool haveFormat = false;
    int32_t channels = 0;
    int32_t frequency = 0;
    int bits = 0;
    bool isFloat = false;
    std::size_t blockAlign = 0;
    while (at + 8 <= fileSize) {
        if (at + 8 > bytes.size()) {
            return std::nullopt;
        }
        const std::string_view id = bytes.substr(at, 4);
        const uint32_t size = U32(bytes, at + 4);
        at += 8;
        // The loop condition keeps at <= fileSize here, so the subtraction cannot wrap.
        if (size > fileSize - at)
            throw fail("chunk '" + std::string(id) + "' runs past the end of the file");
        // Only the fields read below must be in the head: 40 bytes cover the extensible
        // sub-format, and the tail of a longer chunk does not matter.
        if (id == "fmt " && at + std::min<std::size_t>(size, 40) > bytes.size()) {
            return std::nullopt;
        }
        if (id == "fmt ") {
            if (size < 16)
                throw fail("format chunk too short");
            uint16_t tag = U16(bytes, at);
            channels = U16(bytes, at + 2);
            // A rate too large for int32_t turns negative and is refused by the range check below.
            frequency = static_cast<int32_t>(U32(bytes, at + 4));
            blockAlign = U16(bytes, at + 12);
            bits = U16(bytes, at + 14);
            if (tag == 0xFFFE) {  // WAVE_FORMAT_EXTENSIBLE: the sub-format's first two bytes
                if (size < 40)
                    throw fail("extensible format chunk too short");
                tag = U16(bytes, at + 24);
            }
            if (tag != 1 && tag != 3)
                throw fail("format " + std::to_string(tag) + " is not PCM or float");
            isFloat = tag == 3;
            if (channels < 1 || channels > 2)
                throw fail(std::to_string(channels) + " channels (1 or 2 are played)");
            if (frequency < 8000 || frequency > 192000)
                throw fail("sample rate " + std::to_string(frequency) + " Hz out of 8000..192000");
            if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
                throw fail(std::to_string(bits) + "-bit samples are not read");
            // DecodeWav steps from sample to sample without gaps, which relies on this equality:
            // 16-bit stereo must give 4. It also keeps blockAlign above zero for the division in
            // the data branch.
            if (blockAlign !=
                static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8))
                throw fail("block size does not match the channels and bits");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                throw fail("data before the format chunk");
            // A partial last frame is dropped: 10 bytes in blocks of 4 give 2 frames. The samples
            // need not be in the head, as only their offset and length are used.
            const std::size_t frames = size / blockAlign;
            if (frames > static_cast<std::size_t>(frequency) * kMaxWavSeconds)
                throw fail("longer than " + std::to_string(kMaxWavSeconds) + " seconds");
            return WavLayout{channels, frequency, bits, isFloat, at, frames};
        }
        // Chunks are padded to an even length that the size field leaves out: a size of 5 moves on
        // by 6.
        at += size + (size & 1u);
    }
    throw fail(haveFormat ? "no data chunk" : "no format chunk");
}

std::shared_ptr<const PcmData> DecodeWav(std::string_view bytes, const std::string& clipName) {
    const WavLayout layout = ReadWavLayout(bytes, clipName);
    auto pcm = std::make_shared<PcmData>();
    pcm->channels = layout.channels;
    pcm->frequency = layout.frequency;
    pcm->samples.resize(layout.frames * static_cast<std::size_t>(layout.channels));
    const std::size_t step = static_cast<std::size_t>(layout.bits / 8);
    // i counts single samples, not frames: in 16-bit stereo, i = 3 is the second frame's right
    // sample, at dataAt + 6.
    for (std::size_t i = 0; i < pcm->samples.size(); ++i)
        pcm->samples[i] = Sample(bytes, layout.dataAt + i * step, layout.bits, layout.isFloat);
    return pcm;
}

}  // namespace engine
