#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/async/QGAsyncTask.h"
#include "core/Value.h"
#include "engine/Ref.h"
#include "engine/render/Texture2D.h"
#include "platform/Http.h"

class CachedImage;
class ImageManager;
class ImageVersionManager;

enum class ImageLoaderThreadSate : int32_t {
    LOAD_FROM_DISK = 0,           // the worker reads the device copy
    LOAD_FROM_DISK_FINISHED = 1,  // the worker has ended; imageDataFromDisk holds bytes or none
    LOAD_FROM_WEB = 2,            // the download runs
    LOAD_FROM_WEB_FINISHED = 3,   // the download has ended
    DONE = 4,                     // the load is over
};

// Loads one entry while it holds a loader slot: the worker reads the device copy when its
// stored version is new enough; otherwise the main thread downloads it, stores the file and
// records its version. The slot is given back exactly once, when the load is over or aborted.
//
// What the worker reads is copied in at creation (names, version, file path, the versions
// table), so it never touches the entry; it hands its result over through imageDataFromDisk
// and currentLoadingState. The entry and the cache are held weakly: a worker that outlives an
// abort releases nothing of the main thread's.
class CachedImageThreadLoader : public QGAsyncTask {
public:
    static constexpr std::size_t kMaxPictureBytes = engine::Texture2D::kMaxEncodedBytes;

    CachedImageThreadLoader(ImageManager& manager, const std::shared_ptr<CachedImage>& entry);
    ~CachedImageThreadLoader() override;

    ImageLoaderThreadSate GetLoadingState() const { return currentLoadingState.load(); }

    // Replaces the file through a temporary file and a rename, so that a picture on the device
    // is whole or absent. False on any failure.
    static bool WriteLocalFile(const std::string& path, const core::Bytes& bytes);

    // How workers read a device copy: none for a missing or unreadable file. Tests replace it to
    // hold a worker in its read; null puts the file system back (so does the statics reset).
    using DiskReader = std::function<std::optional<core::Bytes>(const std::string& path)>;
    static void SetDiskReader(DiskReader reader);

protected:
    void AsyncThread() override;
    engine::Routine OnMainThread() override;
    void OnAbort() override;

private:
    // Worker thread.
    void LoadFromHardDisk();
    // Main thread.
    void StartDownload();
    void StoreImageInHardDisk(const core::Bytes& bytes);
    void EndLoad();

    std::weak_ptr<CachedImage> cachedImage;
    engine::Ref<ImageManager> manager;
    std::shared_ptr<ImageVersionManager> versions;
    const std::string categoryName;
    const std::string fileName;
    const int32_t version;
    const std::string localPath;  // "" for an entry without a folder
    const std::string networkURL;

    std::atomic<ImageLoaderThreadSate> currentLoadingState{ImageLoaderThreadSate::LOAD_FROM_DISK};
    std::optional<core::Bytes> imageDataFromDisk;  // written by the worker before it ends

    // The download (main thread).
    std::optional<platform::HttpRequestId> pictureRequest;
    std::shared_ptr<std::optional<platform::HttpResponse>> response;
    bool slotGivenBack = false;
};
