/*
 * Keeps one process-wide share sheet, made on first use as the sheet that saves to disk unless
 * another was set. A share goes into a numbered pair of files under the persistent data folder,
 * and its caller gets the picture's path, or an empty path after a logged warning.
 */
#include "platform/ShareSheet.h"

#include <fstream>
#include <system_error>
#include <utility>

#include "core/Log.h"
#include "core/Statics.h"
#include "platform/Files.h"

namespace platform {
namespace {

std::unique_ptr<ShareSheet>& Slot() {
    static std::unique_ptr<ShareSheet> sheet;
    static const bool registered = [] {
        core::Statics::Register("platform::ShareSheet", [] { sheet.reset(); });
        return true;
    }();
    (void)registered;
    return sheet;
}

bool WriteAll(const std::filesystem::path& path, const char* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

}  // namespace

ShareSheet& ShareSheet::Current() {
    std::unique_ptr<ShareSheet>& sheet = Slot();
    if (!sheet) {
        sheet = std::make_unique<SavingShareSheet>();
    }
    return *sheet;
}

// Destroys the previous sheet, so references from an earlier Current() end here. After a null, the
// next Current() makes the saving sheet.
void ShareSheet::SetCurrent(std::unique_ptr<ShareSheet> sheet) {
    Slot() = std::move(sheet);
}

std::filesystem::path SavingShareSheet::Share(const std::vector<uint8_t>& png,
                                              const std::string& text) {
    const std::filesystem::path folder = Files::PersistentDataPath() / "shares";
    std::error_code error;
    // A failure is not reported at this point: without the folder the files cannot be opened, and
    // the write below ends in the warning and the empty path.
    std::filesystem::create_directories(folder, error);
    // The first free number: earlier shares are kept.
    for (int n = 1; n < 100000; ++n) {
        const std::filesystem::path picture = folder / ("share-" + std::to_string(n) + ".png");
        // Only the picture's name decides whether a number is taken, and gaps are filled: with
        // share-1.png and share-3.png present, the next share is number 2. A failed check counts
        // as free and leaves the verdict to the write.
        if (std::filesystem::exists(picture, error)) {
            continue;
        }
        std::filesystem::path words = picture;
        words.replace_extension(".txt");
        if (!WriteAll(picture, reinterpret_cast<const char*>(png.data()), png.size()) ||
            !WriteAll(words, text.data(), text.size())) {
            core::Log::Warning("share", "cannot keep the share in " + folder.string());
            return {};
        }
        core::Log::Info("share", "kept the share as " + picture.string());
        return picture;
    }
    core::Log::Warning("share", "no free share name left in " + folder.string());
    return {};
}

}  // namespace platform
