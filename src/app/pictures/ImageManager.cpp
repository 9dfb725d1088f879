/*
 * Runs the picture cache as a single component that owns the categories, the server's version
 * list, the loader slot count and the download byte budget. A request goes to its CategoryImage,
 * which compares versions and starts the load. Awake must run first, because it creates the
 * versionManager that the version methods use without a test. Server versions may arrive before
 * the component exists: the last list is kept in a static and applied in Awake. Slots that could
 * not be given back at once and entries waiting to be destroyed are settled in LateUpdate.
 */
#include "app/pictures/ImageManager.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "app/pictures/CachedImage.h"
#include "app/pictures/CategoryImage.h"
#include "app/pictures/ImageVersionManager.h"
#include "app/pictures/PictureNames.h"
#include "app/shell/GameManager.h"
#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/Files.h"

engine::Ref<ImageManager> ImageManager::_instance;

namespace {

constexpr const char* kLog = "pictures";
// A server list longer than this is cut: nothing the client shows needs more.
constexpr size_t kMaxServerVersions = 100000;

void RegisterInstanceReset() {
    // Runs for each constructed ImageManager, but the static makes the registration happen once.
    static const bool registered = [] {
        core::Statics::Register("ImageManager::_instance", [] { ImageManager::_instance.reset(); });
        return true;
    }();
    (void)registered;
}

// Strips white space at both ends and keeps it inside; text made of nothing else gives "".
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

// Category "entity/icon" and file "a.png" give "entity/icon/a.png". Writers and readers of
// versionByImageFromServer must both build their keys here, or lookups fall back to version 1.
std::string ServerKey(const std::string& categoryName, const std::string& fileName) {
    return categoryName + "/" + fileName;
}

// The file name split at "." giving exactly two parts keeps it; otherwise "." + format.
std::string WithFormat(const std::string& fileName, const std::string& format) {
    // With format "png", "icon" becomes "icon.png" and "icon.png" stays, while "a.b.png" has two
    // dots and becomes "a.b.png.png".
    if (std::count(fileName.begin(), fileName.end(), '.') == 1) {
        return fileName;
    }
    return fileName + "." + format;
}

}  // namespace

ImageManager::ImageManager() {
    RegisterInstanceReset();
}

ImageManager::~ImageManager() = default;

void ImageManager::Awake() {
    // A second instance leaves before isInstance is set, so its OnDestroy does nothing and the
    // first one stays registered.
    if (_instance && _instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    isInstance = true;
    if (transform()->parent() == nullptr) {
        engine::DontDestroyOnLoad(gameObject());
    }
    const std::filesystem::path dataFolder = platform::Files::PersistentDataPath();
    try {
        if (!PictureNames::IsSafeCategory(LocalPictureRelativePath)) {
            // Thrown inside the try so that a bad folder name takes the same path as a disk
            // failure: logged, with picturePath left empty.
            throw platform::FilesError("not a plain relative folder");
        }
        const std::filesystem::path folder =
            platform::Files::ResolveIn(dataFolder, LocalPictureRelativePath);
        platform::Files::CreateDirectories(folder);
        picturePath = folder.string();
    } catch (const std::exception& e) {
        // Without a folder nothing is read or stored; pictures are still downloaded and shown.
        core::Log::Error(kLog, "[ImageManager] no picture folder '" + LocalPictureRelativePath +
                                   "': " + e.what());
        picturePath.clear();
    }
    // Built on the data folder, not on picturePath, so it exists even when the picture folder
    // could not be made.
    versionManager = std::make_shared<ImageVersionManager>(dataFolder);
    ReadVersions();
    // Applies a list that ReceiveServerVersions stored before this component woke up; null means
    // that none has come yet.
    if (const core::Value& received = LastServerVersions(); !received.IsNull()) {
        LoadServerVersion(received);
    }
}

core::Value& ImageManager::LastServerVersions() {
    static core::Value last;
    static const bool registered = [] {
        core::Statics::Register("ImageManager::serverVersions", [] { last = core::Value(); });
        return true;
    }();
    (void)registered;
    return last;
}

void ImageManager::ReceiveServerVersions(const core::Value& section) {
    // Stored first and even without a live cache, so that a later Awake can still load it.
    LastServerVersions() = section;
    if (const engine::Ref<ImageManager> cache = GetInstance()) {
        cache->LoadServerVersion(section);
    }
}

void ImageManager::Start() {
    if (!GameManager::GetInstance() && pictureRootWithoutSite.empty()) {
        core::Log::Warning(kLog, "[ImageManager] No GameManager instance set.");
    }
}

void ImageManager::OnDestroy() {
    if (!isInstance) {
        return;
    }
    if (_instance == this) {
        _instance.reset();
    }
}

std::string ImageManager::GetPictureRoot() const {
    const engine::Ref<GameManager> game = GameManager::GetInstance();
    // The site's configuration wins whenever there is one, even if its root is empty;
    // pictureRootWithoutSite serves only when there is no game or no configuration.
    if (!game || !game->GetCurrentConfig()) {
        return Trim(pictureRootWithoutSite);
    }
    return Trim(game->GetCurrentConfig()->url_root_image);
}

std::shared_ptr<CategoryImage> ImageManager::GetCategory(const std::string& categoryName) {
    // Refused categories and those without a folder are remembered too, so the warning comes once
    // per name and the folder is not tried again.
    if (const auto it = categories.find(categoryName); it != categories.end()) {
        return it->second;
    }
    std::filesystem::path folder;
    const bool refused = !PictureNames::IsSafeCategory(categoryName);
    if (refused) {
        core::Log::Warning(kLog, "[ImageManager] refused picture category '" + categoryName + "'");
    } else if (!picturePath.empty()) {
        try {
            folder = platform::Files::ResolveIn(picturePath, categoryName);
            platform::Files::CreateDirectories(folder);
        } catch (const std::exception& e) {
            core::Log::Warning(kLog, "[ImageManager] picture category '" + categoryName +
                                         "' has no folder: " + e.what());
            // ResolveIn may have filled folder before CreateDirectories threw, and an empty path
            // is what tells the category to do without the disk.
            folder.clear();
        }
    }
    auto category = std::make_shared<CategoryImage>(categoryName, folder,
                                                    engine::Ref<ImageManager>(this), refused);
    categories.emplace(categoryName, category);
    return category;
}

std::shared_ptr<engine::Texture2D> ImageManager::GetImage(const std::string& categoryName,
                                                          const std::string& fileName,
                                                          int32_t version,
                                                          const std::string& format,
                                                          const std::string& customURL) {
    // A request served by an existing entry adds a reference, yet only the texture is returned.
    // The caller can free it by name through FreeCachedImage.
    return GetCategory(categoryName)
        ->GetCachedImage(fileName, version, format, customURL)
        ->GetImage();
}

bool ImageManager::IsImageStored(const std::string& categoryName, const std::string& fileName,
                                 const std::string& format) {
    if (fileName.empty()) {
        return false;
    }
    const std::string name = WithFormat(fileName, format);
    // The versions must be equal, not merely new enough: with 3 on the server, a recorded 3 counts
    // as stored, but 2 or 4 does not. Only version records are compared; the file itself is not
    // opened.
    return GetImageServerVersion(categoryName, name) == GetImageVersion(categoryName, name);
}

void ImageManager::DownloadImage(const std::string& categoryName, const std::string& fileName,
                                 int32_t version, const std::string& format,
                                 const std::string& customURL) {
    if (IsImageStored(categoryName, fileName, format)) {
        return;
    }
    // The queue holds the entry until IsDownloadingFinished has counted it and called Free.
    preDownloadingQueue.push_back(
        GetCategory(categoryName)->GetCachedImage(fileName, version, format, customURL, false));
}

bool ImageManager::IsDownloadingFinished() {
    // Meant to be polled. It settles entries from the front and stops at the first one still
    // loading, so finished ones behind it wait. With loaded, failed, loading in the queue, both
    // counts rise by one and the result is false. An empty queue gives true.
    while (!preDownloadingQueue.empty()) {
        const std::shared_ptr<CachedImage>& head = preDownloadingQueue.front();
        if (head->IsLoading()) {
            return false;
        }
        ++(head->IsLoaded() ? preDownloadCounts.loaded : preDownloadCounts.failed);
        // head refers into the queue, so Free has to come before pop_front.
        head->Free();
        preDownloadingQueue.pop_front();
    }
    return true;
}

bool ImageManager::TryReserveDownloadBytes(size_t bytes) {
    // One download may always run, so that a cap above the total can never stall the queue.
    if (downloadBytesReserved > 0 && downloadBytesReserved + bytes > kMaxDownloadBytesInFlight) {
        return false;
    }
    downloadBytesReserved += bytes;
    return true;
}

void ImageManager::ReleaseDownloadBytes(size_t bytes) {
    // The sizes are unsigned, so releasing 15 with 10 reserved must stop at 0 instead of wrapping
    // to a huge number.
    downloadBytesReserved = bytes > downloadBytesReserved ? 0 : downloadBytesReserved - bytes;
}

void ImageManager::LoadServerVersion(const core::Value& datas) {
    core::Log::Info(kLog, "[ImageManager] LoadServerVersion");
    if (!datas.IsList()) {
        core::Log::Warning(kLog, "[ImageManager] picture versions are not a list");
        return;
    }
    size_t refused = 0;
    size_t rows = 0;
    // Rows are merged into the table: a later row for the same picture overwrites the earlier one,
    // and pictures missing from this list keep the version they had.
    for (const core::Value& row : *datas.AsList()) {
        if (++rows > kMaxServerVersions) {
            core::Log::Warning(kLog, "[ImageManager] picture versions cut after " +
                                         std::to_string(kMaxServerVersions) + " rows");
            break;
        }
        // The try sits inside the loop so that one bad row costs only itself.
        try {
            const std::string category =
                HashtableExtensions::getString(row, "category").value_or("");
            const std::string name = HashtableExtensions::getString(row, "name").value_or("");
            const int32_t version = HashtableExtensions::getInt(row, "version");
            if (!PictureNames::IsSafeCategory(category) || !PictureNames::IsSafeFileName(name)) {
                ++refused;
                continue;
            }
            versionByImageFromServer[ServerKey(category, name)] = version;
        } catch (const std::exception&) {
            ++refused;  // a row that is not a table, or a version that is not a number
        }
    }
    if (refused > 0) {
        core::Log::Warning(
            kLog, "[ImageManager] " + std::to_string(refused) + " picture version rows refused");
    }
}

int32_t ImageManager::GetImageServerVersion(const std::string& categoryName,
                                            const std::string& fileName) const {
    const auto it = versionByImageFromServer.find(ServerKey(categoryName, fileName));
    // 1 stands for "not listed", which is why GetCachedImage lets the server's number decide only
    // when it is above 1.
    return it == versionByImageFromServer.end() ? 1 : it->second;
}

void ImageManager::SetImageServerVersion(const std::string& categoryName,
                                         const std::string& fileName, int32_t version) {
    versionByImageFromServer[ServerKey(categoryName, fileName)] = version;
}

void ImageManager::FreeCachedImage(const std::string& categoryName, const std::string& ID) {
    // Looks the category up directly, because GetCategory would create it, and its folder, just to
    // free nothing.
    if (const auto it = categories.find(categoryName); it != categories.end()) {
        it->second->FreeCachedImage(ID);
    }
}

void ImageManager::SetMaxThreads(int32_t maxThreadsCount) {
    // A negative limit becomes 0. The current count is left alone, so it can stay above a lowered
    // limit until loads end.
    nbThreadsMax = std::max(0, maxThreadsCount);
}

void ImageManager::ReadVersions() {
    versionManager->ReadVersions();
}

void ImageManager::WriteVersions() {
    versionManager->WriteVersions();
}

int32_t ImageManager::GetImageVersion(const std::string& categoryName,
                                      const std::string& fileName) const {
    return versionManager->GetImageVersion(categoryName, fileName);
}

void ImageManager::SetImageVersion(const std::string& categoryName, const std::string& fileName,
                                   int32_t newVersion, const std::string& format) {
    versionManager->SetImageVersion(categoryName, fileName, newVersion, format);
}

int32_t ImageManager::GetCurrentThreadsCount() const {
    // Still includes the slots waiting in slotsOwed.
    return currentThreadsCount;
}

// On true the caller owns the lock through the argument and must keep it while changing the count.
// On false the argument owns nothing. Debts are settled on success: a count of 4 with 1 owed
// becomes 3.
bool ImageManager::LockThreadCounter(std::unique_lock<TimedLock>& lock) {
    lock = std::unique_lock<TimedLock>(threadCounterLock, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(CachedImage::MILISECONDS_TO_WAIT_LOCK))) {
        return false;
    }
    currentThreadsCount = std::max(0, currentThreadsCount - slotsOwed);
    slotsOwed = 0;
    return true;
}

void ImageManager::ReleaseSlot(const char* context) {
    std::unique_lock<TimedLock> lock;
    if (!LockThreadCounter(lock)) {
        // The slot is not lost when the lock times out: it is noted as a debt, which the next
        // successful LockThreadCounter or LateUpdate subtracts. Call this once per slot taken,
        // since a second call would free a slot that another load still holds.
        ++slotsOwed;
        core::Log::Warning(kLog, std::string("ImageManager : ") + context +
                                     ", didn't achieved to remove image thread count");
        return;
    }
    currentThreadsCount = std::max(0, currentThreadsCount - 1);
    // The context text also selects this log line, so callers must pass exactly "Aborting" to get
    // it.
    if (std::string_view(context) == "Aborting") {
        core::Log::Info(kLog, "ImageManager : Aborting, new thread count : " +
                                  std::to_string(currentThreadsCount) + " / " +
                                  std::to_string(nbThreadsMax));
    }
}

void ImageManager::MarkForCheck(const std::shared_ptr<CachedImage>& entry) {
    // An entry is listed once, and the list keeps it alive until the check. Its reference count is
    // read only then, so a request made in between can still save it.
    if (std::find(imagesToCheckGC.begin(), imagesToCheckGC.end(), entry) == imagesToCheckGC.end()) {
        imagesToCheckGC.push_back(entry);
    }
}

void ImageManager::LateUpdate() {
    if (slotsOwed > 0) {
        // Tries without waiting, so a busy lock never holds up the frame; the debt stays for a
        // later one. The lock is released before CollectReleased runs.
        std::unique_lock<TimedLock> lock(threadCounterLock, std::try_to_lock);
        if (lock.owns_lock()) {
            currentThreadsCount = std::max(0, currentThreadsCount - slotsOwed);
            slotsOwed = 0;
        }
    }
    CollectReleased();
}

void ImageManager::CollectReleased() {
    if (imagesToCheckGC.empty()) {
        return;
    }
    std::vector<std::shared_ptr<CachedImage>> check;
    // Swapping empties the member first, so an entry marked while others are being destroyed goes
    // to the next pass and cannot disturb this loop.
    check.swap(imagesToCheckGC);
    for (const std::shared_ptr<CachedImage>& entry : check) {
        // An entry that is referenced again is simply dropped from the list and has to be marked
        // anew to be checked later.
        if (entry->GetReferencesCount() <= 0 && !entry->IsDestroying()) {
            entry->InternalDestroy();
        }
    }
}

void ImageManager::Register() {
    // Only these two fields get a name here; the thread limit is changed from code through
    // SetMaxThreads.
    engine::ComponentRegistry::Register<ImageManager>("ImageManager")
        .Member("LocalPictureRelativePath", &ImageManager::LocalPictureRelativePath)
        .Member("autoTrim", &ImageManager::autoTrim);
}
