#pragma once

#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

// The device's share sheet (a text and a picture to other apps). There is none on this
// platform: the stand-in says so and shares nothing.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual bool IsAvailable() const = 0;
    // False when nothing was handed to the device.
    virtual bool Share(const std::string& text,
                       const std::shared_ptr<engine::Texture2D>& image) = 0;

    static ShareSheet& Current();
    // Null goes back to the stand-in.
    static void SetCurrent(std::shared_ptr<ShareSheet> sheet);
};
