#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Value.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Texture2D.h"

class CachedImageThreadLoader;
class CategoryImage;
class ImageManager;

// One requested picture of a category at one version: counted references, the file bytes read
// or downloaded and not decoded yet, and the texture once a user asked for it. Made by
// CategoryImage::GetCachedImage, which gives the caller one reference; each reference is given
// back with Free, and an entry whose count reached 0 is destroyed at the end of that frame.
//
// Lifecycle: requested (waiting for a loader slot) -> loading (a loader holds a slot) -> loaded
// (bytes or texture) or failed (neither) -> decoded by the first GetImage -> released ->
// destroyed. Main thread only.
class CachedImage : public std::enable_shared_from_this<CachedImage> {
public:
    // The longest wait, in milliseconds, for the cache's thread-count lock.
    static constexpr int32_t MILISECONDS_TO_WAIT_LOCK = 100;

    CachedImage(const std::shared_ptr<CategoryImage>& category, engine::Ref<ImageManager> owner,
                std::string fileName, int32_t version, std::string format, std::string customURL,
                bool ignoreFailedToDownload);
    ~CachedImage();
    CachedImage(const CachedImage&) = delete;
    CachedImage& operator=(const CachedImage&) = delete;

    // Decodes the bytes on first use; later calls give the same texture. Logs the error
    // "image is null !" when there is no texture (not loaded yet, failed, bytes that do not
    // decode: those are kept and decoded again next time).
    std::shared_ptr<engine::Texture2D> GetImage();
    // No load in progress and a texture or undecoded bytes present.
    bool IsLoaded() const;
    bool IsLoading() const { return loadInProgress; }
    // Gives back one reference (never below 0); the cache checks the entry at the end of the
    // frame.
    void Free();

    int32_t GetReferencesCount() const { return refCounts; }
    void InternalIncrementReferences() { ++refCounts; }

    // Null once the cache is gone.
    CategoryImage* GetCategory() const;
    const std::string& GetCategoryName() const { return categoryName; }
    const std::string& GetFilename() const { return fileName; }
    int32_t GetVersion() const { return version; }
    const std::string& GetFormat() const { return format; }
    const std::string& GetCustomURL() const { return customURL; }
    bool IsIgnoreFailedToDownload() const { return ignoreFailedToDownload; }
    bool IsDestroying() const { return destroying; }
    bool HasLoader() const { return loader != nullptr; }

    // The category's local folder + "/" + file name ("" for a refused name).
    std::string GetLocalURL() const;
    // The category's network folder + "/" + file name, or customURL + "/" + category + "/" +
    // file name; names percent-encoded. "" when there is no root to fetch from.
    std::string GetNetworkURL() const;

    // Writes the bytes to the local file; the stored version is not changed.
    void ForceSave(const core::Bytes& datas);
    // Replaces the texture by its copy without transparent borders.
    void Trim();
    // A new copy of the texture drawn through a temporary render target; none (the error
    // "image is null !" logged) without a texture.
    std::shared_ptr<engine::Texture2D> GetImageReadable();
    // Another loader, not used by the cache: downloads and decodes at once, records the version
    // without writing a file. The routine ends when the request has ended.
    engine::Routine StartLoadRequest();

    // "png" when the upper-cased name ends with ".PNG", else "jpg".
    static std::string FormatOfFileName(const std::string& fileName);

private:
    friend class CategoryImage;
    friend class CachedImageThreadLoader;
    friend class ImageManager;

    // The slot wait: a loader slot, taken in request order, at most the cache's maximum at once.
    static engine::Routine CoroutineWaitForThreadReady(std::shared_ptr<CachedImage> self);
    // Gives the entry a loader and starts it (its slot already counted).
    void StartLoader(ImageManager& manager);
    // The end of the entry: the loader aborted, the texture and bytes dropped, the file name
    // removed from the category.
    void InternalDestroy();
    // Loaded bytes from the disk or the network.
    void TakeBytes(core::Bytes bytes);
    void LoadEnded();

    std::weak_ptr<CategoryImage> category;
    engine::Ref<ImageManager> owner;
    std::string categoryName;
    int32_t refCounts = 1;
    std::string fileName;
    int32_t version = 1;
    std::string format;
    std::optional<core::Bytes> rawImage;
    std::shared_ptr<engine::Texture2D> image;
    std::shared_ptr<CachedImageThreadLoader> loader;
    bool loadInProgress = true;
    engine::Coroutine currentCoroutineWaitForThread;
    std::string customURL;
    bool destroying = false;
    bool ignoreFailedToDownload = false;
};
