#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Callback.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class CachedImage;

namespace engine {
class Texture2D;
}

// What AsyncImage and AsyncSprite share: told a category and a file name, the component takes
// the picture from the picture cache, shows its loading background while it loads, puts the
// picture into its UI element when it is ready, and gives its cache reference back when another
// picture is set, when it is cleared and when its object is destroyed.
//
// States: empty (no file name, component disabled), loading (element disabled, loading
// background shown, load routine running), showing (element enabled after
// showImageWhenLoaded, background hidden). The load routine is hosted by the cache's object, so
// it keeps running while this object is inactive; it ends at its next step once the component
// is destroyed or no longer holds the entry it was started for.
class AsyncPictureBase : public engine::Behaviour {
public:
    // Called with the width and height of the picture shown.
    using AsyncImageCallback = core::Callback<int32_t, int32_t>;

    void OnDestroy() override;

    // Clears the component; the cache reference is given back.
    virtual void Free() = 0;

    // The file name (with its extension) of the current picture; none when empty.
    const std::optional<std::string>& GetFileName() const { return fileName; }
    const std::string& GetCategoryName() const { return categoryName; }
    // The counted cache reference held, or null.
    const std::shared_ptr<CachedImage>& GetCachedImageEntry() const { return cachedImage; }
    bool IsLoadRunning() const { return routineLoadImage.isRunning(); }

    // Scene settings.
    engine::Ref<engine::GameObject> loadingBackground;
    bool showImageWhenLoaded = true;

protected:
    virtual void SetElementEnabled(bool enabled) = 0;
    // The load routine for the entry just requested (a static routine holding a Ref).
    virtual engine::Routine MakeLoadRoutine(std::shared_ptr<CachedImage> entry,
                                            AsyncImageCallback callback) = 0;

    // The shared steps of SetImage and SetImageWithoutShowingIt.
    void Request(const std::string& categoryName, const std::string& fileName, int32_t version,
                 std::string format, AsyncImageCallback callback, const std::string& customURL,
                 bool ignoreFailedToDownload, bool show);
    // The shared part of Free; false when there was nothing to clear.
    bool Clear();
    void ShowLoadingBackground(bool shown);
    // Whether the component still holds the entry a routine was started for.
    bool Holds(const std::shared_ptr<CachedImage>& entry) const {
        return entry != nullptr && cachedImage == entry;
    }
    void RoutineEnded() { routineLoadImage = engine::Coroutine(); }

    // Where a load routine stands with its entry: the component went away or moved on (end the
    // routine), the entry still loads (wait a frame), or it has finished loading.
    enum class LoadStep { Abandoned, Waiting, Finished };
    static LoadStep Poll(const AsyncPictureBase* self, const std::shared_ptr<CachedImage>& entry);

    // A request straight to the cache and the texture it holds; the reference taken stays taken.
    // Null without a cache.
    static std::shared_ptr<engine::Texture2D> TakeFromCache(
        const std::string& categoryName, const std::string& imageID, int32_t version,
        const std::string& format, const std::string& customURL, bool ignoreFailedToDownload);

    std::optional<std::string> fileName;
    std::string categoryName;
    std::shared_ptr<CachedImage> cachedImage;
    engine::Coroutine routineLoadImage;

private:
    void StopLoadRoutine();
    bool destroyed_ = false;
};
