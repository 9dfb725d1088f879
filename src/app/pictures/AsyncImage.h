#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/pictures/AsyncPictureBase.h"
#include "engine/render/Texture2D.h"

namespace engine {
class RawImage;
}

// Shows a picture of the picture cache in the texture image (RawImage) on the same object. A
// picture that cannot be had clears the component and leaves the loading background visible.
// Every call of the game passes version 1 and "png" or "jpg"; the server's list decides the
// real version.
class AsyncImage : public AsyncPictureBase {
public:
    void Awake() override;

    // Shows that picture once loaded. A file name with exactly one dot keeps it and takes its
    // format from it; otherwise "." + format is appended. An empty category or file name
    // clears the component.
    void SetImage(const std::string& categoryName, const std::string& fileName, int32_t version = 1,
                  const std::string& format = "png", AsyncImageCallback callback = {},
                  const std::string& customURL = "");
    // Loads it into the element but leaves the element disabled.
    void SetImageWithoutShowingIt(const std::string& categoryName, const std::string& fileName,
                                  int32_t version = 1, const std::string& format = "png");
    void Free() override;
    // A request and its texture straight from the cache; the reference taken stays taken.
    std::shared_ptr<engine::Texture2D> GetImage(const std::string& categoryName,
                                                const std::string& imageID, int32_t version,
                                                const std::string& format);

    // The element, looked up on the object.
    engine::RawImage* Element() const;

    static void Register();

protected:
    void SetElementEnabled(bool enabled) override;
    engine::Routine MakeLoadRoutine(std::shared_ptr<CachedImage> entry,
                                    AsyncImageCallback callback) override;

private:
    static engine::Routine LoadImageRoutine(engine::Ref<AsyncImage> self,
                                            std::shared_ptr<CachedImage> entry,
                                            AsyncImageCallback callback);
};
