/*
 * Packs already encoded frames into the request and response bodies of the HTTP tunnel, unpacks
 * those bodies again, and locates the body in the raw bytes of an HTTP answer. Both bodies start
 * with a version byte, an op or state byte and a length-prefixed id; a request adds a four-byte
 * sequence before its frames. The encoders write the fields in the order in which the decoders
 * pull them from BodyReader, so the two sides must change together. Malformed input ends in
 * SocketDataError, and nothing is kept between calls.
 */
#include "platform/socket/wire/SocketTunnel.h"

#include <cctype>
#include <charconv>

namespace platform {

namespace {

// Bounds how much may pile up without the blank line that ends a head; exactly 16384 bytes still
// wait for more.
constexpr size_t kMaxResponseHeadBytes = 16 * 1024;

// Only the text is lowered, so the prefix must be passed in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Without the cast, bytes above 127 would reach tolower as negative values where char is
        // signed, which is undefined behaviour.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

void PutId(std::vector<uint8_t>& out, const std::string& id) {
    // An empty id passes because an Open has none; it is written as the length byte 0 alone.
    if (!id.empty() && !IsSocketTunnelId(id))
        throw SocketDataError("tunnel: bad id");
    out.push_back(static_cast<uint8_t>(id.size()));
    out.insert(out.end(), id.begin(), id.end());
}

void PutFrames(std::vector<uint8_t>& out, std::span<const std::vector<uint8_t>> frames) {
    size_t total = 0;
    for (const auto& frame : frames)
        total += frame.size();
    // The limit covers all frames of the body together, and is checked before any of them is
    // copied.
    if (total > kMaxSocketTunnelFrameBytes)
        throw SocketDataError("tunnel: too many frame bytes in one body");
    out.reserve(out.size() + total);
    for (const auto& frame : frames)
        out.insert(out.end(), frame.begin(), frame.end());
}

// Reads the fields shared by both bodies, front to back.
class BodyReader {
public:
    explicit BodyReader(std::span<const uint8_t> body) : body_(body) {
        if (body.size() > kMaxSocketTunnelBodyBytes)
            throw SocketDataError("tunnel: body too large");
        // This consumes the version byte, so the decoders' first read is the op or state byte.
        if (Byte() != kSocketTunnelVersion)
            throw SocketDataError("tunnel: unknown version");
    }

    uint8_t Byte() {
        if (at_ >= body_.size())
            throw SocketDataError("tunnel: body cut short");
        return body_[at_++];
    }

    // Most significant byte first: 00 00 01 02 gives 258. The encoder's shifts from 24 down to 0
    // must keep the same order.
    uint32_t U32() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | Byte();
        return value;
    }

    std::string Id() {
        const size_t length = Byte();
        if (length != 0 && length != kSocketTunnelIdLength)
            throw SocketDataError("tunnel: bad id length");
        // at_ never passes the end of the body, so the subtraction cannot wrap.
        if (body_.size() - at_ < length)
            throw SocketDataError("tunnel: body cut short");
        std::string id(reinterpret_cast<const char*>(body_.data() + at_), length);
        at_ += length;
        if (!id.empty() && !IsSocketTunnelId(id))
            throw SocketDataError("tunnel: bad id");
        return id;
    }

    // The rest: whole frames only.
    std::span<const uint8_t> Rest() const { return body_.subspan(at_); }

    std::vector<SocketMessage> Messages() {
        SocketFrameReader reader;
        reader.Feed(body_.subspan(at_));
        std::vector<SocketMessage> messages;
        while (auto message = reader.Next())
            messages.push_back(std::move(*message));
        // No later data can complete a frame here, unlike on a socket, so bytes left over after
        // the last message mean a broken body.
        if (reader.BufferedBytes() != 0)
            throw SocketDataError("tunnel: a frame is cut short");
        return messages;
    }

private:
    std::span<const uint8_t> body_;
    size_t at_ = 0;
};

}  // namespace

bool IsSocketTunnelId(const std::string& id) {
    if (id.size() != kSocketTunnelIdLength)
        return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::vector<uint8_t> EncodeSocketTunnelRequest(SocketTunnelOp op, const std::string& id,
                                               uint32_t seq,
                                               std::span<const std::vector<uint8_t>> frames) {
    std::vector<uint8_t> out{kSocketTunnelVersion, static_cast<uint8_t>(op)};
    PutId(out, id);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(seq >> shift));
    PutFrames(out, frames);
    return out;
}

std::vector<uint8_t> EncodeSocketTunnelResponse(bool closed, const std::string& id,
                                                std::span<const std::vector<uint8_t>> frames) {
    std::vector<uint8_t> out{kSocketTunnelVersion, static_cast<uint8_t>(closed ? 1 : 0)};
    PutId(out, id);
    PutFrames(out, frames);
    return out;
}

SocketTunnelRequest DecodeSocketTunnelRequest(std::span<const uint8_t> body) {
    BodyReader reader(body);
    SocketTunnelRequest request;
    const uint8_t op = reader.Byte();
    // Checked before the cast, so that request.op holds a named value. The range test relies on
    // the ops being numbered without gaps.
    if (op < static_cast<uint8_t>(SocketTunnelOp::Open) ||
        op > static_cast<uint8_t>(SocketTunnelOp::Close))
        throw SocketDataError("tunnel: unknown op");
    request.op = static_cast<SocketTunnelOp>(op);
    request.id = reader.Id();
    request.seq = reader.U32();
    if (request.op == SocketTunnelOp::Open && (!request.id.empty() || request.seq != 0))
        throw SocketDataError("tunnel: an open takes no id and sequence 0");
    if (request.op != SocketTunnelOp::Open && request.id.empty())
        throw SocketDataError("tunnel: missing id");
    request.messages = reader.Messages();
    return request;
}

SocketTunnelResponse DecodeSocketTunnelResponse(std::span<const uint8_t> body) {
    BodyReader reader(body);
    SocketTunnelResponse response;
    const uint8_t state = reader.Byte();
    if (state > 1)
        throw SocketDataError("tunnel: unknown state");
    response.closed = state == 1;
    response.id = reader.Id();
    if (response.id.empty())
        throw SocketDataError("tunnel: missing id");
    const auto rest = reader.Rest();
    // The body limit alone does not ensure this: it allows 64 bytes beyond the frames, but the
    // fields before them take 35, so up to 29 bytes too many could get this far.
    if (rest.size() > kMaxSocketTunnelFrameBytes)
        throw SocketDataError("tunnel: too many frame bytes in one body");
    response.frames.assign(rest.begin(), rest.end());
    return response;
}

// Pass everything received so far, from the first byte of the answer: each call searches afresh,
// and bodyStart counts from the start of data. The body itself need not be there yet; with
// bodyStart 40 and contentLength 100 it is complete at 140 bytes.
std::optional<SocketTunnelHttpHead> ParseSocketTunnelHttpHead(std::string_view data) {
    const size_t end = data.find("\r\n\r\n");
    if (end == std::string_view::npos) {
        if (data.size() > kMaxResponseHeadBytes)
            throw SocketDataError("tunnel: response head too large");
        return std::nullopt;
    }
    SocketTunnelHttpHead head;
    head.bodyStart = end + 4;
    std::string_view lines = data.substr(0, end);
    const size_t firstEnd = lines.find("\r\n");
    const std::string_view status = lines.substr(0, firstEnd);
    // "HTTP/1.1 200" is the shortest form taken: 12 characters, the space at 8 and the code at 9
    // to 11. The length test comes first because the indexing below depends on it.
    if (status.size() < 12 || !status.starts_with("HTTP/1.") || status[8] != ' ')
        throw SocketDataError("tunnel: not an HTTP response");
    const auto code = std::from_chars(status.data() + 9, status.data() + 12, head.status);
    // from_chars accepts a minus sign, so "-12" parses in full and only the lower bound refuses
    // it, as it does "099". The pointer test catches codes such as "20x".
    if (code.ec != std::errc() || code.ptr != status.data() + 12 || head.status < 100 ||
        (status.size() > 12 && status[12] != ' '))
        throw SocketDataError("tunnel: bad HTTP status");
    bool haveLength = false;
    lines = firstEnd == std::string_view::npos ? std::string_view() : lines.substr(firstEnd + 2);
    while (!lines.empty()) {
        const size_t next = lines.find("\r\n");
        const std::string_view line = lines.substr(0, next);
        lines = next == std::string_view::npos ? std::string_view() : lines.substr(next + 2);
        // The end of the body is known from contentLength alone, so no other framing can be
        // followed.
        if (StartsWithNoCase(line, "transfer-encoding:"))
            throw SocketDataError("tunnel: chunked responses are not taken");
        if (StartsWithNoCase(line, "content-length:")) {
            const std::string_view value = Trim(line.substr(15));
            size_t length = 0;
            const auto parsed = std::from_chars(value.data(), value.data() + value.size(), length);
            // The whole value must be digits, so "12, 12" is refused, while two separate headers
            // that both say 12 pass.
            if (value.empty() || parsed.ec != std::errc() ||
                parsed.ptr != value.data() + value.size() ||
                (haveLength && length != head.contentLength))
                throw SocketDataError("tunnel: bad Content-Length");
            if (length > kMaxSocketTunnelBodyBytes)
                throw SocketDataError("tunnel: response too large");
            head.contentLength = length;
            haveLength = true;
        }
    }
    // The flag tells a missing header from a valid "Content-Length: 0".
    if (!haveLength)
        throw SocketDataError("tunnel: response without Content-Length");
    return head;
}

}  // namespace platform
