#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The platform's sharing: a picture and its text handed to the system's share sheet. Linux has
// no share sheet: the stand-in keeps each share in the data folder ("shares/share-N.png" with
// "share-N.txt" beside it), where the player finds it to post it himself.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // The picture (PNG bytes) and the text; returns where the share went, or an empty path
    // when it could not be kept.
    virtual std::filesystem::path Share(const std::vector<uint8_t>& png,
                                        const std::string& text) = 0;

    static ShareSheet& Current();
    // Null puts the saving stand-in back (as the statics reset does).
    static void SetCurrent(std::unique_ptr<ShareSheet> sheet);
};

class SavingShareSheet final : public ShareSheet {
public:
    std::filesystem::path Share(const std::vector<uint8_t>& png, const std::string& text) override;
};

}  // namespace platform
