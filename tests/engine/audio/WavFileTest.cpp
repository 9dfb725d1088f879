/*
 * Checks the WAV decoder, the layout reader that works from a file's first bytes, and the audio
 * clips built on both. Small helpers assemble WAV files in memory, byte by byte, so that a test
 * can break one field at a time. The decoder tests pass those bytes in directly; the clip tests
 * write them below a temporary asset root and load them by path. That root is a global setting, so
 * each test that changes it sets it back before it ends.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TempAssets.h"

namespace {

using engine::AudioClipError;
using engine::DecodeWav;

// Appends the low 16 bits, low byte first as WAV requires, whatever the byte order of the machine.
// Higher bits are dropped.
void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
// The low half goes first: 0x12345678 is written as 78 56 34 12.
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// Builds one chunk: a four-character id, the body's size and the body. A `claimed` of 0 or more is
// written in place of the true size, to make chunks that lie about their length.
std::string Chunk(const std::string& id, const std::string& body, int64_t claimed = -1) {
    std::string s = id;
    Put32(s, static_cast<uint32_t>(claimed >= 0 ? claimed : static_cast<int64_t>(body.size())));
    s += body;
    // RIFF chunks start at even offsets, so an odd body gets a pad byte that its size does not
    // count: "abc" claims 3 but takes 4. A chunk with a false size is left unpadded.
    if (body.size() % 2 == 1 && claimed < 0)
        s += '\0';
    return s;
}

// Builds a format chunk. Tag 1 is integer PCM and 3 is float; a negative `blockAlign` means the
// block size is worked out from the channels and bits.
std::string Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                   int blockAlign = -1) {
    std::string f;
    Put16(f, tag);
    Put16(f, channels);
    Put32(f, rate);
    // Stereo at 16 bits gives 2 * 2 = 4. The division drops part bytes, so 4 bits would give 0 and
    // 12 bits 1; the cases using those pass their own block size.
    const uint16_t align =
        static_cast<uint16_t>(blockAlign >= 0 ? blockAlign : channels * (bits / 8));
    Put32(f, rate * align);
    Put16(f, align);
    Put16(f, bits);
    return Chunk("fmt ", f);
}

std::string Riff(const std::string& chunks) {
    std::string s = "RIFF";
    // The RIFF size covers the "WAVE" mark and the chunks, but not the 8 bytes of id and size
    // before them.
    Put32(s, static_cast<uint32_t>(4 + chunks.size()));
    return s + "WAVE" + chunks;
}

std::string Samples16(std::initializer_list<int16_t> values) {
    std::string d;
    for (int16_t v : values)
        Put16(d, static_cast<uint16_t>(v));
    return d;
}

TEST(WavFile, ReadsSixteenBitMonoAfterOtherChunks) {
    // The LIST body has an odd length, so a reader that forgets the pad byte would look for the
    // format chunk one byte too early.
    const std::string file = Riff(Chunk("LIST", "abc") + Format(1, 1, 22050, 16) +
                                  Chunk("data", Samples16({0, 16384, -32768, 32767})));
    const auto pcm = DecodeWav(file, "Tap");
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->frequency, 22050);
    ASSERT_EQ(pcm->frames(), 4);
    // Samples are divided by 32768: 16384 gives 0.5, -32768 gives exactly -1, and 32767 falls just
    // short of 1.
    EXPECT_FLOAT_EQ(pcm->samples[1], 0.5f);
    EXPECT_FLOAT_EQ(pcm->samples[2], -1.0f);
    EXPECT_NEAR(pcm->samples[3], 1.0f, 1e-4f);
}

TEST(WavFile, ReadsEightAndTwentyFourBitsAndFloatsStereo) {
    // 8-bit samples are unsigned with silence at 0x80, so 0xC0 is (192 - 128) / 128 = 0.5 and 0 is
    // -1. The explicit length of 4 keeps the string from ending at its zero byte.
    const auto eight = DecodeWav(
        Riff(Format(1, 2, 8000, 8) + Chunk("data", std::string("\x80\xC0\x00\xFF", 4))), "a");
    ASSERT_EQ(eight->frames(), 2);
    EXPECT_FLOAT_EQ(eight->samples[0], 0.0f);
    EXPECT_FLOAT_EQ(eight->samples[1], 0.5f);
    EXPECT_FLOAT_EQ(eight->samples[2], -1.0f);

    // 24 bits: -0.5 is 0xC00000, little-endian.
    const auto deep = DecodeWav(
        Riff(Format(1, 1, 48000, 24) + Chunk("data", std::string("\x00\x00\xC0\x00\x00\x40", 6))),
        "b");
    ASSERT_EQ(deep->frames(), 2);
    EXPECT_FLOAT_EQ(deep->samples[0], -0.5f);
    EXPECT_FLOAT_EQ(deep->samples[1], 0.5f);

    // Floats: a NaN and an infinity would poison the mix; they are read as silence and a clip.
    std::string floats;
    for (float f : {0.25f, std::nanf(""), INFINITY, -2.0f}) {
        uint32_t raw = 0;
        // Copies the float's bits; a plain conversion to an integer would turn 0.25 into 0.
        std::memcpy(&raw, &f, sizeof raw);
        Put32(floats, raw);
    }
    const auto f = DecodeWav(Riff(Format(3, 2, 44100, 32) + Chunk("data", floats)), "c");
    ASSERT_EQ(f->frames(), 2);
    EXPECT_FLOAT_EQ(f->samples[0], 0.25f);
    EXPECT_FLOAT_EQ(f->samples[1], 0.0f);
    EXPECT_FLOAT_EQ(f->samples[2], 1.0f);
    // Finite values out of range are clamped too: -2 is read as -1.
    EXPECT_FLOAT_EQ(f->samples[3], -1.0f);
}

TEST(WavFile, RefusesWhatIsMalformedNamingTheClip) {
    const std::string data = Chunk("data", Samples16({1, 2}));
    // A data chunk that claims more than the file holds.
    const std::string longData = Format(1, 1, 8000, 16) + Chunk("data", Samples16({1}), 1000000);
    // Ten minutes and a bit of 8-bit sound at 8 kHz, for the length cap.
    const std::string tooLong =
        Format(1, 1, 8000, 8) + Chunk("data", std::string(8000u * 601u, '\x80'));
    // `reason` is a piece of the expected message, so that a file refused for some other fault
    // fails the test.
    struct Case {
        const char* what;
        std::string file;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"empty", "", "not a RIFF WAVE"},
        {"not riff", "RIFX" + std::string(8, 'x'), "not a RIFF WAVE"},
        {"chunk past the end", Riff(longData), "runs past the end"},
        {"data first", Riff(data + Format(1, 1, 8000, 16)), "data before the format"},
        {"no data", Riff(Format(1, 1, 8000, 16)), "no data chunk"},
        {"no format", Riff(Chunk("LIST", "ab")), "no format chunk"},
        {"short format", Riff(Chunk("fmt ", "abcd") + data), "format chunk too short"},
        {"adpcm", Riff(Format(2, 1, 8000, 4, 1) + data), "not PCM or float"},
        {"three channels", Riff(Format(1, 3, 8000, 16) + data), "3 channels"},
        {"no channels", Riff(Format(1, 0, 8000, 16) + data), "0 channels"},
        {"slow rate", Riff(Format(1, 1, 1000, 16) + data), "sample rate 1000"},
        {"twelve bits", Riff(Format(1, 1, 8000, 12, 2) + data), "12-bit"},
        {"float of 64 bits", Riff(Format(3, 1, 8000, 64) + data), "64-bit"},
        {"wrong block size", Riff(Format(1, 1, 8000, 16, 6) + data), "block size"},
        {"too long", Riff(tooLong), "longer than 600 seconds"},
    };
    for (const Case& c : cases) {
        try {
            DecodeWav(c.file, "Bomb");
            // Reached only if decoding did not throw. The loop then goes on, so one run reports
            // every case that fails.
            ADD_FAILURE() << c.what << ": decoded";
        } catch (const AudioClipError& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("audio clip 'Bomb'"), std::string::npos) << c.what << ": " << text;
            EXPECT_NE(text.find(c.reason), std::string::npos) << c.what << ": " << text;
        }
    }
}

// What the whole file says, as a text: its layout or its error.
std::string LayoutText(const std::optional<engine::WavLayout>& layout) {
    // No layout means the reader needs a longer head. A layout is written out with all its fields,
    // so comparing two texts compares every field.
    if (!layout) {
        return "more";
    }
    return std::to_string(layout->channels) + " " + std::to_string(layout->frequency) + " " +
           std::to_string(layout->bits) + " " + std::to_string(layout->isFloat) + " " +
           std::to_string(layout->dataAt) + " " + std::to_string(layout->frames);
}

// Runs a reader and turns what it returns, or the error it throws, into one text, so that both
// kinds of result can be compared with ==.
template <typename Read>
std::string Outcome(Read read) {
    try {
        return LayoutText(read());
    } catch (const AudioClipError& e) {
        return e.what();
    }
}

// A head of any length gives the whole file's layout or error, or asks for more; never a
// layout or an error the whole file would not give.
TEST(WavFile, AHeadGivesTheWholeFilesLayoutOrErrorOrAsksForMore) {
    const std::string data = Chunk("data", Samples16({1, 2, 3}));
    // Good and bad files are mixed, since a head must give the same error as the whole file, not
    // just the same layout. In the first, the 300-byte LIST puts the samples at byte 352, so short
    // heads have to ask for more.
    const std::vector<std::string> files = {
        Riff(Chunk("LIST", std::string(300, 'x')) + Format(1, 2, 22050, 16) + data),
        Riff(Format(0xFFFE, 1, 8000, 16) + data),
        Riff(Format(1, 1, 8000, 16) + Chunk("data", Samples16({1}), 1000000)),
        Riff(data + Format(1, 1, 8000, 16)),
        Riff(Format(1, 3, 8000, 16) + data),
        Riff(Chunk("fmt ", "abcd") + data),
        Riff(Format(1, 1, 8000, 16)),
        "RIFX" + std::string(8, 'x'),
        engine::Assets::ReadText("audio/clips/Tap.wav"),
    };
    for (const std::string& file : files) {
        // The whole-file reader returns a plain layout; wrapping it in an optional gives both
        // calls the type LayoutText takes.
        const std::string whole =
            Outcome([&] { return std::optional(engine::ReadWavLayout(file, "Bomb")); });
        // Without this a reader that asked for more at every length would pass.
        bool answered = false;
        // Starts from an empty head. The limit of 400 bytes reaches past the 352 that the first
        // file needs and keeps the shipped clip from being tried at every length.
        for (std::size_t n = 0; n <= file.size() && n <= 400; ++n) {
            const std::string head = file.substr(0, n);
            // The head comes with the size of the whole file, so a chunk can be checked against
            // the real end although its bytes are not there yet.
            const std::string got =
                Outcome([&] { return engine::ReadWavLayout(head, file.size(), "Bomb"); });
            if (got != "more") {
                EXPECT_EQ(got, whole) << "a head of " << n << " of " << file.size();
                answered = true;
            }
        }
        EXPECT_TRUE(answered) << whole;
    }
}

TEST(WavFile, EveryCutOfAShippedClipIsReadOrRefusedCleanly) {
    const std::string file = engine::Assets::ReadText("audio/clips/Tap.wav");
    ASSERT_GT(file.size(), 100u);
    for (std::size_t n = 0; n < 200 && n < file.size(); ++n) {
        try {
            const auto pcm = DecodeWav(std::string_view(file).substr(0, n), "Tap");
            // A sample takes at least one byte, so more samples than bytes would mean reading past
            // the cut.
            EXPECT_LE(pcm->samples.size(), n);
        } catch (const AudioClipError&) {
        }
    }
}

TEST(AudioClipFile, AClipFileThatIsMissingOrMalformedIsAnErrorNamingTheClip) {
    // The inner handler checks the message and throws again, so that EXPECT_THROW still sees the
    // error and its type.
    EXPECT_THROW(
        {
            try {
                engine::AudioClip::FromFile("Nothing", "audio/clips/Nothing.wav");
            } catch (const AudioClipError& e) {
                EXPECT_NE(std::string(e.what()).find("audio clip 'Nothing'"), std::string::npos);
                throw;
            }
        },
        AudioClipError);
    // A path that climbs out of the asset root is refused.
    EXPECT_THROW(engine::AudioClip::FromFile("Up", "../secret.wav"), AudioClipError);
    // A scene file's clip: a file gives its own length.
    using Traits = core::ReflectTraits<std::shared_ptr<engine::AudioClip>>;
    // The way a clip comes out of scene data. Failures on this path surface as ReflectError, as
    // the missing file below shows.
    const auto clip =
        Traits::FromValue(core::ParseJson(R"({"name": "Tap", "file": "audio/clips/Tap.wav"})"));
    ASSERT_TRUE(clip->pcm());
    EXPECT_EQ(clip->samples(), clip->pcm()->frames());
    EXPECT_GT(clip->length(), 0.01f);
    EXPECT_THROW(Traits::FromValue(core::ParseJson(
                     R"({"name": "Tap", "file": "audio/clips/Tap.wav", "length": 2})")),
                 core::ReflectError);
    EXPECT_THROW(
        Traits::FromValue(core::ParseJson(R"({"name": "Gone", "file": "audio/clips/Gone.wav"})")),
        core::ReflectError);
}

// A clip file is checked when the clip is made, its samples decoded when they are first asked
// for, from the asset root it was made under; a file changed in between is logged and silent.
TEST(AudioClipFile, AFileClipDecodesItsSamplesWhenFirstAskedFor) {
    // Read before the root is changed, as this path belongs to the shipped assets.
    const std::string tap = engine::Assets::ReadText("audio/clips/Tap.wav");
    const auto whole = DecodeWav(tap, "Tap");
    scenetest::TempAssets assets;
    assets.Write("audio/Tap.wav", tap);
    assets.Write("audio/Cut.wav", tap);
    engine::Assets::SetRoot(assets.root());
    const auto clip = engine::AudioClip::FromFile("Tap", "audio/Tap.wav");
    const auto cut = engine::AudioClip::FromFile("Cut", "audio/Cut.wav");
    EXPECT_EQ(clip->samples(), whole->frames());
    EXPECT_EQ(clip->channels(), whole->channels);
    EXPECT_EQ(clip->frequency(), whole->frequency);
    // Both clips have passed their check by now; only the later decoding can notice that half of
    // this file is gone.
    assets.Write("audio/Cut.wav", tap.substr(0, tap.size() / 2));
    // Moved away before any samples are asked for, so the clip must have kept the root it was made
    // under.
    engine::Assets::SetRoot({});
    ASSERT_TRUE(clip->pcm());
    EXPECT_EQ(clip->pcm()->samples, whole->samples);
    core::LogCapture log;
    EXPECT_EQ(cut->pcm(), nullptr);
    EXPECT_TRUE(log.Contains(core::LogLevel::Error, "audio clip 'Cut'"));
    // The failure is remembered: a second request gives null again without reading or logging
    // anew, hence the single error counted below.
    EXPECT_EQ(cut->pcm(), nullptr);
    EXPECT_EQ(log.Count(core::LogLevel::Error), 1u);
    // The frame count comes from the check made when the clip was created, so it outlives the
    // failed decode.
    EXPECT_EQ(cut->samples(), whole->frames());
}

// A clip is checked from its file's first bytes against the file's size, and a file with more
// before its samples than that head is read whole; the samples come when first played.
TEST(AudioClipFile, AClipIsCheckedFromItsHeadAgainstTheWholeFile) {
    std::string many;
    for (int i = 0; i < 5000; ++i) {
        Put16(many, static_cast<uint16_t>(i * 7));
    }
    const std::string long16 = Riff(Format(1, 1, 8000, 16) + Chunk("data", many));
    // Here the format chunk starts only at byte 9020, behind the LIST body, so a short head can't
    // reach it.
    const std::string lateFormat =
        Riff(Chunk("LIST", std::string(9000, 'x')) + Format(1, 1, 8000, 16) + Chunk("data", many));
    // The data chunk still claims 10000 bytes but 9900 are left, which shows only when the claim
    // is held against the file's size.
    const std::string cut = long16.substr(0, long16.size() - 100);
    scenetest::TempAssets assets;
    assets.Write("audio/Long.wav", long16);
    assets.Write("audio/Late.wav", lateFormat);
    assets.Write("audio/Cut.wav", cut);
    engine::Assets::SetRoot(assets.root());
    for (const char* name : {"Long", "Late"}) {
        const auto clip = engine::AudioClip::FromFile(name, std::string("audio/") + name + ".wav");
        // 10000 bytes of 16-bit mono make 5000 frames, known before any samples are decoded.
        EXPECT_EQ(clip->samples(), 5000) << name;
        ASSERT_TRUE(clip->pcm()) << name;
        EXPECT_EQ(clip->pcm()->frames(), 5000) << name;
    }
    try {
        engine::AudioClip::FromFile("Cut", "audio/Cut.wav");
        ADD_FAILURE() << "a cut file made a clip";
    } catch (const AudioClipError& e) {
        EXPECT_NE(std::string(e.what()).find("runs past the end"), std::string::npos) << e.what();
    }
    engine::Assets::SetRoot({});
}

}  // namespace
