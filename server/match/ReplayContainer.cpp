/*
 * Packs a replay's typed object into gzip and reads it back. Both Pack overloads feed a Deflater,
 * which collects compressed output as input arrives. The first encodes the whole object
 * beforehand, while the second splices already encoded messages in behind the head's bytes, so it
 * must patch the key count and write the same layout that ToBinary does. Unpack reverses either
 * result: it inflates under a size limit, then decodes, and turns failures of both steps into an
 * empty result.
 */
#include "server/match/ReplayContainer.h"

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace server::replay {

namespace {
constexpr int kGzipWindow = 15 + 16;  // zlib's window bits with the gzip wrapper

// gzip fed piece by piece.
class Deflater {
public:
    // When this throws, the destructor does not run, so deflateEnd only meets a stream that was
    // started.
    Deflater() {
        if (deflateInit2(&z_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8,
                         Z_DEFAULT_STRATEGY) != Z_OK) {
            throw std::runtime_error("replay: the compressor does not start");
        }
    }
    ~Deflater() { deflateEnd(&z_); }
    // zlib's internal state refers back to its own z_stream, so a copied z_ would not work and
    // would be ended twice.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void Add(const uint8_t* data, size_t size) { Run(data, size, Z_NO_FLUSH); }
    void Add(const std::vector<uint8_t>& bytes) { Add(bytes.data(), bytes.size()); }
    // Must be the last call: it writes the gzip trailer and moves the buffer out, and zlib refuses
    // further input after it.
    core::Bytes Finish() {
        Run(nullptr, 0, Z_FINISH);
        return std::move(out_);
    }

private:
    void Run(const uint8_t* data, size_t size, int flush) {
        z_.next_in = const_cast<Bytef*>(data);
        z_.avail_in = static_cast<uInt>(size);
        int status = Z_OK;
        // A completely filled block means that more output may be waiting, so deflate runs again.
        // Without a flush, a block left partly empty shows that the input is used up; when
        // finishing, only Z_STREAM_END counts, or the trailer could be cut off.
        do {
            uint8_t block[16384];
            z_.next_out = block;
            z_.avail_out = sizeof block;
            status = deflate(&z_, flush);
            if (status == Z_STREAM_ERROR) {
                throw std::runtime_error("replay: the container does not compress");
            }
            out_.insert(out_.end(), block, block + (sizeof block - z_.avail_out));
        } while (z_.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    }

    z_stream z_{};
    core::Bytes out_;
};

// Writes big-endian over four bytes that must already exist: 258 becomes 0, 0, 1, 2.
void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
    }
}

constexpr uint8_t kObjectTag = static_cast<uint8_t>(platform::SocketDataType::Object);
constexpr uint8_t kArrayTag = static_cast<uint8_t>(platform::SocketDataType::Array);
constexpr size_t kCountAt = 1;  // an object's byte form: its tag, then its count of keys
}  // namespace

core::Bytes Pack(const platform::SocketObject& container) {
    Deflater deflater;
    deflater.Add(container.ToBinary());
    return deflater.Finish();
}

core::Bytes Pack(const platform::SocketObject& head,
                 const std::array<const std::vector<core::Bytes>*, 2>& streams) {
    static constexpr const char* kKeys[] = {"replay_player_1", "replay_player_2"};
    std::vector<uint8_t> start = head.ToBinary();
    // The head's byte form is its tag, its count of keys and its entries: two more entries,
    // each a key and an array of the messages' own byte forms, follow them.
    uint32_t keys = 0;
    // The count is read big-endian, as PutU32 writes it: a head with 5 keys has 0, 0, 0, 5 here
    // and leaves with 0, 0, 0, 7.
    for (size_t i = 0; i < 4; ++i) {
        keys = (keys << 8) | start[kCountAt + i];
    }
    PutU32(start, kCountAt, keys + 2);
    size_t total = start.size();
    for (size_t s = 0; s < 2; ++s) {
        // One length byte, the key, then the array's tag and 4-byte count: 1 + 15 + 5 = 21 bytes
        // for each stream, even an empty one.
        total += 1 + std::char_traits<char>::length(kKeys[s]) + 5;
        for (const core::Bytes& message : *streams[s]) {
            // Only the tag is looked at, since the rest of the message is copied through
            // undecoded.
            if (message.empty() || message[0] != kObjectTag) {
                throw platform::SocketDataError("replay: a kept message that is not an object");
            }
            total += message.size();
        }
    }
    if (total > platform::kMaxSocketBinaryBytes) {
        throw platform::SocketDataError("replay: a container of " + std::to_string(total) +
                                        " bytes, past the limit of " +
                                        std::to_string(platform::kMaxSocketBinaryBytes));
    }
    Deflater deflater;
    deflater.Add(start);
    for (size_t s = 0; s < 2; ++s) {
        const std::string key = kKeys[s];
        // The key's length has a single byte, which is enough for these 15-character keys.
        std::vector<uint8_t> entry{static_cast<uint8_t>(key.size())};
        entry.insert(entry.end(), key.begin(), key.end());
        entry.push_back(kArrayTag);
        entry.resize(entry.size() + 4);
        PutU32(entry, entry.size() - 4, static_cast<uint32_t>(streams[s]->size()));
        deflater.Add(entry);
        for (const core::Bytes& message : *streams[s]) {
            deflater.Add(message);
        }
    }
    return deflater.Finish();
}

std::optional<platform::SocketObject> Unpack(const core::Bytes& bytes) {
    z_stream z{};
    if (inflateInit2(&z, kGzipWindow) != Z_OK) {
        return std::nullopt;
    }
    std::vector<uint8_t> raw;
    uint8_t block[32768];
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = block;
        z.avail_out = sizeof block;
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            break;
        }
        raw.insert(raw.end(), block, block + (sizeof block - z.avail_out));
        // Checked after each block, so a small input that inflates enormously is stopped at most
        // one block past the limit. The changed status sends it to the failure return below.
        if (raw.size() > platform::kMaxSocketBinaryBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        // A full block is no sign of truncation, because inflate may still hold output; only
        // leftover room with no input left is.
        if (status == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            status = Z_BUF_ERROR;  // the input ended before the stream did
            break;
        }
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END) {
        return std::nullopt;
    }
    try {
        return platform::SocketObject::FromBinary(raw);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace server::replay
