/*
 * Runs the request cycle for picture components: Request gives back the picture held, settles the
 * file name, takes an entry from the ImageManager's category and starts the derived class's load
 * routine on that manager. The members cachedImage, fileName and categoryName describe the current
 * request. A routine carries its own entry and asks Poll whether the component still holds it, so
 * a newer request or a Clear ends the older load.
 */
#include "app/pictures/AsyncPictureBase.h"

#include <algorithm>

#include "app/pictures/CachedImage.h"
#include "app/pictures/CategoryImage.h"
#include "app/pictures/ImageManager.h"
#include "core/Log.h"
#include "engine/scene/AskedNames.h"

// The flag is set before Free, so that Clear does not call SetEnabled on a component that is being
// destroyed.
void AsyncPictureBase::OnDestroy() {
    destroyed_ = true;
    Free();
}

// Stopped through the ImageManager, since Request starts the routine there and not on this
// component. Without a manager only the handle is dropped.
void AsyncPictureBase::StopLoadRoutine() {
    if (routineLoadImage.isRunning()) {
        if (const engine::Ref<ImageManager> cache = ImageManager::GetInstance()) {
            cache->StopCoroutine(routineLoadImage);
        }
    }
    routineLoadImage = engine::Coroutine();
}

void AsyncPictureBase::Request(const std::string& category, const std::string& file,
                               int32_t version, std::string format, AsyncImageCallback callback,
                               const std::string& customURL, bool ignoreFailedToDownload,
                               bool show) {
    if (category.empty() || file.empty()) {
        Free();
        return;
    }
    // The same picture as held (as passed: the held name carries its extension and its version
    // may have been raised to the server's).
    if (cachedImage && cachedImage->GetCategoryName() == category &&
        cachedImage->GetFilename() == file && cachedImage->GetVersion() == version) {
        // Only the element's visibility changes here: no load starts, and the callback passed in
        // is not called.
        SetElementEnabled(show);
        return;
    }
    StopLoadRoutine();
    // Always given back, also before any picture was shown: a reference kept here would never
    // be freed.
    Free();
    showImageWhenLoaded = show;
    std::string name = file;
    // With format "png", "hero.jpg" keeps its name and the format becomes "jpg", while "hero"
    // becomes "hero.png". Two dots do not count as an extension: "a.b.c" becomes "a.b.c.png".
    if (std::count(name.begin(), name.end(), '.') == 1) {
        format = name.substr(name.find('.') + 1);
    } else {
        name += "." + format;
    }
    fileName = name;
    categoryName = category;
    if (customURL.empty()) {
        engine::AskedNames::Note(engine::AskedNames::Kind::Picture, category + "/" + name);
    }
    SetElementEnabled(false);
    ShowLoadingBackground(true);
    // Needed because Clear disables the component when it drops an earlier picture.
    SetEnabled(true);

    const engine::Ref<ImageManager> cache = ImageManager::GetInstance();
    if (!cache) {
        core::Log::Warning("pictures", "no picture cache to show " + category + "/" + name);
        // The file name is already set, so Clear runs in full and disables the component; the
        // loading background stays visible.
        Free();
        return;
    }
    cachedImage = cache->GetCategory(category)->GetCachedImage(name, version, format, customURL,
                                                               ignoreFailedToDownload);
    // The entry is stored in cachedImage before the routine starts, as Poll abandons a routine
    // whose entry the component does not hold.
    routineLoadImage = cache->StartCoroutine(MakeLoadRoutine(cachedImage, std::move(callback)));
}

// Returns false and changes nothing when no request is held, so repeated calls give an entry back
// just once.
bool AsyncPictureBase::Clear() {
    if (!fileName) {
        return false;
    }
    SetElementEnabled(false);
    // Moved to a local and the members reset before the entry is freed: code reached from that
    // Free finds the component already empty, and the local keeps the entry alive until it
    // returns.
    const std::shared_ptr<CachedImage> held = std::move(cachedImage);
    cachedImage.reset();
    fileName.reset();
    if (held) {
        held->Free();
    }
    if (!destroyed_) {
        SetEnabled(false);
    }
    return true;
}

void AsyncPictureBase::ShowLoadingBackground(bool shown) {
    if (engine::GameObject* background = loadingBackground.get()) {
        background->SetActive(shown);
    }
}

// Holding is checked before loading, so a finished entry still counts as abandoned once it is no
// longer held. Finished covers failure too; the caller must ask IsLoaded.
AsyncPictureBase::LoadStep AsyncPictureBase::Poll(const AsyncPictureBase* self,
                                                  const std::shared_ptr<CachedImage>& entry) {
    if (self == nullptr || !self->Holds(entry)) {
        return LoadStep::Abandoned;  // destroyed, cleared or given another picture meanwhile
    }
    return entry->IsLoading() ? LoadStep::Waiting : LoadStep::Finished;
}

// The entry is not stored in cachedImage, so Clear will not give it back. Its texture is asked for
// at once, without waiting for a load.
std::shared_ptr<engine::Texture2D> AsyncPictureBase::TakeFromCache(
    const std::string& categoryName, const std::string& imageID, int32_t version,
    const std::string& format, const std::string& customURL, bool ignoreFailedToDownload) {
    const engine::Ref<ImageManager> cache = ImageManager::GetInstance();
    if (!cache) {
        return nullptr;
    }
    return cache->GetCategory(categoryName)
        ->GetCachedImage(imageID, version, format, customURL, ignoreFailedToDownload)
        ->GetImage();
}
