/*
 * Carries one cache entry from request to texture and on to its destruction.
 * CoroutineWaitForThreadReady claims a loader slot under the manager's lock, and StartLoader hands
 * the work to a CachedImageThreadLoader. The loader returns the bytes through TakeBytes and closes
 * the load with LoadEnded; GetImage decodes them when first asked. InternalDestroy can cut in at
 * any of these stages, so the destroying flag is tested both in the slot wait and when bytes
 * arrive. StartLoadRequest is a separate route that uses neither slot nor loader.
 */
#include "app/pictures/CachedImage.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <system_error>

#include "app/pictures/CachedImageThreadLoader.h"
#include "app/pictures/CategoryImage.h"
#include "app/pictures/ImageManager.h"
#include "app/pictures/ImageUtils.h"
#include "app/pictures/ImageVersionManager.h"
#include "app/pictures/PictureNames.h"
#include "app/pictures/RenderTexture.h"
#include "core/Log.h"
#include "platform/Http.h"

namespace {

constexpr const char* kLog = "pictures";

// The size test comes first because the comparison reads eight bytes from the start of the body.
bool IsPngSignature(const core::Bytes& bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= 8 && std::equal(kSignature, kSignature + 8, bytes.begin());
}

// Each way to the end calls done once, with a null texture on failure, because done is what clears
// loadInProgress. The self pointer keeps the entry alive until then.
engine::Routine LoadRequestRoutine(
    std::shared_ptr<CachedImage> self,
    std::function<void(std::shared_ptr<engine::Texture2D>, std::string)> done) {
    const std::string url = self->GetNetworkURL();
    if (url.empty()) {
        done(nullptr, "");
        co_return;
    }
    // Shared with the response handler, which may run after this routine's frame is gone and so
    // must not write to a local variable.
    auto result = std::make_shared<std::optional<platform::HttpResponse>>();
    platform::HttpRequest request = platform::HttpRequest::Get(url);
    request.maxBodyBytes = CachedImageThreadLoader::kMaxPictureBytes;
    platform::Http::Send(std::move(request),
                         [result](const platform::HttpResponse& response) { *result = response; });
    while (!result->has_value()) {
        co_await engine::NextFrame();
    }
    const platform::HttpResponse& response = **result;
    // Only 200 to 299 pass: a 304 or a 404 ends as a failure even though the transfer itself
    // worked.
    if (!response.ok() || response.status < 200 || response.status >= 300) {
        done(nullptr, "");
        co_return;
    }
    try {
        auto texture = engine::Texture2D::Decode(response.body, self->GetFilename());
        done(texture, IsPngSignature(response.body) ? "png" : "jpg");
    } catch (const engine::TextureError& e) {
        core::Log::Info(kLog, self->GetCategoryName() + "/" + self->GetFilename() +
                                  " does not decode: " + e.what());
        done(nullptr, "");
    }
}

}  // namespace

// The category name is copied because the category is held weakly; the name stays readable for
// logs and URLs after the category is gone.
CachedImage::CachedImage(const std::shared_ptr<CategoryImage>& category_,
                         engine::Ref<ImageManager> owner_, std::string fileName_, int32_t version_,
                         std::string format_, std::string customURL_, bool ignoreFailedToDownload_)
    : category(category_),
      owner(owner_),
      categoryName(category_ ? category_->GetCategoryName() : std::string()),
      fileName(std::move(fileName_)),
      version(version_),
      format(std::move(format_)),
      customURL(std::move(customURL_)),
      ignoreFailedToDownload(ignoreFailedToDownload_) {}

CachedImage::~CachedImage() = default;

// "photo.PNG" and "photo.png" give "png", while "photo.jpeg" and a name shorter than four
// characters give "jpg". The lambda takes unsigned char because toupper is undefined for negative
// values.
std::string CachedImage::FormatOfFileName(const std::string& fileName) {
    std::string upper = fileName;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper.size() >= 4 && upper.compare(upper.size() - 4, 4, ".PNG") == 0 ? "png" : "jpg";
}

CategoryImage* CachedImage::GetCategory() const {
    // The cache owns its categories for its whole life.
    return category.lock().get();
}

// False both during a load and after a failed one; IsLoading tells the two apart. It stays true
// for bytes that do not decode, since those are kept.
bool CachedImage::IsLoaded() const {
    return !loadInProgress && (image != nullptr || rawImage.has_value());
}

// Undecoded bytes take precedence over a texture already present. Once they decode they are
// dropped, so later calls skip the block and return the stored texture.
std::shared_ptr<engine::Texture2D> CachedImage::GetImage() {
    if (rawImage) {
        try {
            auto texture = engine::Texture2D::DecodeWhenRead(*rawImage, fileName);
            texture->wrapMode = engine::TextureWrapMode::Clamp;
            texture->filterMode = engine::FilterMode::Bilinear;
            image = texture;
            rawImage.reset();
            // Trimming happens once, straight after decoding, and is skipped when the manager is
            // gone.
            if (const ImageManager* manager = owner.get();
                manager != nullptr && manager->autoTrim) {
                image = ImageUtils::CreateTrimed(*image);
            }
        } catch (const engine::TextureError& e) {
            // The bytes stay: the next call decodes again.
            core::Log::Info(kLog, categoryName + "/" + fileName + " does not decode: " + e.what());
        }
    }
    if (!image) {
        core::Log::Error(kLog, "image is null !");
    }
    return image;
}

// A surplus call leaves the count at 0. The entry is marked whatever count remains and is not
// destroyed here, so the caller's pointer is still usable right after the call.
void CachedImage::Free() {
    refCounts = std::max(0, refCounts - 1);
    if (ImageManager* manager = owner.get()) {
        manager->MarkForCheck(shared_from_this());
    }
}

std::string CachedImage::GetLocalURL() const {
    const std::shared_ptr<CategoryImage> owning = category.lock();
    // The name is checked before the join because operator/ discards the folder when its right
    // side is an absolute path.
    if (!owning || owning->GetLocalURL().empty() || !PictureNames::IsSafeFileName(fileName)) {
        return "";
    }
    return (std::filesystem::path(owning->GetLocalURL()) / fileName).string();
}

// With the category folder "R/cats", the file "a b.png" gives "R/cats/a%20b.png"; with customURL
// "C" and the category "cats" it gives "C/cats/a%20b.png". The custom form needs only the stored
// category name, so it works without the category object.
std::string CachedImage::GetNetworkURL() const {
    if (!PictureNames::IsSafeFileName(fileName) || !PictureNames::IsSafeCategory(categoryName)) {
        return "";
    }
    const std::string file = PictureNames::EncodeSegment(fileName);
    if (customURL.empty()) {
        const std::shared_ptr<CategoryImage> owning = category.lock();
        const std::string folder = owning ? owning->GetNetworkURL() : std::string();
        return folder.empty() ? "" : folder + "/" + file;
    }
    return customURL + "/" + PictureNames::EncodeCategory(categoryName) + "/" + file;
}

// A refused name and a failed write end in the same warning; the caller gets no result.
void CachedImage::ForceSave(const core::Bytes& datas) {
    const std::string path = GetLocalURL();
    if (path.empty() || !CachedImageThreadLoader::WriteLocalFile(path, datas)) {
        core::Log::Warning(kLog, "could not save " + categoryName + "/" + fileName);
    }
}

// Does not decode: before the first successful GetImage there is no texture and the call has no
// effect.
void CachedImage::Trim() {
    if (image) {
        image = ImageUtils::CreateTrimed(*image);
    }
}

// Like Trim, this works on the decoded texture only, so GetImage has to come first even when the
// bytes are loaded.
std::shared_ptr<engine::Texture2D> CachedImage::GetImageReadable() {
    if (!image) {
        core::Log::Error(kLog, "image is null !");
        return nullptr;
    }
    RenderTexture target(image->width(), image->height());
    RenderTexture::Blit(*image, target);
    return ImageUtils::GetTexture2DFromRenderTexture(target);
}

engine::Routine CachedImage::StartLoadRequest() {
    std::weak_ptr<CachedImage> weak = weak_from_this();
    return LoadRequestRoutine(
        shared_from_this(), [weak](std::shared_ptr<engine::Texture2D> texture, std::string kind) {
            const std::shared_ptr<CachedImage> self = weak.lock();
            if (!self) {
                return;
            }
            // On failure the old texture and format stay and no version is recorded, but
            // loadInProgress is cleared either way so that nobody waits forever.
            if (texture) {
                self->image = std::move(texture);
                self->format = kind;
                if (const ImageManager* manager = self->owner.get()) {
                    manager->GetVersionManager()->SetImageVersion(
                        self->categoryName, self->fileName, self->version, self->format);
                }
            }
            self->loadInProgress = false;
        });
}

// Slots go out in queue order. With nbThreadsMax at 2 and both taken, C queues. If a slot frees up
// and newcomer D runs first, D finds C at the head and queues behind it, and C takes the slot on
// its own turn.
engine::Routine CachedImage::CoroutineWaitForThreadReady(std::shared_ptr<CachedImage> self) {
    bool inQueue = false;
    while (true) {
        // Read again on each turn, as the manager can disappear between frames.
        ImageManager* manager = self->owner.get();
        if (manager == nullptr) {
            co_return;  // the cache went with its routines; this one cannot run
        }
        std::deque<std::shared_ptr<CachedImage>>& queue = manager->imagesToLoadQueue;
        if (self->destroying) {
            if (inQueue) {
                // Leaves from the head, so the order of those behind it never changes.
                while (std::find(queue.begin(), queue.end(), self) != queue.end() &&
                       queue.front() != self) {
                    co_await engine::NextFrame();
                }
                if (!queue.empty() && queue.front() == self) {
                    queue.pop_front();
                }
            }
            // No loader exists yet to call LoadEnded, so the flag is cleared here.
            self->loadInProgress = false;
            co_return;
        }
        std::unique_lock<TimedLock> lock;
        // A failed lock costs one frame and the attempt is repeated. The lock is never held across
        // a co_await, since loaders need it to give their slots back.
        if (!manager->LockThreadCounter(lock)) {
            co_await engine::NextFrame();
            continue;
        }
        bool take = false;
        if (manager->currentThreadsCount >= manager->nbThreadsMax) {
            if (!inQueue) {
                queue.push_back(self);
                inQueue = true;
            }
        } else if (queue.empty()) {
            // An entry that is queued finds itself in the queue, so an empty queue means that this
            // one never joined and inQueue is already false.
            take = true;
        } else if (queue.front() == self) {
            queue.pop_front();
            inQueue = false;
            take = true;
        } else if (!inQueue) {
            queue.push_back(self);
            inQueue = true;
        }
        if (take) {
            // Counted while still locked, so that no other taker sees the same free slot. From
            // here the loader owes the slot back, whether it finishes or is aborted.
            ++manager->currentThreadsCount;
            lock.unlock();  // the loader gives its slot back under the same lock
            self->StartLoader(*manager);
            co_return;
        }
        lock.unlock();
        co_await engine::NextFrame();
    }
}

void CachedImage::StartLoader(ImageManager& manager) {
    loader = std::make_shared<CachedImageThreadLoader>(manager, shared_from_this());
    // LoadEnded resets the loader member; the local pointer keeps the object alive should the load
    // end inside start().
    const std::shared_ptr<CachedImageThreadLoader> started = loader;
    started->start();
}

void CachedImage::InternalDestroy() {
    // Set before the abort so that bytes arriving from now on are refused and a routine still
    // waiting for a slot gives up.
    destroying = true;
    // Held locally for the same reason as in StartLoader: ending the load drops the member while
    // Abort may still be running.
    if (const std::shared_ptr<CachedImageThreadLoader> running = loader) {
        running->Abort();
    }
    image.reset();
    rawImage.reset();
    if (const std::shared_ptr<CategoryImage> owning = category.lock()) {
        // By name, even when the name now maps to a newer entry: its holders keep it, and the
        // next request for the file makes a fresh one.
        owning->RemoveCachedImage(fileName);
    }
}

void CachedImage::TakeBytes(core::Bytes bytes) {
    if (destroying) {
        return;  // nobody can show it any more
    }
    // The format follows the file name here, not the content as in LoadRequestRoutine. The bytes
    // are not decoded, and IsLoaded stays false until LoadEnded.
    format = FormatOfFileName(fileName);
    rawImage = std::move(bytes);
}

// Called for success and failure alike. The outcome is read from what is left behind: with bytes
// or a texture IsLoaded turns true, with neither the load has failed.
void CachedImage::LoadEnded() {
    loader.reset();
    loadInProgress = false;
}
