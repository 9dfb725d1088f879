/*
 * Hands out the picture entries of one category and keeps in images the entry that each file name
 * stands for now. A request either shares that entry or builds a new one, puts it in the map and
 * starts its load as a coroutine on the ImageManager. Freeing is left to the entry itself, while
 * RemoveCachedImage only drops a name from the map. CleanCache works on the files of the local
 * folder and does not touch the entries in memory.
 */
#include "app/pictures/CategoryImage.h"

#include <algorithm>
#include <system_error>

#include "app/pictures/CachedImage.h"
#include "app/pictures/ImageManager.h"
#include "app/pictures/PictureNames.h"
#include "core/Log.h"

CategoryImage::CategoryImage(std::string categoryName_, std::filesystem::path localFolder_,
                             engine::Ref<ImageManager> owner_, bool refused_)
    : categoryName(std::move(categoryName_)),
      localFolder(std::move(localFolder_)),
      owner(owner_),
      refused(refused_) {}

std::shared_ptr<CachedImage> CategoryImage::GetCachedImage(const std::string& fileName,
                                                           int32_t version,
                                                           const std::string& format,
                                                           const std::string& customURL,
                                                           bool ignoreFailedToDownload) {
    // The test uses the version the caller asked for, so an entry of version 4 serves requests for
    // 1 to 4. On a hit the format, customURL and ignoreFailedToDownload arguments have no effect,
    // because the existing entry keeps its own.
    if (const auto it = images.find(fileName);
        it != images.end() && it->second->version >= version) {
        it->second->InternalIncrementReferences();
        return it->second;
    }
    ImageManager* manager = owner.get();
    int32_t effective = version;
    if (manager != nullptr) {
        // The server's list decides: callers ask for 1.
        if (const int32_t server = manager->GetImageServerVersion(categoryName, fileName);
            server > 1) {
            // A caller asks for 1 and the server lists 4: the entry is made with 4. An unlisted
            // picture reports 1, so the caller's number stands.
            effective = server;
        }
    }
    auto entry = std::make_shared<CachedImage>(shared_from_this(), owner, fileName, effective,
                                               format, customURL, ignoreFailedToDownload);
    const bool hostable = manager != nullptr && manager->gameObject()->activeInHierarchy();
    // An entry refused here never reaches the map, so the next request for the same name builds
    // another one. hostable includes the null test, which is why manager can be used below without
    // a second check.
    if (refused || !hostable || !PictureNames::IsSafeFileName(fileName)) {
        if (!refused && hostable) {
            core::Log::Warning("pictures", "[ImageManager] refused picture name '" + fileName +
                                               "' in " + categoryName);
        }
        entry->loadInProgress = false;  // fails at once: nothing read, stored or fetched
        return entry;
    }
    images[fileName] = entry;
    entry->currentCoroutineWaitForThread =
        manager->StartCoroutine(CachedImage::CoroutineWaitForThreadReady(entry));
    return entry;
}

void CategoryImage::FreeCachedImage(const std::string& ID) {
    if (const auto it = images.find(ID); it != images.end()) {
        // The entry may leave the map while it is being freed.
        const std::shared_ptr<CachedImage> entry = it->second;
        entry->Free();
    }
}

void CategoryImage::FreeCachedImage(const std::shared_ptr<CachedImage>& cachedImageToFree) {
    if (cachedImageToFree) {
        cachedImageToFree->Free();
    }
}

void CategoryImage::RemoveCachedImage(const std::string& id) {
    images.erase(id);
}

std::shared_ptr<CachedImage> CategoryImage::Find(const std::string& fileName) const {
    const auto it = images.find(fileName);
    return it == images.end() ? nullptr : it->second;
}

void CategoryImage::CleanCache(const std::vector<std::string>* whiteList) {
    if (localFolder.empty()) {
        return;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    // Paths are gathered first and deleted afterwards, because it is unspecified whether a running
    // directory iterator notices files removed meanwhile.
    std::vector<fs::path> doomed;
    for (fs::directory_iterator it(localFolder, ec), end; !ec && it != end; it.increment(ec)) {
        // Links are not followed, so a link to a folder does not count as a folder and can be
        // deleted. An error skips this item only, since increment resets ec before the loop tests
        // it.
        const fs::file_status status = it->symlink_status(ec);
        if (ec || fs::is_directory(status)) {
            continue;  // subfolders hold other categories
        }
        const std::string name = it->path().filename().string();
        const bool kept = whiteList != nullptr &&
                          std::find(whiteList->begin(), whiteList->end(), name) != whiteList->end();
        if (!kept) {
            doomed.push_back(it->path());
        }
    }
    for (const fs::path& file : doomed) {
        fs::remove(file, ec);  // a link goes itself, never what it points to
    }
}

std::string CategoryImage::GetNetworkURL() const {
    const ImageManager* manager = owner.get();
    const std::string root = manager != nullptr ? manager->GetPictureRoot() : std::string();
    if (root.empty()) {
        return "";
    }
    return root + "/" + PictureNames::EncodeCategory(categoryName);
}
