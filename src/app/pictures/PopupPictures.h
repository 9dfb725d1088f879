#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class RawImage;
}

// Shows pictures of the picture cache in raw images ("entity_hero/face_v2" faces, "ability/icon"
// icons). The cache comes later; until a loader is set here, the image is left empty.
class PopupPictures {
public:
    virtual ~PopupPictures() = default;
    // The picture `fileName` (a dot and the format are appended when it has no extension) of the
    // category, at that version.
    virtual void SetImage(engine::RawImage& image, const std::string& categoryName,
                          const std::string& fileName, int32_t version,
                          const std::string& format) = 0;

    // Checks the file name (it comes from server data) before handing it on: a name that is not
    // a plain file name is logged and the image is left empty. A null image is ignored.
    static void Show(engine::RawImage* image, const std::string& categoryName,
                     const std::string& fileName, int32_t version = 1,
                     const std::string& format = "png");

    static PopupPictures& Current();
    // Null goes back to the stand-in.
    static void SetCurrent(std::shared_ptr<PopupPictures> pictures);
};
