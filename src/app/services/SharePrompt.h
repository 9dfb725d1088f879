#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

// The pop-up that asks what to share with a screen capture. The share pop-up installs itself
// here; without it nothing is asked and nothing is shared.
class SharePrompt {
public:
    // Called with the text the player leaves in the pop-up, once they confirm the share.
    using Confirmed = std::function<void(const std::string& text)>;
    using Show = std::function<void(
        const std::string& title, const std::string& message, const std::string& text,
        std::shared_ptr<engine::Texture2D> capture, Confirmed confirmed)>;

    static void Install(Show show);
    // The pop-up of that title and message, the text to share filled in, over the capture.
    static void Ask(const std::string& title, const std::string& message, const std::string& text,
                    std::shared_ptr<engine::Texture2D> capture, Confirmed confirmed);
};
