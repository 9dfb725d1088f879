/*
 * Puts a cached picture into the RawImage on the same object. Both setters go through the base's
 * Request, which takes a cache entry and starts the routine made by MakeLoadRoutine. That routine
 * polls the entry once per frame, assigns the texture, and a frame later enables the element and
 * calls back. Free drops the entry, which makes a routine still running for it give up at its next
 * check.
 */
#include "app/pictures/AsyncImage.h"

#include "app/pictures/CachedImage.h"
#include "app/pictures/CategoryImage.h"
#include "app/pictures/ImageManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RawImage.h"

// An element that already has a texture is shown as it is, without the loading background. With no
// texture, or no element at all, the background is shown.
void AsyncImage::Awake() {
    engine::RawImage* element = Element();
    const bool hasPicture = element != nullptr && element->texture != nullptr;
    if (element != nullptr) {
        element->SetEnabled(hasPicture);
    }
    if (!hasPicture) {
        ShowLoadingBackground(true);
    }
}

engine::RawImage* AsyncImage::Element() const {
    return gameObject() != nullptr ? gameObject()->GetComponent<engine::RawImage>() : nullptr;
}

void AsyncImage::SetElementEnabled(bool enabled) {
    if (engine::RawImage* element = Element()) {
        element->SetEnabled(enabled);
    }
}

void AsyncImage::SetImage(const std::string& categoryName_, const std::string& fileName_,
                          int32_t version, const std::string& format, AsyncImageCallback callback,
                          const std::string& customURL) {
    Request(categoryName_, fileName_, version, format, std::move(callback), customURL, false, true);
}

void AsyncImage::SetImageWithoutShowingIt(const std::string& categoryName_,
                                          const std::string& fileName_, int32_t version,
                                          const std::string& format) {
    // The last argument lands in showImageWhenLoaded, which the routine reads at its end: the
    // texture is assigned, but the element stays disabled.
    Request(categoryName_, fileName_, version, format, {}, "", false, false);
}

void AsyncImage::Free() {
    Clear();
}

// Null without a picture cache. The imageID is passed on as it stands; no extension is appended,
// as Request would do.
std::shared_ptr<engine::Texture2D> AsyncImage::GetImage(const std::string& categoryName_,
                                                        const std::string& imageID, int32_t version,
                                                        const std::string& format) {
    return TakeFromCache(categoryName_, imageID, version, format, "", false);
}

engine::Routine AsyncImage::MakeLoadRoutine(std::shared_ptr<CachedImage> entry,
                                            AsyncImageCallback callback) {
    // A Ref rather than this, because the routine runs on the ImageManager and may outlive the
    // component.
    return LoadImageRoutine(engine::Ref<AsyncImage>(this), std::move(entry), std::move(callback));
}

engine::Routine AsyncImage::LoadImageRoutine(engine::Ref<AsyncImage> self,
                                             std::shared_ptr<CachedImage> entry,
                                             AsyncImageCallback callback) {
    if (!self || !self->fileName) {
        co_return;
    }
    // Polled before the first wait, so an entry that is already loaded costs no frame here.
    for (LoadStep step = Poll(self.get(), entry); step != LoadStep::Finished;
         step = Poll(self.get(), entry)) {
        if (step == LoadStep::Abandoned) {
            co_return;
        }
        co_await engine::NextFrame();
    }
    // Loading ended without a picture: the element goes off, the background stays visible and the
    // callback is not called.
    if (!entry->IsLoaded()) {
        self->Free();
        self->RoutineEnded();
        co_return;
    }
    std::shared_ptr<engine::Texture2D> texture = entry->GetImage();
    if (engine::RawImage* element = self->Element()) {
        element->texture = texture;
    }
    co_await engine::NextFrame();
    // The component may have been destroyed or given another picture during that frame; without
    // this check the element would be enabled for a picture it no longer holds.
    if (!self || !self->Holds(entry)) {
        co_return;
    }
    self->SetElementEnabled(self->showImageWhenLoaded);
    self->ShowLoadingBackground(false);
    self->RoutineEnded();
    const engine::RawImage* element = self->Element();
    // The callback comes last because it may request another picture or destroy the component;
    // nothing after it touches self.
    if (callback && element != nullptr && element->texture) {
        callback(element->texture->width(), element->texture->height());
    }
}

void AsyncImage::Register() {
    engine::ComponentRegistry::Register<AsyncImage>("AsyncImage")
        .Member("loadingBackground", &AsyncImage::loadingBackground)
        .Member("showImageWhenLoaded", &AsyncImage::showImageWhenLoaded);
}
