#include "app/pictures/PopupPictures.h"

#include "app/pictures/AssetName.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "engine/ui/RawImage.h"

namespace {

class NoPictures final : public PopupPictures {
public:
    void SetImage(engine::RawImage& image, const std::string&, const std::string&, int32_t,
                  const std::string&) override {
        image.texture.reset();
    }
};

// Function-local statics create the slot on first use and register its reset once, however often
// Slot is called.
std::shared_ptr<PopupPictures>& Slot() {
    static std::shared_ptr<PopupPictures> current;
    static const bool registered = [] {
        core::Statics::Register("PopupPictures::current", [] { current.reset(); });
        return true;
    }();
    (void)registered;
    return current;
}

}  // namespace

void PopupPictures::Show(engine::RawImage* image, const std::string& categoryName,
                         const std::string& fileName, int32_t version, const std::string& format) {
    if (image == nullptr) {
        return;
    }
    // Tested before the name check, so an empty name clears the image without a log line.
    if (fileName.empty() || categoryName.empty()) {
        image->texture.reset();  // nothing to show
        return;
    }
    if (!IsSafeAssetName(fileName)) {
        core::Log::Warning("ui", "picture name '" + fileName + "' of " + categoryName +
                                     " refused: not a plain file name");
        image->texture.reset();
        return;
    }
    Current().SetImage(*image, categoryName, fileName, version, format);
}

// The reference is good only while the slot keeps its loader, so fetch it again after SetCurrent
// or a statics reset.
PopupPictures& PopupPictures::Current() {
    static NoPictures standIn;
    const auto& current = Slot();
    return current ? *current : standIn;
}

void PopupPictures::SetCurrent(std::shared_ptr<PopupPictures> pictures) {
    Slot() = std::move(pictures);
}
