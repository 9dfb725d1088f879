/*
 * Holds the current PopupSounds in one function-local slot that SetCurrent replaces and Current
 * reads, with a logging object standing in while the slot is empty.
 */
#include "app/pools/PopupSounds.h"

#include "core/Log.h"
#include "core/Statics.h"

namespace {

class LoggedSounds final : public PopupSounds {
public:
    void Play(const std::string& audioSourceName) override {
        core::Log::Info("ui", "sound '" + audioSourceName + "' (no sound manager)");
    }
};

std::shared_ptr<PopupSounds>& Slot() {
    static std::shared_ptr<PopupSounds> current;
    // The static initialiser runs once, so repeated Slot calls register the reset hook a single
    // time.
    static const bool registered = [] {
        core::Statics::Register("PopupSounds::current", [] { current.reset(); });
        return true;
    }();
    (void)registered;
    return current;
}

}  // namespace

PopupSounds& PopupSounds::Current() {
    static LoggedSounds standIn;
    const auto& current = Slot();
    return current ? *current : standIn;
}

void PopupSounds::SetCurrent(std::shared_ptr<PopupSounds> sounds) {
    Slot() = std::move(sounds);
}
