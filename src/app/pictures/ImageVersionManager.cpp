/*
 * Keeps the table of stored pictures in memory and moves it to and from a checksummed binary file.
 * Reading decodes the whole file and swaps the result in, so records set before a read are lost.
 * Writing only raises a flag; a background thread copies the table, encodes it and replaces the
 * file until no request is left. fileVersionLock guards the table and writerMutex_ the writer's
 * flags and counter; the two are never held together, so they have no locking order to respect.
 */
#include "app/pictures/ImageVersionManager.h"

#include <array>
#include <cstring>
#include <exception>
#include <utility>

#include "app/async/BackgroundThreads.h"
#include "app/pictures/PictureNames.h"
#include "core/Log.h"
#include "platform/Files.h"

namespace {

constexpr char kMagic[4] = {'A', 'R', 'V', 'B'};
constexpr uint32_t kFormat = 1;
// Longest format text that Decode accepts; a longer one makes it refuse the whole file.
constexpr size_t kMaxFormatLength = 16;

// The usual reflected CRC-32, one table lookup per byte. The table is built on the first call, and
// static initialisation keeps that correct when two threads arrive together.
uint32_t Crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Shifting puts the low byte first whatever the processor's byte order: 0x01020304 is written as
// 04 03 02 01.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
    }
}

// A byte count followed by the raw bytes, without a terminator: "png" takes 4 + 3 = 7 bytes.
void PutText(std::string& out, const std::string& text) {
    PutU32(out, static_cast<uint32_t>(text.size()));
    out += text;
}

// Reads the body of the file, every length checked against what remains.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool U32(uint32_t& v) {
        // pos_ never passes the end, so this unsigned subtraction cannot wrap.
        if (bytes_.size() - pos_ < 4) {
            return false;
        }
        v = 0;
        for (int i = 0; i < 4; ++i) {
            // Without the step through unsigned char, a byte of 0x80 or more could be
            // sign-extended and spoil the higher bits.
            v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
        }
        pos_ += 4;
        return true;
    }

    // The length is checked against the cap and the remaining bytes before anything is copied. A
    // failure may leave the position after the length field, so the caller has to stop reading
    // there.
    bool Text(std::string& text, size_t maxLength) {
        uint32_t length = 0;
        if (!U32(length) || length > maxLength || bytes_.size() - pos_ < length) {
            return false;
        }
        text.assign(bytes_.substr(pos_, length));
        pos_ += length;
        return true;
    }

    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    // Only a view: the bytes must outlive the reader.
    std::string_view bytes_;
    size_t pos_ = 0;
};

}  // namespace

ImageVersionManager::ImageVersionManager(std::filesystem::path dataFolder)
    : path_(std::move(dataFolder) / kFileName) {}

ImageVersionManager::~ImageVersionManager() {
    WaitForWrites();
    // The writer clears writerRunning_ shortly before its thread really ends, and destroying a
    // joinable std::thread would terminate the program.
    if (writer_.joinable()) {
        writer_.join();
    }
}

int32_t ImageVersionManager::GetImageVersion(const std::string& categoryName,
                                             const std::string& fileName) const {
    const std::optional<ImageVersion> record = GetRecord(categoryName, fileName);
    return record ? record->version : -1;
}

// Uses find, since operator[] would insert empty entries. The record is returned as a copy, so it
// stays valid once the lock is released.
std::optional<ImageVersion> ImageVersionManager::GetRecord(const std::string& categoryName,
                                                           const std::string& fileName) const {
    std::lock_guard lock(fileVersionLock);
    const auto category = versions.find(categoryName);
    if (category == versions.end()) {
        return std::nullopt;
    }
    const auto file = category->second.find(fileName);
    if (file == category->second.end()) {
        return std::nullopt;
    }
    return file->second;
}

// Adds or overwrites the record in memory only; WriteVersions has to be called for it to reach the
// file.
void ImageVersionManager::SetImageVersion(const std::string& categoryName,
                                          const std::string& fileName, int32_t newVersion,
                                          const std::string& format) {
    std::lock_guard lock(fileVersionLock);
    versions[categoryName][fileName] = ImageVersion{fileName, newVersion, format};
}

ImageVersionManager::Table ImageVersionManager::Snapshot() const {
    std::lock_guard lock(fileVersionLock);
    return versions;
}

void ImageVersionManager::ReadVersions() {
    // Reading and decoding happen before the lock is taken, so other threads are not held up by
    // the disk. The table stays unset when ReadAll gives nothing, it throws FilesError, or Decode
    // refuses the bytes.
    std::optional<Table> table;
    try {
        if (const std::optional<std::string> bytes =
                platform::Files::ReadAll(path_, kMaxFileBytes)) {
            table = Decode(*bytes);
        }
    } catch (const platform::FilesError&) {
        table.reset();  // unreadable: the pictures are downloaded again
    }
    std::lock_guard lock(fileVersionLock);
    versions = table ? std::move(*table) : Table();
}

void ImageVersionManager::WriteVersions() {
    std::lock_guard lock(writerMutex_);
    // Set under the same mutex the writer holds when it decides to end: either it sees this
    // request, or writerRunning_ is already false and a new thread is started here.
    writeRequested_ = true;
    if (writerRunning_) {
        return;  // the running writer picks this request up
    }
    if (writer_.joinable()) {
        // Joining with writerMutex_ held cannot deadlock, because a writer that cleared
        // writerRunning_ has no further need of the mutex.
        writer_.join();  // an ended writer, at most finishing its return
    }
    writerRunning_ = true;
    try {
        writer_ = std::thread([this] { WriterLoop(); });
    } catch (const std::exception& e) {
        // No thread came up, so the flags are reset: waiters wake, and the next call tries again.
        writerRunning_ = false;
        writeRequested_ = false;
        writerIdle_.notify_all();
        core::Log::Warning("pictures", std::string("versions file not written: ") + e.what());
    }
}

void ImageVersionManager::WriterLoop() {
    BackgroundThreads::ApplyPriority(ThreadPriority::Lowest);
    while (true) {
        {
            std::lock_guard lock(writerMutex_);
            if (!writeRequested_) {
                writerRunning_ = false;
                writerIdle_.notify_all();
                return;
            }
            // Cleared before the snapshot is taken, so a request made during the write triggers
            // another pass. Three requests during one write lead to a single extra pass.
            writeRequested_ = false;
        }
        const std::string bytes = Encode(Snapshot());
        try {
            platform::Files::WriteAtomic(path_, bytes, 0600);
        } catch (const std::exception& e) {
            // The table in memory stays right and is written again after the next download.
            core::Log::Warning("pictures", std::string("versions file not written: ") + e.what());
        }
        std::lock_guard lock(writerMutex_);
        // Counts passes, including those whose write threw.
        ++writesDone_;
    }
}

// Returns at once when no writer is running. Requests made during the wait prolong it, since the
// same writer serves them.
void ImageVersionManager::WaitForWrites() {
    std::unique_lock lock(writerMutex_);
    writerIdle_.wait(lock, [this] { return !writerRunning_; });
}

int32_t ImageVersionManager::WritesDone() const {
    std::lock_guard lock(writerMutex_);
    return writesDone_;
}

// The maps iterate in key order, so equal tables give identical bytes. An empty table takes 16
// bytes: magic, format, category count and checksum.
std::string ImageVersionManager::Encode(const Table& table) {
    std::string out(kMagic, sizeof(kMagic));
    PutU32(out, kFormat);
    PutU32(out, static_cast<uint32_t>(table.size()));
    for (const auto& [category, files] : table) {
        PutText(out, category);
        PutU32(out, static_cast<uint32_t>(files.size()));
        for (const auto& [fileName, record] : files) {
            PutText(out, fileName);
            PutU32(out, static_cast<uint32_t>(record.version));
            PutText(out, record.format);
        }
    }
    // The checksum is computed before PutU32 appends it, so it covers everything written above.
    PutU32(out, Crc32(out));
    return out;
}

std::optional<ImageVersionManager::Table> ImageVersionManager::Decode(std::string_view bytes) {
    // 4 + 12 = 16 bytes is the size of an encoded empty table; the check also keeps the
    // subtractions of 4 below from wrapping.
    if (bytes.size() < sizeof(kMagic) + 12 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        return std::nullopt;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    uint32_t storedCrc = 0;
    if (!Reader(bytes.substr(bytes.size() - 4)).U32(storedCrc) || storedCrc != Crc32(body)) {
        return std::nullopt;
    }
    Reader in(body.substr(sizeof(kMagic)));
    uint32_t format = 0;
    uint32_t categories = 0;
    if (!in.U32(format) || format != kFormat || !in.U32(categories) || categories > kMaxRecords) {
        return std::nullopt;
    }
    Table table;
    uint32_t records = 0;
    for (uint32_t c = 0; c < categories; ++c) {
        std::string category;
        uint32_t files = 0;
        if (!in.Text(category, PictureNames::kMaxCategoryLength) ||
            !PictureNames::IsSafeCategory(category) || !in.U32(files) ||
            files > kMaxRecords - records) {
            return std::nullopt;
        }
        records += files;
        CategoryVersions& entries = table[category];
        for (uint32_t f = 0; f < files; ++f) {
            std::string fileName;
            uint32_t version = 0;
            std::string recordFormat;
            if (!in.Text(fileName, PictureNames::kMaxFileNameLength) ||
                !PictureNames::IsSafeFileName(fileName) || !in.U32(version) ||
                !in.Text(recordFormat, kMaxFormatLength)) {
                return std::nullopt;
            }
            // The cast restores negative versions, 0xFFFFFFFF becoming -1. A repeated name keeps
            // its last record.
            entries[fileName] = ImageVersion{fileName, static_cast<int32_t>(version), recordFormat};
        }
    }
    if (!in.AtEnd()) {
        return std::nullopt;
    }
    return table;
}
