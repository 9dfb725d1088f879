/*
 * Puts a cached picture into an engine Image as a sprite, with a default sprite to fall back on.
 * Both setters go through the base class's Request, and MakeLoadRoutine supplies the routine that
 * waits for the cache entry, builds the sprite, enables the element and reports the size. Callers
 * may set another picture or destroy the component while that routine waits, so it checks after
 * each wait that it still holds its entry.
 */
#include "app/pictures/AsyncSprite.h"

#include "app/pictures/CachedImage.h"
#include "app/pictures/CategoryImage.h"
#include "app/pictures/ImageManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

// A missing element counts as having no sprite, so the loading background is shown in that case
// too.
void AsyncSprite::Awake() {
    engine::Image* element = ImageComponent();
    const bool hasSprite = element != nullptr && element->sprite != nullptr;
    if (element != nullptr) {
        element->SetEnabled(hasSprite);
    }
    if (!hasSprite) {
        ShowLoadingBackground(true);
    }
}

// A failed lookup is not remembered: the next call searches the object again. Callers must be
// ready for null.
engine::Image* AsyncSprite::ImageComponent() {
    if (!imageComponent && gameObject() != nullptr) {
        imageComponent = gameObject()->GetComponent<engine::Image>();
    }
    return imageComponent.get();
}

std::shared_ptr<engine::Sprite> AsyncSprite::Sprite() {
    engine::Image* element = ImageComponent();
    return element != nullptr ? element->sprite : nullptr;
}

void AsyncSprite::SetElementEnabled(bool enabled) {
    if (engine::Image* element = ImageComponent()) {
        element->SetEnabled(enabled);
    }
}

void AsyncSprite::SetImage(const std::string& categoryName_, const std::string& fileName_,
                           int32_t version, const std::string& format, AsyncImageCallback callback,
                           const std::string& customURL, bool ignoreFailedToDownload) {
    Request(categoryName_, fileName_, version, format, std::move(callback), customURL,
            ignoreFailedToDownload, true);
}

void AsyncSprite::SetImageWithoutShowingIt(const std::string& categoryName_,
                                           const std::string& fileName_, int32_t version,
                                           const std::string& format, const std::string& customURL,
                                           bool ignoreFailedToDownload) {
    Request(categoryName_, fileName_, version, format, {}, customURL, ignoreFailedToDownload,
            false);
}

// When Clear reports nothing to clear, the element keeps its sprite, so a sprite placed there by
// other means survives a Free on an empty component.
void AsyncSprite::Free() {
    if (!Clear()) {
        return;
    }
    if (engine::Image* element = ImageComponent()) {
        element->sprite = defaultImage;
    }
}

std::shared_ptr<engine::Texture2D> AsyncSprite::GetImage(const std::string& categoryName_,
                                                         const std::string& imageID,
                                                         int32_t version, const std::string& format,
                                                         const std::string& customURL,
                                                         bool ignoreFailedToDownload) {
    return TakeFromCache(categoryName_, imageID, version, format, customURL,
                         ignoreFailedToDownload);
}

// Without a defaultImage or an element this changes nothing, not even IsDefaultImageInUse.
// Otherwise the element is enabled whatever showImageWhenLoaded says.
void AsyncSprite::ShowDefault() {
    engine::Image* element = ImageComponent();
    if (defaultImage && element != nullptr) {
        element->sprite = defaultImage;
        element->SetEnabled(true);
        IsDefaultImageInUse = true;
    }
}

engine::Routine AsyncSprite::MakeLoadRoutine(std::shared_ptr<CachedImage> entry,
                                             AsyncImageCallback callback) {
    return LoadSpriteRoutine(engine::Ref<AsyncSprite>(this), std::move(entry), std::move(callback));
}

// Static and holding a Ref because the component can be destroyed between two frames; self must be
// tested again after each co_await before it is used. The shared entry stays valid meanwhile, even
// if the component has given its reference back.
engine::Routine AsyncSprite::LoadSpriteRoutine(engine::Ref<AsyncSprite> self,
                                               std::shared_ptr<CachedImage> entry,
                                               AsyncImageCallback callback) {
    if (!self || !self->fileName) {
        co_return;
    }
    for (LoadStep step = Poll(self.get(), entry); step != LoadStep::Finished;
         step = Poll(self.get(), entry)) {
        if (step == LoadStep::Abandoned) {
            co_return;
        }
        co_await engine::NextFrame();
    }
    // Finished without bytes or texture means that the load failed. Free runs first, giving the
    // reference back and clearing the component, then ShowDefault enables the element if there is
    // a default. The callback is not called on this path.
    if (!entry->IsLoaded()) {
        self->Free();
        self->ShowDefault();
        self->RoutineEnded();
        co_return;
    }
    // The first GetImage decodes the bytes and may still return null when they do not decode.
    // Decoding, making the sprite and showing it fall in three different frames.
    const std::shared_ptr<engine::Texture2D> texture = entry->GetImage();
    co_await engine::NextFrame();
    if (!self || !self->Holds(entry)) {
        co_return;
    }
    self->lastLoadedTexture = texture;
    if (engine::Image* element = self->ImageComponent()) {
        // A 100 by 50 texture gives the rectangle (0, 0, 100, 50) with its pivot at (50, 25).
        element->sprite = texture ? engine::Sprite::Create(
                                        texture,
                                        core::Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                                                   static_cast<float>(texture->height())),
                                        {0.5f, 0.5f}, 1.0f)
                                  : nullptr;
    }
    co_await engine::NextFrame();
    if (!self || !self->Holds(entry)) {
        co_return;
    }
    // Comes before ShowDefault, which may enable the element again: a default shown for an
    // undecodable picture overrides showImageWhenLoaded being false.
    self->SetElementEnabled(self->showImageWhenLoaded);
    if (!texture) {
        self->ShowDefault();
    } else {
        self->IsDefaultImageInUse = false;
    }
    self->ShowLoadingBackground(false);
    // Must precede the callback. A callback that sets another picture starts a new routine, and
    // clearing the handle afterwards would lose it.
    self->RoutineEnded();
    const std::shared_ptr<engine::Sprite> shown = self->Sprite();
    // The size is taken from the sprite now in the element, so when a 64 by 64 default replaced an
    // undecodable picture, the callback gets 64 and 64.
    if (callback && shown && shown->texture()) {
        callback(shown->texture()->width(), shown->texture()->height());
    }
}

void AsyncSprite::Register() {
    engine::ComponentRegistry::Register<AsyncSprite>("AsyncSprite")
        .Member("loadingBackground", &AsyncSprite::loadingBackground)
        .Member("showImageWhenLoaded", &AsyncSprite::showImageWhenLoaded)
        .Member("defaultImage", &AsyncSprite::defaultImage)
        .Member("imageComponent", &AsyncSprite::imageComponent);
}
