/*
 * Turns JSON into gzip bytes and gzip bytes back into UTF-8 text. Packing serialises the value and
 * deflates it in one call. Unpacking inflates chunk by chunk, member after member, and then picks
 * the decoder from the leading byte-order mark. Failures that zlib reports, and standard
 * exceptions thrown while packing, come back as nullopt, so callers test the result.
 */
#include "serializer/Compression.h"

#include <zlib.h>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "serializer/Utf8.h"

namespace {

constexpr int kGzipWindow = 15 + 16;  // zlib: a gzip wrapper, not zlib's own

std::optional<core::Bytes> Gzip(const std::string& text) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        return std::nullopt;
    }
    // The output is sized for the worst case up front, which lets a single deflate call with
    // Z_FINISH consume the whole text. The bound is asked for after deflateInit2 because it
    // depends on the chosen settings and wrapper.
    core::Bytes out(deflateBound(&z, static_cast<uLong>(text.size())) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    const size_t written = out.size() - z.avail_out;
    // The stream state is released before the result is judged, so the failure return below does
    // not leak it.
    deflateEnd(&z);
    if (rc != Z_STREAM_END) {
        return std::nullopt;
    }
    out.resize(written);
    return out;
}

// Encodes one code point in one to four bytes, the lead byte carrying the high bits and each
// following byte six more. For example 0x20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes from offset start, which the caller sets past the byte-order mark. Malformed input never
// fails here: it turns into U+FFFD.
std::string FromUtf16(const core::Bytes& b, size_t start, bool bigEndian) {
    std::string out;
    const auto unit = [&](size_t i) -> uint32_t {
        return bigEndian ? (b[i] << 8 | b[i + 1]) : (b[i + 1] << 8 | b[i]);
    };
    size_t i = start;
    while (i + 1 < b.size()) {
        uint32_t u = unit(i);
        i += 2;
        // A high surrogate counts only with a low one right after it. D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. Without a partner it is replaced, and the next unit is
        // then decoded on its own.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < b.size() && unit(i) >= 0xDC00 &&
            unit(i) <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (unit(i) - 0xDC00);
            i += 2;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = 0xFFFD;
        }
        AppendUtf8(out, u);
    }
    // An odd byte count leaves half a unit at the end.
    if (i < b.size()) {
        AppendUtf8(out, 0xFFFD);
    }
    return out;
}

// The mark itself is dropped from the result; bytes without a mark are taken as UTF-8.
std::string DecodeText(const core::Bytes& b) {
    if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        return Ostrel::utf8::Sanitize(
            std::string_view(reinterpret_cast<const char*>(b.data()) + 3, b.size() - 3));
    }
    if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        return FromUtf16(b, 2, false);
    }
    if (b.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        return FromUtf16(b, 2, true);
    }
    return Ostrel::utf8::Sanitize(
        std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

}  // namespace

std::optional<core::Bytes> Compression::ZipJSON(const core::Value& jsn) {
    try {
        return Gzip(core::ToJson(jsn));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// dump throws on strings that are not valid UTF-8, which ends as nullopt here.
std::optional<core::Bytes> Compression::ZipJSON(const nlohmann::json& jsn) {
    try {
        return Gzip(jsn.dump());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> Compression::UnZip(const core::Bytes& byteArray) {
    z_stream z{};
    if (inflateInit2(&z, kGzipWindow) != Z_OK) {
        return std::nullopt;
    }
    // Frees the inflate state on every return below.
    struct End {
        z_stream* z;
        ~End() { inflateEnd(z); }
    } end{&z};
    z.next_in = const_cast<Bytef*>(byteArray.data());
    z.avail_in = static_cast<uInt>(byteArray.size());
    core::Bytes out;
    unsigned char chunk[16384];
    bool finished = false;
    while (true) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        const int rc = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        // Checked after each chunk, so out passes the limit by at most one chunk of 16384 bytes
        // before the input is refused.
        if (out.size() > kMaxTextBytes) {
            return std::nullopt;
        }
        if (rc == Z_STREAM_END) {
            finished = true;
            if (z.avail_in == 0) {
                break;
            }
            // Another gzip member follows.
            if (inflateReset(&z) != Z_OK) {
                return std::nullopt;
            }
            // The reset keeps the unread input, so inflating goes on at the next member. From here
            // the result counts as complete only once that member ends too; trailing bytes that
            // are not gzip therefore fail the whole call.
            finished = false;
            continue;
        }
        if (rc != Z_OK) {
            return std::nullopt;  // not gzip, corrupt
        }
        // A full chunk may mean that more output is pending, so the loop stops only when space was
        // left over as well.
        if (z.avail_in == 0 && z.avail_out != 0) {
            break;  // input ran out mid-stream
        }
    }
    if (!finished) {
        return std::nullopt;  // truncated
    }
    return DecodeText(out);
}
