#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

// What a stored picture was stored as.
struct ImageVersion {
    std::string ID;  // the file name with its extension (its key)
    int32_t version = 0;
    std::string format;  // "png" or "jpg"

    friend bool operator==(const ImageVersion&, const ImageVersion&) = default;
};

// The version and format of every picture the cache has stored on the device, persisted in
// "versions.bin" in the data folder (beside the "pictures" folder). The file is a cache: one
// that is missing, cut short, of another layout or otherwise unreadable gives an empty table,
// and the pictures are then downloaded again.
//
// Threads: the main thread, the picture loaders and the writer share the table; every read and
// change holds fileVersionLock. WriteVersions never blocks: it asks the one writer thread for a
// rewrite, and rewrites asked while one runs are coalesced into one more, which writes the
// table as it stands then. The writer encodes a copy taken under the lock and replaces the file
// through a temporary file and a rename, so a reader never meets a torn file.
class ImageVersionManager {
public:
    using CategoryVersions = std::map<std::string, ImageVersion>;
    using Table = std::map<std::string, CategoryVersions>;

    static constexpr const char* kFileName = "versions.bin";
    // Caps on what a file may make us allocate.
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
    static constexpr uint32_t kMaxRecords = 1u << 20;

    // versions.bin lives in dataFolder.
    explicit ImageVersionManager(std::filesystem::path dataFolder);
    // Waits for the writer to finish what was asked.
    ~ImageVersionManager();
    ImageVersionManager(const ImageVersionManager&) = delete;
    ImageVersionManager& operator=(const ImageVersionManager&) = delete;

    // The stored version, or -1 when the category or the file is not in the table.
    int32_t GetImageVersion(const std::string& categoryName, const std::string& fileName) const;
    void SetImageVersion(const std::string& categoryName, const std::string& fileName,
                         int32_t newVersion, const std::string& format);
    std::optional<ImageVersion> GetRecord(const std::string& categoryName,
                                          const std::string& fileName) const;

    // Replaces the table by the file's content, or by an empty table.
    void ReadVersions();
    // Asks for a rewrite of the file on the writer thread and returns at once.
    void WriteVersions();
    // Blocks until every rewrite asked so far is done (tests, shutdown).
    void WaitForWrites();
    // Rewrites carried out so far (coalescing makes it at most the number asked).
    int32_t WritesDone() const;

    Table Snapshot() const;
    const std::filesystem::path& FilePath() const { return path_; }

    // The file form: "ARVB", format 1, the records, and a CRC-32 of all that (little-endian).
    static std::string Encode(const Table& table);
    // None for anything that is not a complete file of this form with safe names.
    static std::optional<Table> Decode(std::string_view bytes);

private:
    void WriterLoop();

    std::filesystem::path path_;
    mutable std::mutex fileVersionLock;
    Table versions;

    mutable std::mutex writerMutex_;
    std::condition_variable writerIdle_;
    bool writeRequested_ = false;
    bool writerRunning_ = false;
    int32_t writesDone_ = 0;
    std::thread writer_;
};
