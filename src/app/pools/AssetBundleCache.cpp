/*
 * Supplies the fallback behind Current: a cache whose fetches are already finished and failed when
 * they are returned. Code that waits on isDone and then reads error therefore takes its normal
 * failure path without a special case.
 */
#include "app/pools/AssetBundleCache.h"

#include <utility>

#include "core/Statics.h"

namespace {

class FailedRequest final : public AssetBundleFetch {
public:
    bool isDone() const override { return true; }
    std::string error() const override { return AssetBundleCache::kNotAvailable; }
    std::shared_ptr<CachedAssetBundle> bundle() const override { return nullptr; }
    void Dispose() override {}
};

// Each call gives a new request object, so callers share nothing and may dispose of theirs freely.
class UnavailableCache final : public AssetBundleCache {
public:
    std::shared_ptr<AssetBundleFetch> GetAssetBundle(const std::string&, int32_t) override {
        return std::make_shared<FailedRequest>();
    }
};

std::shared_ptr<AssetBundleCache>& Slot() {
    static std::shared_ptr<AssetBundleCache> current;
    static const bool registered = [] {
        core::Statics::Register("AssetBundleCache::current", [] { current.reset(); });
        return true;
    }();
    (void)registered;
    return current;
}

}  // namespace

// The fallback is a static outside the slot, so it outlives any installed cache and the result
// always refers to a real object.
AssetBundleCache& AssetBundleCache::Current() {
    static UnavailableCache unavailable;
    const auto& current = Slot();
    return current ? *current : unavailable;
}

void AssetBundleCache::SetCurrent(std::shared_ptr<AssetBundleCache> cache) {
    Slot() = std::move(cache);
}
