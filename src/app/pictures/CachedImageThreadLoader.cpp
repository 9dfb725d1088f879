/*
 * Fetches the bytes of one picture, from the local file when its stored version is recent enough
 * and otherwise from the network. AsyncThread does the disk read on a worker thread, while
 * OnMainThread steps through the states and performs the download, storing and handover. The two
 * meet only in the atomic currentLoadingState, which the worker sets after filling
 * imageDataFromDisk. Downloads reserve bytes from a budget shared through the manager. EndLoad and
 * OnAbort both return the reservation and the loader slot, and either may run after the other.
 */
#include "app/pictures/CachedImageThreadLoader.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "app/pictures/CachedImage.h"
#include "app/pictures/ImageManager.h"
#include "app/pictures/ImageVersionManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "platform/Files.h"

namespace {

constexpr const char* kLog = "pictures";

std::optional<core::Bytes> ReadFromFiles(const std::string& path) {
    try {
        const std::optional<std::string> bytes =
            platform::Files::ReadAll(path, CachedImageThreadLoader::kMaxPictureBytes);
        // An empty file is treated like a missing one, so the picture is downloaded instead of
        // passing zero bytes on for decoding.
        if (bytes && !bytes->empty()) {
            // Copied as bytes in one go, not converted char by char.
            const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
            return core::Bytes(data, data + bytes->size());
        }
    } catch (const platform::FilesError&) {
        // unreadable: downloaded again
    }
    return std::nullopt;
}

// The mutex is needed because the reader is set by SetDiskReader and copied on worker threads.
struct ReaderSlot {
    std::mutex mutex;
    CachedImageThreadLoader::DiskReader reader;
};

ReaderSlot& Reader() {
    static ReaderSlot slot;
    // The static initialiser registers the reset once, however often Reader is called. The reset
    // returns loading to ReadFromFiles.
    static const bool registered = [] {
        core::Statics::Register("CachedImageThreadLoader::reader", [] {
            std::lock_guard lock(slot.mutex);
            slot.reader = nullptr;
        });
        return true;
    }();
    (void)registered;
    return slot;
}

// A 204 or any other 2xx answer without a body counts as a failure, as there is no picture in it.
bool IsSuccess(const platform::HttpResponse& response) {
    return response.ok() && response.status >= 200 && response.status < 300 &&
           !response.body.empty();
}

}  // namespace

// Copies the names, version and paths the worker needs, so the worker thread never touches the
// entry or the manager, which belong to the main thread. The entry is held weakly and may go away
// during the load.
CachedImageThreadLoader::CachedImageThreadLoader(ImageManager& owner,
                                                 const std::shared_ptr<CachedImage>& entry)
    : QGAsyncTask(&owner, ThreadPriority::Lowest),
      cachedImage(entry),
      manager(&owner),
      versions(owner.GetVersionManager()),
      categoryName(entry->GetCategoryName()),
      fileName(entry->GetFilename()),
      version(entry->GetVersion()),
      localPath(entry->GetLocalURL()),
      networkURL(entry->GetNetworkURL()),
      response(std::make_shared<std::optional<platform::HttpResponse>>()) {
    (void)Reader();  // made on the main thread, where the statics reset is registered
}

CachedImageThreadLoader::~CachedImageThreadLoader() = default;

// An empty reader brings back ReadFromFiles. A load that has already taken its copy keeps using
// the former reader.
void CachedImageThreadLoader::SetDiskReader(DiskReader reader) {
    ReaderSlot& slot = Reader();
    std::lock_guard lock(slot.mutex);
    slot.reader = std::move(reader);
}

// Writes beside the target and renames, so a reader of the target meets the old file or the
// complete new one, not a half-written one. The folder is not created: if it is missing, the open
// fails and the result is false.
bool CachedImageThreadLoader::WriteLocalFile(const std::string& path, const core::Bytes& bytes) {
    namespace fs = std::filesystem;
    static std::atomic<uint64_t> serial{0};
    const fs::path target(path);
    // For "d/a.png", process 42 and the seventh write, this is "d/.a.png.tmp-42-7". The process id
    // and serial keep simultaneous writes of the same picture apart.
    const fs::path temporary =
        target.parent_path() / ("." + target.filename().string() + ".tmp-" +
                                std::to_string(::getpid()) + "-" + std::to_string(++serial));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closed before the test because buffered data may only fail to reach the disk at this
        // point.
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

void CachedImageThreadLoader::AsyncThread() {
    LoadFromHardDisk();
}

void CachedImageThreadLoader::LoadFromHardDisk() {
    // With stored version 3, a request for version 2 or 3 reads the file, while version 4 leaves
    // imageDataFromDisk empty and so leads to a download.
    if (!localPath.empty() && versions->GetImageVersion(categoryName, fileName) >= version) {
        DiskReader reader;
        {
            ReaderSlot& slot = Reader();
            std::lock_guard lock(slot.mutex);
            // Copied under the lock and called outside it, so a slow read blocks neither
            // SetDiskReader nor other loaders.
            reader = slot.reader;
        }
        imageDataFromDisk = reader ? reader(localPath) : ReadFromFiles(localPath);
    }
    // Published with release order: the main thread reads imageDataFromDisk only after it
    // sees this state. An aborted load has moved on to DONE and keeps it.
    ImageLoaderThreadSate expected = ImageLoaderThreadSate::LOAD_FROM_DISK;
    currentLoadingState.compare_exchange_strong(expected,
                                                ImageLoaderThreadSate::LOAD_FROM_DISK_FINISHED);
}

// Each turn reads the state afresh, so an abort during a wait is noticed on the next turn and
// leads to EndLoad. States that need no waiting follow one another within the same frame.
engine::Routine CachedImageThreadLoader::OnMainThread() {
    while (true) {
        const ImageLoaderThreadSate state = currentLoadingState.load();
        if (state == ImageLoaderThreadSate::LOAD_FROM_DISK) {
            co_await engine::NextFrame();
        } else if (state == ImageLoaderThreadSate::LOAD_FROM_DISK_FINISHED) {
            if (imageDataFromDisk) {
                if (const std::shared_ptr<CachedImage> entry = cachedImage.lock()) {
                    entry->TakeBytes(std::move(*imageDataFromDisk));
                }
                imageDataFromDisk.reset();
                currentLoadingState = ImageLoaderThreadSate::DONE;
            } else {
                // Set before the call: ReserveAndDownload takes any other state as a sign that the
                // load was aborted.
                currentLoadingState = ImageLoaderThreadSate::LOAD_FROM_WEB;
                co_await ReserveAndDownload(kDownloadShareBytes);
            }
        } else if (state == ImageLoaderThreadSate::LOAD_FROM_WEB) {
            if (!response->has_value()) {
                co_await engine::NextFrame();
            } else {
                pictureRequest.reset();
                // Given back before a possible second try. If loaders kept their share while
                // waiting for the full size, they could block each other.
                ReleaseReservation();
                currentLoadingState = ImageLoaderThreadSate::LOAD_FROM_WEB_FINISHED;
            }
        } else if (state == ImageLoaderThreadSate::LOAD_FROM_WEB_FINISHED) {
            // Moved out of the slot: the picture's bytes are held once, not once per step.
            platform::HttpResponse done = std::move(**response);
            // Emptied because the waiting state tests has_value; an old answer would end the
            // second try at once.
            response->reset();
            // Recognises a reply cut at the first, smaller cap by the start of the error text, so
            // this depends on the wording used by platform::Http. The lastCap test limits a
            // picture to two tries, since the second runs at kMaxPictureBytes.
            const bool cutAtShare = !IsSuccess(done) && lastCap < kMaxPictureBytes &&
                                    done.error.rfind("Reply larger than", 0) == 0;
            if (cutAtShare) {
                currentLoadingState = ImageLoaderThreadSate::LOAD_FROM_WEB;
                co_await ReserveAndDownload(kMaxPictureBytes);
                continue;
            }
            if (IsSuccess(done)) {
                // Stored first because TakeBytes then moves the body away. The file is written
                // even when the entry is already gone.
                StoreImageInHardDisk(done.body);
                if (const std::shared_ptr<CachedImage> entry = cachedImage.lock()) {
                    entry->TakeBytes(std::move(done.body));
                }
            } else {
                core::Log::Info(kLog,
                                "download of " + categoryName + "/" + fileName + " failed: " +
                                    (done.error.empty() ? "status " + std::to_string(done.status)
                                                        : done.error));
            }
            currentLoadingState = ImageLoaderThreadSate::DONE;
        } else {
            EndLoad();
            co_return;
        }
    }
}

// Every loader's first try fits in the budget at once.
static_assert(CachedImageThreadLoader::kDownloadShareBytes * ImageManager::kDefaultMaxThreads <=
              ImageManager::kMaxDownloadBytesInFlight);

// Waits frame by frame until the budget has room for cap bytes. Without a manager the download
// goes ahead unreserved, and reservedBytes stays 0.
engine::Routine CachedImageThreadLoader::ReserveAndDownload(std::size_t cap) {
    while (currentLoadingState.load() == ImageLoaderThreadSate::LOAD_FROM_WEB) {
        ImageManager* owner = manager.get();
        if (!owner) {
            break;  // no budget to share any more
        }
        if (owner->TryReserveDownloadBytes(cap)) {
            reservedBytes = cap;
            break;
        }
        co_await engine::NextFrame();
    }
    // The loop also ends when the state has changed, so it is tested again before a request is
    // sent.
    if (currentLoadingState.load() != ImageLoaderThreadSate::LOAD_FROM_WEB) {
        ReleaseReservation();  // aborted while waiting
        co_return;
    }
    lastCap = cap;
    StartDownload();
}

// Zeroing reservedBytes makes repeated calls harmless: the normal path releases after the answer,
// and EndLoad calls this again without returning the bytes twice.
void CachedImageThreadLoader::ReleaseReservation() {
    if (reservedBytes > 0) {
        if (ImageManager* owner = manager.get()) {
            owner->ReleaseDownloadBytes(reservedBytes);
        }
        reservedBytes = 0;
    }
}

void CachedImageThreadLoader::StartDownload() {
    // A missing URL is turned into a failed answer, so the state machine logs it and finishes as
    // for any other failed download.
    if (networkURL.empty()) {
        *response = platform::HttpResponse{};
        (*response)->error = "no picture root";
        return;
    }
    platform::HttpRequest request = platform::HttpRequest::Get(networkURL);
    request.maxBodyBytes = lastCap;
    // The handler captures the shared slot instead of this, because the answer may arrive after
    // the loader is gone.
    std::shared_ptr<std::optional<platform::HttpResponse>> slot = response;
    pictureRequest = platform::Http::Send(
        std::move(request), [slot](const platform::HttpResponse& answer) { *slot = answer; });
}

void CachedImageThreadLoader::StoreImageInHardDisk(const core::Bytes& bytes) {
    // Without a local path the picture can still be shown, but it is neither stored nor given a
    // version.
    if (localPath.empty()) {
        return;
    }
    // Each step only after the one before it worked: a version is never recorded for a file
    // that is not there.
    if (!WriteLocalFile(localPath, bytes)) {
        core::Log::Warning(kLog, "could not store " + categoryName + "/" + fileName);
        return;
    }
    versions->SetImageVersion(categoryName, fileName, version,
                              CachedImage::FormatOfFileName(fileName));
    versions->WriteVersions();
}

void CachedImageThreadLoader::EndLoad() {
    ReleaseReservation();
    if (const std::shared_ptr<CachedImage> entry = cachedImage.lock()) {
        entry->LoadEnded();
    }
    // The flag lets only the first of EndLoad and OnAbort give the slot back. A second release
    // would lower the count too far and admit more loaders than nbThreadsMax.
    if (!slotGivenBack) {
        slotGivenBack = true;
        if (ImageManager* owner = manager.get()) {
            owner->ReleaseSlot("Done");
        }
    }
}

void CachedImageThreadLoader::OnAbort() {
    // Comes first: the worker's compare-exchange then fails and leaves DONE in place, and a wait
    // for download budget ends at its next check.
    currentLoadingState = ImageLoaderThreadSate::DONE;
    if (pictureRequest) {
        platform::Http::Cancel(*pictureRequest);
        pictureRequest.reset();
    }
    ReleaseReservation();
    if (const std::shared_ptr<CachedImage> entry = cachedImage.lock()) {
        entry->LoadEnded();
        // Anything already delivered is dropped as well, so an aborted entry does not report
        // itself as loaded.
        entry->rawImage.reset();
        entry->image.reset();
    }
    if (!slotGivenBack) {
        slotGivenBack = true;
        if (ImageManager* owner = manager.get()) {
            owner->ReleaseSlot("Aborting");
        }
    }
}
