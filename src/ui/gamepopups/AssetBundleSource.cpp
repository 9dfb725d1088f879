#include "ui/gamepopups/AssetBundleSource.h"

#include "core/Statics.h"

namespace {

class NoBundles final : public AssetBundleSource {
public:
    std::string PlatformFolder() const override { return "windows"; }
    std::string FileExtension() const override { return ".bundle"; }
    std::shared_ptr<AssetBundleRequest> Load(const std::string& url, int32_t version) override {
        auto request = std::make_shared<AssetBundleRequest>();
        // Done from the start, so a caller polling isDone has nothing to wait for and goes
        // straight to the error.
        request->isDone = true;
        request->error = "content bundles are not available on this platform (" + url + ", v" +
                         std::to_string(version) + ")";
        return request;
    }
};

std::shared_ptr<AssetBundleSource>& Slot() {
    static std::shared_ptr<AssetBundleSource> current;
    static const bool registered = [] {
        core::Statics::Register("AssetBundleSource::current", [] { current.reset(); });
        return true;
    }();
    (void)registered;
    return current;
}

}  // namespace

// The reference stays good only as long as something owns the source, so fetch it again after
// SetCurrent or a statics reset.
AssetBundleSource& AssetBundleSource::Current() {
    static NoBundles standIn;
    const auto& current = Slot();
    return current ? *current : standIn;
}

void AssetBundleSource::SetCurrent(std::shared_ptr<AssetBundleSource> source) {
    Slot() = std::move(source);
}
