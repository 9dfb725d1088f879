#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "engine/audio/WavFile.h"

namespace engine {

// A ring of fixed size between one producer thread and one consumer thread: neither side ever
// waits on the other, and nothing is allocated once it is made.
template <class T, std::size_t N>
class SpscRing {
public:
    bool Push(const T& item) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        const std::size_t next = (head + 1) % N;
        if (next == tail_.load(std::memory_order_acquire))
            return false;
        items_[head] = item;
        head_.store(next, std::memory_order_release);
        return true;
    }
    bool Pop(T& item) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire))
            return false;
        item = items_[tail];
        tail_.store((tail + 1) % N, std::memory_order_release);
        return true;
    }

private:
    std::array<T, N> items_{};
    std::atomic<std::size_t> head_{0};
    std::atomic<std::size_t> tail_{0};
};

// How a voice sounds now: gain (0..1 and above for boosts), pan (-1 left .. 1 right), playback
// rate as a pitch (1 = the clip's own speed) and whether it is held.
struct VoiceSettings {
    float gain = 1.0f;
    float pan = 0.0f;
    float pitch = 1.0f;
    bool paused = false;

    bool operator==(const VoiceSettings&) const = default;
};

// Mixes voices of decoded clips into interleaved stereo floats at the output's rate. The game's
// side (the main thread) starts, changes and stops voices; the mixing side (the audio device's
// thread, or the main thread for a test) calls Mix. The sides share only two rings: commands
// one way, the voices the mixing side has let go the other way, so that the samples of a voice
// are freed on the game's side and never while the mixing side may read them.
class VoiceMixer {
public:
    static constexpr std::size_t kMaxVoices = 64;
    static constexpr std::size_t kMaxHeld = 256;  // voices started and not yet given back

    explicit VoiceMixer(int32_t outputRate);

    // --- the game's side ---
    // False when the voice cannot be taken (no samples, or too many held).
    bool Start(uint64_t id, std::shared_ptr<const PcmData> pcm, const VoiceSettings& settings,
               bool loop, double offsetSeconds);
    void Change(uint64_t id, const VoiceSettings& settings);
    void Stop(uint64_t id);
    // Frees the samples of the voices the mixing side gave back and sends the commands that
    // did not fit the ring before; call once a frame.
    void Collect();
    std::size_t held() const { return held_.size(); }

    // --- the mixing side ---
    // Writes `frames` stereo frames (2 * frames floats) at `out`, clipped to -1..1.
    void Mix(float* out, std::size_t frames);
    // Frames mixed so far (readable from either side).
    int64_t framesMixed() const { return framesMixed_.load(std::memory_order_acquire); }
    int32_t outputRate() const { return outputRate_; }

private:
    enum class Kind : uint8_t { Start, Change, Stop };
    struct Command {
        Kind kind = Kind::Stop;
        uint64_t id = 0;
        const PcmData* pcm = nullptr;
        VoiceSettings settings;
        bool loop = false;
        double position = 0.0;
    };
    struct Voice {
        uint64_t id = 0;
        const PcmData* pcm = nullptr;
        VoiceSettings settings;
        bool loop = false;
        double position = 0.0;  // in the clip's frames
    };

    void Send(const Command& command);
    void Apply(const Command& command);
    void Release(Voice& voice);

    const int32_t outputRate_;
    SpscRing<Command, 1024> commands_;
    SpscRing<uint64_t, 1024> released_;
    std::deque<Command> waiting_;  // commands the ring had no room for, in order
    std::map<uint64_t, std::shared_ptr<const PcmData>> held_;
    std::array<Voice, kMaxVoices> voices_{};
    std::atomic<int64_t> framesMixed_{0};
};

}  // namespace engine
