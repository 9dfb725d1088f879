#include "ui/gamepopups/ShareSheet.h"

#include "core/Log.h"
#include "core/Statics.h"

namespace {

class NoShareSheet final : public ShareSheet {
public:
    bool IsAvailable() const override { return false; }
    bool Share(const std::string&, const std::shared_ptr<engine::Texture2D>&) override {
        core::Log::Info("ui", "sharing is not available on this platform");
        return false;
    }
};

std::shared_ptr<ShareSheet>& Slot() {
    static std::shared_ptr<ShareSheet> current;
    // The initialiser of a local static runs once, so repeated calls to Slot do not register the
    // reset again.
    static const bool registered = [] {
        core::Statics::Register("ShareSheet::current", [] { current.reset(); });
        return true;
    }();
    (void)registered;
    return current;
}

}  // namespace

// The reference does not own the sheet, so fetch it anew after SetCurrent.
ShareSheet& ShareSheet::Current() {
    static NoShareSheet standIn;
    const auto& current = Slot();
    return current ? *current : standIn;
}

void ShareSheet::SetCurrent(std::shared_ptr<ShareSheet> sheet) {
    Slot() = std::move(sheet);
}
