#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

class CachedImage;
class ImageManager;

// The pictures of one category ("entity/icon"): the entry currently named by each file name,
// the local folder <pictures>/<category> and the network folder <picture root>/<category>.
// A category whose name would leave the cache folder is kept but refused: every request in it
// fails at once. A category without a local folder (the disk refused it) still downloads its
// pictures, without storing them. Main thread only.
class CategoryImage : public std::enable_shared_from_this<CategoryImage> {
public:
    // localFolder empty: nothing read from or stored on the device.
    CategoryImage(std::string categoryName, std::filesystem::path localFolder,
                  engine::Ref<ImageManager> owner, bool refused = false);

    // The counted request: the entry of that file when its version is at least the one asked
    // (one more reference), else a new entry that replaces it here (the old one stays valid
    // for its holders) and starts loading. Never null.
    std::shared_ptr<CachedImage> GetCachedImage(const std::string& fileName, int32_t version,
                                                const std::string& format,
                                                const std::string& customURL = "",
                                                bool ignoreFailedToDownload = false);
    // Free of the entry under that file name, when there is one.
    void FreeCachedImage(const std::string& ID);
    void FreeCachedImage(const std::shared_ptr<CachedImage>& cachedImageToFree);
    void RemoveCachedImage(const std::string& id);
    // Deletes from the local folder every file whose name is not listed (every file without a
    // list); subfolders and the versions table are left alone.
    void CleanCache(const std::vector<std::string>* whiteList);

    std::string GetLocalURL() const { return localFolder.string(); }
    // The picture root + "/" + the category (percent-encoded); "" without a root.
    std::string GetNetworkURL() const;
    const std::string& GetCategoryName() const { return categoryName; }
    bool IsRefused() const { return refused; }

    // The entry named by that file name now, or null.
    std::shared_ptr<CachedImage> Find(const std::string& fileName) const;
    size_t Count() const { return images.size(); }

private:
    friend class CachedImage;

    std::string categoryName;
    std::filesystem::path localFolder;
    engine::Ref<ImageManager> owner;
    bool refused = false;
    std::map<std::string, std::shared_ptr<CachedImage>> images;
};
