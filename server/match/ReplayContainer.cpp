#include "server/match/ReplayContainer.h"

#include <zlib.h>

#include <stdexcept>

namespace server::replay {

namespace {
constexpr int kGzipWindow = 15 + 16;  // zlib's window bits with the gzip wrapper
}  // namespace

core::Bytes Pack(const platform::SocketObject& container) {
    const std::vector<uint8_t> raw = container.ToBinary();
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("replay: the compressor does not start");
    }
    core::Bytes out(deflateBound(&z, static_cast<uLong>(raw.size())) + 32);
    z.next_in = const_cast<Bytef*>(raw.data());
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&z, Z_FINISH);
    const size_t written = z.total_out;
    deflateEnd(&z);
    if (status != Z_STREAM_END) {
        throw std::runtime_error("replay: the container does not compress");
    }
    out.resize(written);
    return out;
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
        if (raw.size() > platform::kMaxSocketBinaryBytes) {
            status = Z_MEM_ERROR;
            break;
        }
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
