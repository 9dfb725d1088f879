#include "app/services/SharePrompt.h"

#include <utility>

namespace {

// Wiring of the code, kept across resets of the statics.
SharePrompt::Show& TheShow() {
    static SharePrompt::Show show;
    return show;
}

}  // namespace

void SharePrompt::Install(Show show) {
    TheShow() = std::move(show);
}

void SharePrompt::Ask(const std::string& title, const std::string& message, const std::string& text,
                      std::shared_ptr<engine::Texture2D> capture, Confirmed confirmed) {
    if (const Show& show = TheShow()) {
        show(title, message, text, std::move(capture), std::move(confirmed));
    }
}
