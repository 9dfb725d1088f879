/*
 * Turns a stored match into bytes and back, and merges its two move streams into one feed. Encode
 * goes from the fields to a typed object, to its binary form, to gzip; Decode takes the same steps
 * backwards through Inflate, DecodeInflated and FromSocketObject. Reading stops at the first stage
 * that fails, with the reason left in the caller's error string and no partly filled container
 * returned. FeedOrder works on the fields alone and relies on firstPlayer and on the turn switches
 * inside the streams.
 */
#include "match/sync/record/ReplayContainer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <exception>

using platform::SocketArray;
using platform::SocketDataType;
using platform::SocketObject;

namespace {

constexpr const char* kPlayersHeroes = "players_heroes";
constexpr const char* kStartGold = "start_gold";
constexpr const char* kFirstPlayer = "first_player";
constexpr const char* kPlayer1Info = "player1_info";
constexpr const char* kPlayer2Info = "player2_info";
constexpr const char* kReplayPlayer1 = "replay_player_1";
constexpr const char* kReplayPlayer2 = "replay_player_2";
constexpr const char* kPlayerDbId = "player_db_id";
constexpr const char* kNickname = "nickname";
constexpr const char* kScore = "score";
constexpr const char* kTurnParam = "turn_param";
constexpr const char* kMsgId = "msgID";

// gzip framing for deflateInit2/inflateInit2: 15 window bits plus 16.
constexpr int kGzipWindowBits = 15 + 16;

// The type is asked for only once the key is known to be there. The match is exact: an Int does
// not pass for a Long, so a reader that takes both has to ask twice.
bool Has(const SocketObject& object, const char* key, SocketDataType type) {
    return object.ContainsKey(key) && object.GetType(key) == type;
}

SocketObject PlayerInfoObject(const ReplayContainer::PlayerInfo& info) {
    SocketObject object;
    object.PutLong(kPlayerDbId, info.playerDbId);
    object.PutUtfString(kNickname, info.nickname);
    object.PutInt(kScore, info.score);
    return object;
}

// A panel whose keys are missing or mistyped keeps their defaults.
ReplayContainer::PlayerInfo ReadPlayerInfo(const SocketObject& object) {
    ReplayContainer::PlayerInfo info;
    // PlayerInfoObject writes the id as a Long; an Int is taken as well and widened.
    if (Has(object, kPlayerDbId, SocketDataType::Long)) {
        info.playerDbId = object.GetLong(kPlayerDbId);
    } else if (Has(object, kPlayerDbId, SocketDataType::Int)) {
        info.playerDbId = object.GetInt(kPlayerDbId);
    }
    if (Has(object, kNickname, SocketDataType::Text)) {
        info.nickname = object.GetUtfString(kNickname);
    }
    if (Has(object, kScore, SocketDataType::Int)) {
        info.score = object.GetInt(kScore);
    }
    return info;
}

SocketArray StreamArray(const std::vector<SocketObject>& stream) {
    SocketArray array;
    for (const SocketObject& message : stream) {
        array.AddSocketObject(message);
    }
    return array;
}

// On failure the stream may already hold the entries before the bad one. FromSocketObject then
// drops the whole container, so a caller must not use the stream after false.
bool ReadStream(const SocketObject& object, const char* key, std::vector<SocketObject>& stream,
                std::string& error) {
    if (!Has(object, key, SocketDataType::Array)) {
        error = std::string("no array \"") + key + "\"";
        return false;
    }
    const SocketArray array = object.GetSocketArray(key);
    stream.reserve(array.Size());
    for (size_t i = 0; i < array.Size(); ++i) {
        if (array.GetType(i) != SocketDataType::Object) {
            error = std::string("\"") + key + "\" entry " + std::to_string(i) + " is not an object";
            return false;
        }
        stream.push_back(array.GetSocketObject(i));
    }
    return true;
}

}  // namespace

// An empty result means failure. Even empty input deflates to a gzip header and trailer, so a
// success has bytes in it.
std::vector<uint8_t> ReplayContainer::Deflate(std::span<const uint8_t> bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    // deflateBound gives the worst case for the settings just initialised, so one Z_FINISH call
    // can take the whole input. There is no loop to grow the buffer: a smaller one would end short
    // of Z_STREAM_END and be answered as a failure.
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : std::vector<uint8_t>{};
}

std::optional<std::vector<uint8_t>> ReplayContainer::Inflate(std::span<const uint8_t> bytes,
                                                             size_t maxBytes) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) {
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    std::array<uint8_t, kBlockBytes> block{};
    size_t offset = 0;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        // The next piece of input is handed over only when the last one is used up. With all input
        // consumed the loop may still come round with avail_in 0, because inflate can hold output
        // that did not fit the previous block.
        if (stream.avail_in == 0 && offset < bytes.size()) {
            const size_t take = std::min(kBlockBytes, bytes.size() - offset);
            stream.next_in = const_cast<Bytef*>(bytes.data() + offset);
            stream.avail_in = static_cast<uInt>(take);
            offset += take;
        }
        stream.next_out = block.data();
        stream.avail_out = static_cast<uInt>(block.size());
        result = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = block.size() - stream.avail_out;
        if (result != Z_OK && result != Z_STREAM_END) {
            break;  // broken data, or truncated input (Z_BUF_ERROR with nothing left)
        }
        // Checked before the append, so out never grows past maxBytes and small input that expands
        // enormously costs at most one extra block. Exactly maxBytes still passes: at the default
        // of 33554432 bytes, 1024 full blocks of 32768 fit and one more byte is refused.
        if (out.size() + produced > maxBytes) {
            result = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(produced));
        if (result == Z_OK && produced == 0 && stream.avail_in == 0 && offset >= bytes.size()) {
            result = Z_BUF_ERROR;  // the input ended before the stream did
            break;
        }
    }
    inflateEnd(&stream);
    // Only a stream that reached its end counts; the output gathered before an error or the size
    // limit is dropped.
    if (result != Z_STREAM_END) {
        return std::nullopt;
    }
    return out;
}

SocketObject ReplayContainer::ToSocketObject() const {
    SocketObject object;
    object.PutSocketObject(kPlayersHeroes, playersHeroes);
    object.PutInt(kStartGold, startGold);
    object.PutInt(kFirstPlayer, firstPlayer);
    // An absent panel leaves its key out instead of writing default values, so the flag survives a
    // round trip through FromSocketObject.
    if (hasPlayer1Info) {
        object.PutSocketObject(kPlayer1Info, PlayerInfoObject(player1Info));
    }
    if (hasPlayer2Info) {
        object.PutSocketObject(kPlayer2Info, PlayerInfoObject(player2Info));
    }
    object.PutSocketArray(kReplayPlayer1, StreamArray(replayPlayer1));
    object.PutSocketArray(kReplayPlayer2, StreamArray(replayPlayer2));
    return object;
}

std::optional<ReplayContainer> ReplayContainer::FromSocketObject(const SocketObject& object,
                                                                 std::string& error) {
    ReplayContainer container;
    if (!Has(object, kPlayersHeroes, SocketDataType::Object)) {
        error = "no object \"players_heroes\"";
        return std::nullopt;
    }
    container.playersHeroes = object.GetSocketObject(kPlayersHeroes);
    if (!Has(object, kStartGold, SocketDataType::Int)) {
        error = "no integer \"start_gold\"";
        return std::nullopt;
    }
    container.startGold = object.GetInt(kStartGold);
    if (!Has(object, kFirstPlayer, SocketDataType::Int)) {
        error = "no integer \"first_player\"";
        return std::nullopt;
    }
    container.firstPlayer = object.GetInt(kFirstPlayer);
    // FeedOrder takes its starting side from this value, and would treat anything but 2 as side 1,
    // so other numbers are refused here.
    if (container.firstPlayer != 1 && container.firstPlayer != 2) {
        error = "\"first_player\" is " + std::to_string(container.firstPlayer) + ", not 1 or 2";
        return std::nullopt;
    }
    // Unlike the keys above, a panel that is missing or is not an object is no error: its flag
    // stays false and reading goes on.
    if (Has(object, kPlayer1Info, SocketDataType::Object)) {
        container.hasPlayer1Info = true;
        container.player1Info = ReadPlayerInfo(object.GetSocketObject(kPlayer1Info));
    }
    if (Has(object, kPlayer2Info, SocketDataType::Object)) {
        container.hasPlayer2Info = true;
        container.player2Info = ReadPlayerInfo(object.GetSocketObject(kPlayer2Info));
    }
    if (!ReadStream(object, kReplayPlayer1, container.replayPlayer1, error) ||
        !ReadStream(object, kReplayPlayer2, container.replayPlayer2, error)) {
        return std::nullopt;
    }
    return container;
}

// Empty when Deflate fails.
std::vector<uint8_t> ReplayContainer::Encode() const {
    const std::vector<uint8_t> bytes = ToSocketObject().ToBinary();
    return Deflate(bytes);
}

std::optional<ReplayContainer> ReplayContainer::DecodeInflated(std::span<const uint8_t> inflated,
                                                               std::string& error) {
    SocketObject object;
    // The parser reports malformed bytes by throwing; the exception ends here and becomes an error
    // text, as with the other failures.
    try {
        object = SocketObject::FromBinary(inflated);
    } catch (const std::exception& e) {
        error = std::string("not a typed object: ") + e.what();
        return std::nullopt;
    }
    return FromSocketObject(object, error);
}

std::optional<ReplayContainer> ReplayContainer::Decode(std::span<const uint8_t> compressed,
                                                       std::string& error) {
    const std::optional<std::vector<uint8_t>> inflated = Inflate(compressed);
    if (!inflated) {
        // Inflate answers none for all of these causes alike, so one message names them together.
        error = "not gzip, truncated, or larger than " + std::to_string(kMaxInflatedBytes) +
                " bytes inflated";
        return std::nullopt;
    }
    return DecodeInflated(*inflated, error);
}

// Only the text "0" counts; a "turn_param" stored as a number is not a switch.
bool ReplayContainer::IsSwitchOfTurn(const SocketObject& message) {
    return Has(message, kTurnParam, SocketDataType::Text) &&
           message.GetUtfString(kTurnParam) == "0";
}

// Each side has its own cursor, so a side resumes where its last turn stopped. With firstPlayer 2,
// side 2 holding A and a switch, and side 1 holding B and a switch, the feed is A, switch, B,
// switch with msgID 0 to 3; side 2 is then used up and feeding ends. Messages still waiting on the
// other side at that point are left out.
std::vector<SocketObject> ReplayContainer::FeedOrder() const {
    const std::vector<SocketObject>* streams[2] = {&replayPlayer1, &replayPlayer2};
    size_t next[2] = {0, 0};
    int side = firstPlayer == 2 ? 1 : 0;
    std::vector<SocketObject> feed;
    feed.reserve(replayPlayer1.size() + replayPlayer2.size());
    while (next[side] < streams[side]->size()) {
        SocketObject message = (*streams[side])[next[side]++];
        message.PutInt(kMsgId, static_cast<int32_t>(feed.size()));
        // Asked before the push, which moves the message away and leaves nothing dependable to
        // read.
        const bool switches = IsSwitchOfTurn(message);
        feed.push_back(std::move(message));
        if (switches) {
            side = 1 - side;
        }
    }
    return feed;
}
