/*
 * Registers the picture components and connects the toolkit's picture requests to them. A request
 * made through PopupPictures reaches the adapter below, which hands it to an AsyncImage on the
 * same object as the raw image.
 */
#include "app/pictures/PictureComponents.h"

#include <memory>

#include "app/pictures/AsyncImage.h"
#include "app/pictures/AsyncSprite.h"
#include "app/pictures/ImageManager.h"
#include "app/pictures/PopupPictures.h"
#include "engine/GameObject.h"
#include "engine/ui/RawImage.h"

namespace {

// The toolkit's pictures, shown by an AsyncImage on the raw image's object.
class AsyncImagePictures final : public PopupPictures {
public:
    void SetImage(engine::RawImage& image, const std::string& categoryName,
                  const std::string& fileName, int32_t version,
                  const std::string& format) override {
        engine::GameObject* object = image.gameObject();
        if (object == nullptr) {
            return;
        }
        AsyncImage* async = object->GetComponent<AsyncImage>();
        // An existing component is reused, so repeated calls for one image do not pile up
        // components on its object.
        if (async == nullptr) {
            async = object->AddComponent<AsyncImage>();
        }
        async->SetImage(categoryName, fileName, version, format);
    }
};

}  // namespace

void RegisterPictureComponents() {
    ImageManager::Register();
    AsyncImage::Register();
    AsyncSprite::Register();
    // Calling again merely installs another adapter, which holds no state of its own.
    PopupPictures::SetCurrent(std::make_shared<AsyncImagePictures>());
}
