#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/pictures/AsyncPictureBase.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

// Shows a picture of the picture cache as a sprite (of the whole texture, pivot at the centre,
// 1 pixel per unit) in a sprite image (Image), and falls back to defaultImage when the picture
// cannot be had.
class AsyncSprite : public AsyncPictureBase {
public:
    void Awake() override;

    void SetImage(const std::string& categoryName, const std::string& fileName, int32_t version = 1,
                  const std::string& format = "png", AsyncImageCallback callback = {},
                  const std::string& customURL = "", bool ignoreFailedToDownload = false);
    void SetImageWithoutShowingIt(const std::string& categoryName, const std::string& fileName,
                                  int32_t version = 1, const std::string& format = "png",
                                  const std::string& customURL = "",
                                  bool ignoreFailedToDownload = false);
    // Clears the component and puts defaultImage (even when none) into the element.
    void Free() override;
    std::shared_ptr<engine::Texture2D> GetImage(const std::string& categoryName,
                                                const std::string& imageID, int32_t version,
                                                const std::string& format,
                                                const std::string& customURL = "",
                                                bool ignoreFailedToDownload = false);

    // The element: imageComponent, else the Image on the object (kept once found).
    engine::Image* ImageComponent();
    void SetImageComponent(engine::Image* element) { imageComponent = element; }
    // The element's current sprite.
    std::shared_ptr<engine::Sprite> Sprite();
    // The last texture put into the element (not kept alive by this).
    std::shared_ptr<engine::Texture2D> LastLoadedTexture() const {
        return lastLoadedTexture.lock();
    }

    static void Register();

    // Scene settings.
    std::shared_ptr<engine::Sprite> defaultImage;
    engine::Ref<engine::Image> imageComponent;
    bool IsDefaultImageInUse = false;

protected:
    void SetElementEnabled(bool enabled) override;
    engine::Routine MakeLoadRoutine(std::shared_ptr<CachedImage> entry,
                                    AsyncImageCallback callback) override;

private:
    static engine::Routine LoadSpriteRoutine(engine::Ref<AsyncSprite> self,
                                             std::shared_ptr<CachedImage> entry,
                                             AsyncImageCallback callback);
    void ShowDefault();

    std::weak_ptr<engine::Texture2D> lastLoadedTexture;
};
