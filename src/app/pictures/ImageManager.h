#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/async/TimedLock.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/render/Texture2D.h"

class CachedImage;
class CategoryImage;
class ImageVersionManager;

// The picture cache, a long-lived single instance of the boot scene. Pictures live on the
// picture server under a category (a folder path such as "entity/icon") and a file name; the
// server announces a version per picture at start-up. A picture is downloaded once and kept on
// the device with the version it was stored under (ImageVersionManager); later requests read the
// device copy as long as that version is new enough. Bytes are decoded into a texture only when
// a user asks for it. One entry per picture is shared by reference counting and destroyed at the
// end of the frame in which its last user released it.
//
// Threads: device reads run on loader threads, at most nbThreadsMax at a time, the slots taken
// in request order; downloads, decoding, storing and releases run on the main thread; the
// versions file is rewritten on its own thread.
//
// Names from the server are checked (PictureNames): a category or file name that would leave
// the cache folder never reaches the disk or an address; its requests fail at once.
class ImageManager : public engine::Behaviour {
public:
    static constexpr int32_t kDefaultMaxThreads = 8;

    ImageManager();
    ~ImageManager() override;

    // The single instance: the first to wake; a later copy destroys its object.
    static engine::Ref<ImageManager> _instance;
    static engine::Ref<ImageManager> GetInstance() { return _instance; }
    static engine::Ref<ImageManager> instance() { return _instance; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The category of that name, created (with its local folder) when missing.
    std::shared_ptr<CategoryImage> GetCategory(const std::string& categoryName);
    // A request in the category plus the entry's texture; the reference taken stays taken.
    std::shared_ptr<engine::Texture2D> GetImage(const std::string& categoryName,
                                                const std::string& fileName, int32_t version,
                                                const std::string& format,
                                                const std::string& customURL = "");
    // Whether the device holds exactly the server's version of the picture. A name without
    // exactly one dot gets "." + format appended first.
    bool IsImageStored(const std::string& categoryName, const std::string& fileName,
                       const std::string& format);
    // Pre-download: unless stored, a request whose reference is held until IsDownloadingFinished
    // releases it.
    void DownloadImage(const std::string& categoryName, const std::string& fileName,
                       int32_t version, const std::string& format,
                       const std::string& customURL = "");
    // Releases finished pre-downloads in queue order; true once none is left.
    bool IsDownloadingFinished();

    // The server's picture versions: rows {"category", "name", "version"}, later rows winning.
    void LoadServerVersion(const core::Value& datas);
    // The start-up download's "image_versions" section ({"category", "name", "version"} rows):
    // kept for a cache that wakes later, and given to the instance's LoadServerVersion.
    static void ReceiveServerVersions(const core::Value& section);
    // The section last received; null before any.
    static core::Value& LastServerVersions();
    // The server's version of the picture, 1 when it gave none.
    int32_t GetImageServerVersion(const std::string& categoryName,
                                  const std::string& fileName) const;
    void SetImageServerVersion(const std::string& categoryName, const std::string& fileName,
                               int32_t version);

    void FreeCachedImage(const std::string& categoryName, const std::string& ID);

    int32_t GetMaxThreads() const { return nbThreadsMax; }
    // A negative count is stored as 0.
    void SetMaxThreads(int32_t maxThreadsCount);
    int32_t GetCategoryCount() const { return static_cast<int32_t>(categories.size()); }

    void ReadVersions();
    void WriteVersions();
    int32_t GetImageVersion(const std::string& categoryName, const std::string& fileName) const;
    void SetImageVersion(const std::string& categoryName, const std::string& fileName,
                         int32_t newVersion, const std::string& format);

    // The folder of the pictures (<data folder>/LocalPictureRelativePath).
    const std::string& GetPicturePath() const { return picturePath; }
    // url_root_image of the site configuration in use, trimmed; without one, the root given to
    // SetPictureRootWithoutSite ("" when none was).
    std::string GetPictureRoot() const;
    // Where the pictures come from in a run that loads no site (a match of its own, served its
    // pictures by a local server).
    void SetPictureRootWithoutSite(std::string root) { pictureRootWithoutSite = std::move(root); }
    // Loaders holding a slot, and entries waiting for one.
    int32_t GetCurrentThreadsCount() const;
    size_t GetWaitingCount() const { return imagesToLoadQueue.size(); }
    size_t GetPreDownloadCount() const { return preDownloadingQueue.size(); }
    // Pre-downloads released so far by IsDownloadingFinished: those that brought their picture,
    // and those that ended without one (a failed download, a refused name).
    struct PreDownloadCounts {
        int32_t loaded = 0;
        int32_t failed = 0;
    };
    PreDownloadCounts GetPreDownloadCounts() const { return preDownloadCounts; }

    // The bytes that picture downloads in flight may hold together: each download reserves its
    // reply's cap before it starts, and waits while the reservation does not fit (main thread).
    static constexpr size_t kMaxDownloadBytesInFlight = size_t{64} << 20;
    bool TryReserveDownloadBytes(size_t bytes);
    void ReleaseDownloadBytes(size_t bytes);
    size_t GetDownloadBytesReserved() const { return downloadBytesReserved; }
    const std::shared_ptr<ImageVersionManager>& GetVersionManager() const { return versionManager; }

    // Registers the component and its scene settings.
    static void Register();

    // Scene settings.
    std::string LocalPictureRelativePath = "pictures";
    bool autoTrim = false;

private:
    friend class CachedImage;
    friend class CategoryImage;
    friend class CachedImageThreadLoader;

    // Takes threadCounterLock for at most MILISECONDS_TO_WAIT_LOCK; first settles the slots
    // given back while the lock could not be had.
    bool LockThreadCounter(std::unique_lock<TimedLock>& lock);
    // Gives one loader slot back. When the lock cannot be had in time the slot is still given
    // back, at the next moment the lock is taken (a lost slot would stop every picture).
    void ReleaseSlot(const char* context);
    void CollectReleased();
    void MarkForCheck(const std::shared_ptr<CachedImage>& entry);

    std::map<std::string, std::shared_ptr<CategoryImage>> categories;
    std::shared_ptr<ImageVersionManager> versionManager;
    std::map<std::string, int32_t> versionByImageFromServer;
    std::string picturePath;
    std::string pictureRootWithoutSite;
    int32_t nbThreadsMax = kDefaultMaxThreads;
    int32_t currentThreadsCount = 0;
    int32_t slotsOwed = 0;  // slots given back while the lock was busy
    mutable TimedLock threadCounterLock;
    std::deque<std::shared_ptr<CachedImage>> imagesToLoadQueue;
    std::deque<std::shared_ptr<CachedImage>> preDownloadingQueue;
    PreDownloadCounts preDownloadCounts;
    size_t downloadBytesReserved = 0;
    std::vector<std::shared_ptr<CachedImage>> imagesToCheckGC;
    bool isInstance = false;

public:
    // Tests: the lock that guards the slot count.
    TimedLock& ThreadCounterLockForTests() { return threadCounterLock; }
};
