#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"

namespace platform {

// Video playback: a resolver that turns a video id of a public hosting service into a
// playable address, and the device's full-screen player. Linux has neither: the stand-in
// resolves nothing and plays nothing.
class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    virtual bool IsAvailable() const = 0;
    // Whether the resolver draws its busy background while it works.
    virtual void SetBackgroundDrawing(bool on) = 0;
    // The playable address; empty when the id cannot be resolved.
    virtual std::string Resolve(const std::string& videoId, int32_t quality) = 0;
    // False when nothing was played.
    virtual bool PlayFullScreen(const std::string& url, const core::Color& background,
                                bool fullControls) = 0;

    static VideoPlayer& Current();
    // Null puts the unavailable stand-in back (as the statics reset does).
    static void SetCurrent(std::unique_ptr<VideoPlayer> player);
};

class UnavailableVideoPlayer final : public VideoPlayer {
public:
    bool IsAvailable() const override { return false; }
    void SetBackgroundDrawing(bool) override {}
    std::string Resolve(const std::string& videoId, int32_t quality) override;
    bool PlayFullScreen(const std::string& url, const core::Color& background,
                        bool fullControls) override;
};

// A test double: resolves the ids it was given, records what it was asked.
class ScriptedVideoPlayer final : public VideoPlayer {
public:
    static ScriptedVideoPlayer& Install();

    bool IsAvailable() const override { return true; }
    void SetBackgroundDrawing(bool on) override { backgroundDrawing.push_back(on); }
    std::string Resolve(const std::string& videoId, int32_t quality) override;
    bool PlayFullScreen(const std::string& url, const core::Color& background,
                        bool fullControls) override;

    std::map<std::string, std::string> addresses;  // video id -> playable address
    std::vector<std::string> resolved;             // ids asked for, in order
    std::vector<std::string> played;               // addresses played, in order
    std::vector<bool> backgroundDrawing;           // each switch, in order
};

}  // namespace platform
