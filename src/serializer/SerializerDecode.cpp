/*
 * Turns the bytes of a message back into a Value. Decode resets the state of the previous message,
 * steps over a two-byte header and hands over to ReadInto, which reads one tag byte, picks a
 * reader by it and comes back for nested values. A table of entries is kept as raw views into the
 * message; ReadReference decodes an entry when a reference first names it and stores the result
 * for later references. The readers share one cursor, position, and advance it past what they
 * consume. Entries and depth live in members, so a serializer works on one message at a time and
 * the bytes must stay alive meanwhile.
 */
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "core/FormatError.h"
#include "core/Reflect.h"
#include "serializer/BoneWeight.h"
#include "serializer/DateConvert.h"
#include "serializer/SceneCodecs.h"
#include "serializer/Serializer.h"
#include "serializer/SerializerState.h"
#include "serializer/ULog.h"
#include "serializer/Utf8.h"
#include "serializer/WireTypes.h"

namespace Ostrel {

using core::Value;

// The scene layer's kinds travel under the tags the format reserves for them.
static_assert(TagByte(WireTag::Mesh) == static_cast<uint8_t>(SceneKind::Mesh));
static_assert(TagByte(WireTag::Texture2D) == static_cast<uint8_t>(SceneKind::Texture2D));
static_assert(TagByte(WireTag::PhysicsMaterial) ==
              static_cast<uint8_t>(SceneKind::PhysicsMaterial));
static_assert(TagByte(WireTag::GameObject) == static_cast<uint8_t>(SceneKind::GameObject));
static_assert(TagByte(WireTag::Material) == static_cast<uint8_t>(SceneKind::Material));
static_assert(TagByte(WireTag::TerrainData) == static_cast<uint8_t>(SceneKind::TerrainData));

namespace {

// Counts code points by skipping continuation bytes (10xxxxxx): "é" is the two bytes C3 A9 and
// counts as 1. This relies on well-formed text, which DecodeObject has because DecodeString mends
// the name first.
size_t CharacterCount(std::string_view utf8Text) {
    size_t n = 0;
    for (char c : utf8Text) {
        n += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
    }
    return n;
}

// The name comes from the message and may be very long, so the error quotes at most its first 64
// bytes.
WireType ResolvedType(const std::string& name, std::string_view container) {
    WireType type = WireType::Find(name);
    if (!type.ok()) {
        throw DecodeError("Serializer: the " + std::string(container) + " type \"" +
                          name.substr(0, 64) + "\" names no known type");
    }
    return type;
}

// Runs after the item has been read, so the cursor already stands behind the offending item when
// this throws.
void CheckFits(const WireType& type, const Value& value, std::string_view container,
               int32_t index) {
    if (!type.Accepts(value)) {
        throw DecodeError("Serializer: item " + std::to_string(index) + " of a " +
                          std::string(container) + " of \"" + type.Name() + "\" is " +
                          core::KindName(value.kind()));
    }
}

// A text's bytes as they stand (counted and bounded by the bytes left).
inline std::string_view TextBytes(ByteView bytes, size_t& position) {
    const int32_t n = wire::GetCount(bytes, position, 1, "a text length");
    // The view borrows the message's memory: it must be used or copied before those bytes go away.
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data() + position),
                               static_cast<size_t>(n));
    position += static_cast<size_t>(n);
    return raw;
}

// Whether the n bytes at `at` are all ASCII, for a text of at most 16 bytes with 16 bytes of the
// message from `at` on (read as two words and masked to the text): the keys and most names of a
// message are such texts. False leaves the answer to utf8::IsValid.
bool ShortAscii(ByteView bytes, size_t at, size_t n) {
    // The masks below take the first text byte to be the lowest byte of the word. On other byte
    // orders the answer is left to the full check, which gives the same result more slowly.
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    }
    // Both loads below take 8 bytes whatever n is, so a short text close to the end of the message
    // is turned away here. The subtraction cannot wrap, because at lies inside the message.
    if (n > 16 || bytes.size() - at < 16) {
        return false;
    }
    uint64_t first = 0, second = 0;
    std::memcpy(&first, bytes.data() + at, 8);
    std::memcpy(&second, bytes.data() + at + 8, 8);
    // Keeps the lowest k bytes. The case k >= 8 stands apart because shifting a 64-bit word by 64
    // is undefined. For n = 3, low(3) is 0xFFFFFF; for n = 10 the first word is kept whole and
    // low(2) = 0xFFFF keeps two bytes of the second.
    const auto low = [](size_t k) { return k >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * k)) - 1; };
    const uint64_t word = (first & low(n)) | (n > 8 ? second & low(n - 8) : 0);
    // A byte outside ASCII has its top bit set, so one test covers all sixteen bytes. An empty
    // text masks to zero and passes.
    return (word & 0x8080808080808080ull) == 0;
}

// Builds a value in the slot it is read into. Slots are new (null) as a rule, and then the value
// is constructed there directly: std::variant's assignment and emplace visit the kind held first,
// and its emplace of a text builds a second variant and moves it in. Any other slot is assigned.
template <class... Args>
void PlaceInto(Value& out, Args&&... args) {
    if (!out.IsNull()) {
        out = Value(std::forward<Args>(args)...);
        return;
    }
    // The arguments must not refer to anything held by out, which is destroyed before they are
    // read.
    out.~Value();
    try {
        new (&out) Value(std::forward<Args>(args)...);
    } catch (...) {
        // After the destructor the slot holds no live object. If the constructor throws, a null is
        // put back, so that the slot's owner can still destroy it normally.
        new (&out) Value();
        throw;
    }
}

// A text read in place: as it stands when it is UTF-8, else mended.
void TextInto(Value& out, ByteView bytes, size_t& position) {
    const std::string_view raw = TextBytes(bytes, position);
    // TextBytes has already moved the cursor, so the start of the text is found by stepping back
    // over its length.
    const size_t at = position - raw.size();
    if (ShortAscii(bytes, at, raw.size()) || utf8::IsValid(raw)) {
        PlaceInto(out, raw);
    } else {
        out = Value(utf8::Sanitize(raw));
    }
}

// The key is moved in, not copied (most keys are texts); a key seen before fails.
void AddPair(core::Table& table, Value&& key, Value&& value, std::string_view container) {
    if (key.IsNull()) {
        throw DecodeError("Serializer: a " + std::string(container) + " key is null");
    }
    if (!table.TryAdd(std::move(key), std::move(value))) {
        throw DecodeError("Serializer: a " + std::string(container) + " repeats a key");
    }
}

}  // namespace

// The end position is dropped here: bytes that follow the value are ignored without an error.
Value Serializer::Decode(ByteView bytes) {
    size_t position = 0;
    return Decode(bytes, position);
}

Value Serializer::Decode(ByteView bytes, size_t& position) {
    // Must come before any reading: it drops entries that point into the previous message and
    // permits one new entry table.
    InitLists();
    try {
        wire::Need(bytes, position, 2, "the header");
        position += 2;  // the version bytes are not checked
        return ReadValue(bytes, position);
    } catch (const DecodeError&) {
        // Passed on unchanged, so that its text does not get the prefix a second time.
        throw;
    } catch (const std::exception& e) {
        // Readers below (tables, dates, codecs) speak their own errors; callers get one kind.
        throw DecodeError(std::string("Serializer: ") + e.what());
    }
}

// Reads one tagged value in the middle of a message. It expects no header and does not reset the
// lists, so references in it still resolve against the entries of the current message.
Value Serializer::Decoding(ByteView bytes, size_t& position) {
    return ReadValue(bytes, position);
}

Value Serializer::ReadValue(ByteView bytes, size_t& position) {
    Value value;
    ReadInto(value, bytes, position);
    return value;
}

// Containers, texts and the plain kinds are built in the slot they are read into; the rarer
// kinds are read as a value and moved in.
void Serializer::ReadInto(Value& out, ByteView bytes, size_t& position) {
    const uint8_t tag = wire::GetByte(bytes, position);
    const auto& decoders = shared_->codecs.TypeDecoders;
    // A registered decoder wins over the built-in reader of the same tag and starts right behind
    // the tag byte. The emptiness test spares a lookup per value when no decoder is registered.
    if (!decoders.empty()) {
        auto it = decoders.find(tag);
        if (it != decoders.end()) {
            // The decoder receives this serializer and may read nested values through it, so its
            // run counts as one level of depth.
            DepthGuard guard(depth_, true);
            out = it->second(bytes, position, *this);
            return;
        }
    }
    switch (static_cast<WireTag>(tag)) {
        // These tags have no payload and leave the slot as it was. The result is null because the
        // slot handed in is null, as the local in ReadValue and the new items in FillList are.
        case WireTag::Null:
        case WireTag::Reserved6:
        case WireTag::Reserved7:
        case WireTag::Reserved8:
        case WireTag::Reserved15:
            return;
        case WireTag::False:
            PlaceInto(out, false);
            return;
        case WireTag::True:
            PlaceInto(out, true);
            return;
        case WireTag::Int32:
            PlaceInto(out, DecodeInteger(bytes, position));
            return;
        case WireTag::Float:
            PlaceInto(out, DecodeSingle(bytes, position));
            return;
        case WireTag::Text:
            TextInto(out, bytes, position);
            return;
        case WireTag::Date:
            PlaceInto(out, DecodeDiteTime(bytes, position));
            return;
        case WireTag::List: {
            DepthGuard guard(depth_, true);
            // The list is placed in the slot first and filled there, so its items are built where
            // they stay.
            FillList(out.EmplaceList(), bytes, position);
            return;
        }
        case WireTag::Table: {
            DepthGuard guard(depth_, true);
            FillTable(out, bytes, position);
            return;
        }
        case WireTag::Reference:
            ReadReference(out, bytes, position);
            return;
        case WireTag::Vector2:
            PlaceInto(out, DecodeVector2(bytes, position));
            return;
        case WireTag::Vector3:
            PlaceInto(out, DecodeVector3(bytes, position));
            return;
        case WireTag::Vector4:
            PlaceInto(out, DecodeVector4(bytes, position));
            return;
        case WireTag::Quaternion:
            PlaceInto(out, DecodeQuaternion(bytes, position));
            return;
        case WireTag::Color:
            PlaceInto(out, DecodeColor(bytes, position));
            return;
        case WireTag::Rect:
            PlaceInto(out, DecodeRect(bytes, position));
            return;
        case WireTag::EntryTable:
            // The table stands in front of the real value, so the value behind it is read into the
            // same slot. This step needs no depth guard: ReadTable refuses a second table, so it
            // cannot repeat within a message.
            ReadTable(bytes, position);
            ReadInto(out, bytes, position);
            return;
        default:
            out = ReadOther(tag, bytes, position);
            return;
    }
}

Value Serializer::ReadOther(uint8_t tag, ByteView bytes, size_t& position) {
    switch (static_cast<WireTag>(tag)) {
        case WireTag::Array: {
            DepthGuard guard(depth_, true);
            return DecodeArray(bytes, position);
        }
        case WireTag::TypedList: {
            DepthGuard guard(depth_, true);
            return DecodeList(bytes, position);
        }
        case WireTag::Dictionary: {
            DepthGuard guard(depth_, true);
            return DecodeDictionary(bytes, position);
        }
        case WireTag::Mesh:
        case WireTag::Texture2D:
        case WireTag::PhysicsMaterial:
        case WireTag::GameObject:
        case WireTag::Material:
        case WireTag::TerrainData:
            // With no codec for the tag, the value becomes null through ReadUnknown. With one,
            // allowSceneKinds_ decides, and a refusal is an error, not a null.
            if (const SceneCodec* codec = SceneCodecs::ForTag(tag)) {
                if (!allowSceneKinds_) {
                    throw DecodeError("Serializer: scene data (tag " + std::to_string(tag) +
                                      ") is not accepted in this message");
                }
                DepthGuard guard(depth_, true);
                return codec->decode(bytes, position, *this);
            }
            return ReadUnknown(tag, bytes, position);
        case WireTag::Matrix4x4:
            return Value(DecodeMatrix(bytes, position));
        case WireTag::Bounds:
            return Value(DecodeBounds(bytes, position));
        case WireTag::BoneWeight: {
            // Four float weights come first, then four int32 bone indices, 32 bytes in all, in the
            // order WriteValue puts them out.
            std::array<float, 4> w{};
            std::array<int32_t, 4> b{};
            for (float& f : w) {
                f = wire::GetFloat(bytes, position, "a bone weight");
            }
            for (int32_t& i : b) {
                i = wire::GetInt32(bytes, position, "a bone index");
            }
            return BoneWeight::Make(w, b);
        }
        case WireTag::Object: {
            DepthGuard guard(depth_, true);
            return DecodeObject(bytes, position);
        }
        case WireTag::ReservedReference:
            // The tag is accepted but resolves to nothing: the result is null, and a warning is
            // logged in debug mode.
            if (ULog::UseDebug) {
                ULog::Log(
                    "Decoding: Recived code 252 - code is reserved for previos decoded resource",
                    ULogType::Warning);
            }
            return Value();
        case WireTag::Encrypted:
        case WireTag::Compressed:
            return ReadEnvelope(tag, bytes, position);
        default:
            return ReadUnknown(tag, bytes, position);
    }
}

// Takes the position by value, so the caller's cursor stays right behind the tag. The payload's
// length is unknown and it is not skipped: in a container, the next item is read from the byte
// after the tag. The log shows at most kMaxLoggedRest bytes, mended to valid UTF-8.
Value Serializer::ReadUnknown(uint8_t tag, ByteView bytes, size_t position) {
    if (ULog::UseDebug) {
        const size_t n = std::min(bytes.size() - position, kMaxLoggedRest);
        const std::string_view rest(reinterpret_cast<const char*>(bytes.data() + position), n);
        ULog::Log("Recived unknow code " + std::to_string(tag) + " \n" + utf8::Sanitize(rest),
                  ULogType::Warning);
    }
    return Value();  // only the tag is consumed
}

void Serializer::ReadTable(ByteView bytes, size_t& position) {
    if (tableRead_) {
        throw DecodeError("Serializer: a second table of entries at offset " +
                          std::to_string(position - 1));
    }
    tableRead_ = true;
    // The layout is an int32 count, then for each entry an int32 length and that many bytes. The 4
    // is the least an entry can take, its length field, and serves to bound the count by the bytes
    // left.
    const int32_t n = wire::GetCount(bytes, position, 4, "the entry count");
    _bytesList.resize(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k) {
        const int32_t length = wire::GetCount(bytes, position, 1, "an entry length");
        // Nothing is decoded here. An entry may refer to a later one, which works because all the
        // views are in place before the first reference is followed.
        _bytesList[static_cast<size_t>(k)].raw =
            bytes.subspan(position, static_cast<size_t>(length));
        position += static_cast<size_t>(length);
    }
}

// Throws on a bad index instead of returning an empty view, which is why the two methods below can
// call it purely as a bounds check.
ByteView Serializer::EntryBytes(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= _bytesList.size()) {
        throw DecodeError("Serializer: no entry " + std::to_string(index) + ", the table holds " +
                          std::to_string(_bytesList.size()));
    }
    return _bytesList[static_cast<size_t>(index)].raw;
}

// Gives null both for an entry not yet decoded and for one being decoded now. The pointer leads
// into _bytesList, so it must not be kept beyond the next InitLists or DecodeInner, which clear
// that list.
const Value* Serializer::EntryValue(int32_t index) const {
    (void)EntryBytes(index);
    const EntrySlot& slot = _bytesList[static_cast<size_t>(index)];
    return slot.state == EntrySlot::State::Done ? &slot.value : nullptr;
}

void Serializer::SetEntryValue(int32_t index, Value value) {
    (void)EntryBytes(index);
    EntrySlot& slot = _bytesList[static_cast<size_t>(index)];
    // The first value wins. An entry already done keeps its value, and one being decoded is left
    // to ReadReference, which finishes and counts it; in both cases the value passed in is
    // dropped.
    if (slot.state == EntrySlot::State::Raw) {
        slot.value = std::move(value);
        slot.state = EntrySlot::State::Done;
        ++_objectListCount;
    }
}

// Moves an entry from Raw through Decoding to Done. With two references to entry 3, the first
// decodes its bytes and stores the value, and the second takes the stored value without reading
// the bytes again.
void Serializer::ReadReference(Value& out, ByteView bytes, size_t& position) {
    const size_t at = position - 1;
    const int32_t k = wire::GetInt32(bytes, position, "a reference");
    if (k < 0 || static_cast<size_t>(k) >= _bytesList.size()) {
        throw DecodeError("Serializer: reference at offset " + std::to_string(at) + " to entry " +
                          std::to_string(k) + ", the table holds " +
                          std::to_string(_bytesList.size()));
    }
    const auto index = static_cast<size_t>(k);
    switch (_bytesList[index].state) {
        case EntrySlot::State::Done:
            // Passed as const, so the entry keeps its value for further references.
            PlaceInto(out, std::as_const(_bytesList[index].value));
            return;
        case EntrySlot::State::Decoding:
            throw DecodeError("Serializer: entry " + std::to_string(k) +
                              " refers to itself while it is being decoded");
        case EntrySlot::State::Raw:
            break;
    }
    // Marked before the contents are read, so that a loop is caught: if entry 0 refers to entry 1
    // and entry 1 back to entry 0, the second visit to 0 finds Decoding and throws. Without the
    // mark the recursion would run until the depth limit.
    _bytesList[index].state = EntrySlot::State::Decoding;
    // The decoded value goes straight into its slot: the entry list was sized by the one table
    // of entries and no decoding below resizes it.
    {
        DepthGuard guard(depth_, true);
        // An entry is read with a cursor of its own, so offsets in errors raised inside it count
        // from the start of the entry, not of the message. Bytes left over at its end are ignored.
        size_t entryPosition = 0;
        const ByteView raw = _bytesList[index].raw;
        // An entry that starts with a 0 byte and has more behind it goes to the sprite codec,
        // provided scene kinds are allowed. A lone 0 byte, or a message without scene kinds, takes
        // the ordinary path, where 0 is treated like any other tag.
        const SceneCodec* sprite = raw.size() > 1 && raw[0] == 0 && allowSceneKinds_
                                       ? SceneCodecs::ForSpriteEntry()
                                       : nullptr;
        if (sprite) {
            entryPosition = 1;
            _bytesList[index].value = sprite->decode(raw, entryPosition, *this);
        } else {
            ReadInto(_bytesList[index].value, raw, entryPosition);
        }
    }
    EntrySlot& slot = _bytesList[index];
    slot.state = EntrySlot::State::Done;
    ++_objectListCount;
    PlaceInto(out, std::as_const(slot.value));
}

Value Serializer::ReadEnvelope(uint8_t tag, ByteView bytes, size_t& position) {
    // Reading an envelope starts a new message: anywhere but the top it would wipe the entries
    // of the message around it.
    if (depth_ > 0) {
        throw DecodeError("Serializer: an envelope (tag " + std::to_string(tag) +
                          ") inside another value at offset " + std::to_string(position - 1));
    }
    if (envelopes_ >= kMaxEnvelopes) {
        throw DecodeError("Serializer: envelopes nested deeper than " +
                          std::to_string(kMaxEnvelopes));
    }
    // InitLists leaves this counter alone. It has to, because the message inside an envelope is
    // decoded through Decode, which calls InitLists, and the nesting limit would otherwise start
    // again at zero.
    ++envelopes_;
    struct Leave {
        int& n;
        // The destructor also runs when decoding throws, so a failed message does not use up the
        // limit for the next one.
        ~Leave() { --n; }
    } leave{envelopes_};
    return tag == TagByte(WireTag::Compressed) ? UnzipBytes(bytes, position)
                                               : Decrypt(bytes, position);
}

// Runs the full Decode on an unwrapped message, which therefore needs its own two header bytes and
// may have its own entry table.
Value Serializer::DecodeInner(const core::Bytes& message) {
    Value value = Decode(ByteView(message));
    _bytesList.clear();  // its entries pointed into the message, which goes away
    return value;
}

// Public per-kind readers.

bool Serializer::DecodeBoolean(ByteView bytes, size_t& position) {
    // The byte 2 reads as true and any other value as false, without an error.
    return wire::GetByte(bytes, position, "a boolean") == 2;
}

int32_t Serializer::DecodeInteger(ByteView bytes, size_t& position) {
    return wire::GetInt32(bytes, position, "an int32");
}

float Serializer::DecodeSingle(ByteView bytes, size_t& position) {
    return wire::GetFloat(bytes, position, "a float32");
}

std::string Serializer::DecodeString(ByteView bytes, size_t& position) {
    return utf8::Sanitize(TextBytes(bytes, position));
}

// Reads the same untagged bytes as DecodeString, but well-formed text goes straight into the Value
// without an intermediate string.
Value Serializer::DecodeText(ByteView bytes, size_t& position) {
    Value text;
    TextInto(text, bytes, position);
    return text;
}

core::Date Serializer::DecodeDiteTime(ByteView bytes, size_t& position) {
    const size_t at = position;
    const int64_t packed = wire::GetInt64(bytes, position, "a date");
    try {
        core::Date date = core::Date::FromBinary(packed);
        if (date.kind == core::DateKind::Local) {
            // Local dates travel as UTC and are shifted to this machine's zone here. The range is
            // checked again afterwards, as the shift can push a date near either end out of it: 0
            // ticks in a zone behind UTC turns negative.
            date.ticks = detail::UtcToLocalTicks(date.ticks);
            if (date.ticks < 0 || date.ticks > core::Date::MaxTicks) {
                // Thrown as a FormatError so that the handler below catches it and adds the
                // offset, as it does for a bad packed value.
                throw core::FormatError("local time out of range");
            }
        }
        return date;
    } catch (const core::FormatError& e) {
        throw DecodeError("Serializer: bad date at offset " + std::to_string(at) + ": " + e.what());
    }
}

// Like the other fixed-size readers below, this takes bare floats with no tag, in the order the
// encoder's WriteFloats call lists them. Changing the order on one side alone would swap
// components silently.
core::Vector2 Serializer::DecodeVector2(ByteView b, size_t& p) {
    const float x = wire::GetFloat(b, p, "a vector");
    const float y = wire::GetFloat(b, p, "a vector");
    return {x, y};
}

core::Vector3 Serializer::DecodeVector3(ByteView b, size_t& p) {
    const float x = wire::GetFloat(b, p, "a vector");
    const float y = wire::GetFloat(b, p, "a vector");
    const float z = wire::GetFloat(b, p, "a vector");
    return {x, y, z};
}

core::Vector4 Serializer::DecodeVector4(ByteView b, size_t& p) {
    core::Vector4 v;
    v.x = wire::GetFloat(b, p, "a vector");
    v.y = wire::GetFloat(b, p, "a vector");
    v.z = wire::GetFloat(b, p, "a vector");
    v.w = wire::GetFloat(b, p, "a vector");
    return v;
}

core::Quaternion Serializer::DecodeQuaternion(ByteView b, size_t& p) {
    core::Quaternion q;
    q.x = wire::GetFloat(b, p, "a quaternion");
    q.y = wire::GetFloat(b, p, "a quaternion");
    q.z = wire::GetFloat(b, p, "a quaternion");
    q.w = wire::GetFloat(b, p, "a quaternion");
    return q;
}

core::Color Serializer::DecodeColor(ByteView b, size_t& p) {
    const float r = wire::GetFloat(b, p, "a colour");
    const float g = wire::GetFloat(b, p, "a colour");
    const float bl = wire::GetFloat(b, p, "a colour");
    const float a = wire::GetFloat(b, p, "a colour");
    return {r, g, bl, a};
}

core::Rect Serializer::DecodeRect(ByteView b, size_t& p) {
    const float x = wire::GetFloat(b, p, "a rectangle");
    const float y = wire::GetFloat(b, p, "a rectangle");
    const float w = wire::GetFloat(b, p, "a rectangle");
    const float h = wire::GetFloat(b, p, "a rectangle");
    return {x, y, w, h};
}

core::Matrix4x4 Serializer::DecodeMatrix(ByteView b, size_t& p) {
    core::Matrix4x4 m;
    // Row by row, as WriteMatrix writes: m[1][0] is the fifth float, at byte 16 of the 64.
    for (auto& row : m.m) {
        for (float& cell : row) {
            cell = wire::GetFloat(b, p, "a matrix");
        }
    }
    return m;
}

core::Bounds Serializer::DecodeBounds(ByteView b, size_t& p) {
    // Two statements, not two calls in one argument list: both move p, and C++ does not fix the
    // order in which arguments are evaluated.
    const core::Vector3 center = DecodeVector3(b, p);
    const core::Vector3 size = DecodeVector3(b, p);
    return core::Bounds(center, size);
}

Value Serializer::DecodeArray(ByteView bytes, size_t& position) {
    // The count stands before the type name, so its bound also takes in the bytes of the name. The
    // type is resolved before any item is read, so an unknown name fails early.
    const int32_t n = wire::GetCount(bytes, position, 1, "an array length");
    std::string typeName = DecodeString(bytes, position);
    const WireType type = ResolvedType(typeName, "array element");
    auto list = core::List::Make();
    list->Reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        Value item = ReadValue(bytes, position);
        CheckFits(type, item, "array", i);
        list->Add(std::move(item));
    }
    // The final true marks an array, where DecodeList passes false. WriteEntry picks the tag by
    // this flag, so it must survive the round trip.
    return Value(core::TypedList{std::move(typeName), std::move(list), true});
}

// Reads the payload alone, with no tag in front. References among the items resolve against the
// current entry table.
Value Serializer::DecodeArrayList(ByteView bytes, size_t& position) {
    Value list;
    FillList(list.EmplaceList(), bytes, position);
    return list;
}

void Serializer::FillList(core::List& list, ByteView bytes, size_t& position) {
    const int32_t n = wire::GetCount(bytes, position, 1, "a list count");
    std::vector<Value>& items = list.Items();
    // The count is bounded by the bytes left, so the size of the message limits this reservation.
    items.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        // A new item starts out null and is read in place. A tag that leaves the slot alone
        // therefore yields a null item, and the count still comes out right.
        ReadInto(items.emplace_back(), bytes, position);
    }
}

Value Serializer::DecodeHashtable(ByteView bytes, size_t& position) {
    Value table;
    FillTable(table, bytes, position);
    return table;
}

void Serializer::FillTable(Value& out, ByteView bytes, size_t& position) {
    // A pair takes at least 2 bytes, one tag for the key and one for the value.
    const int32_t n = wire::GetCount(bytes, position, 2, "a table count");
    // The count is already bounded by the bytes left; the cap keeps a hostile count from
    // reserving far more than the entries that will really arrive. A small table's entries
    // share its allocation.
    core::Table& table = out.EmplaceTable(std::min<size_t>(static_cast<size_t>(n), 4096));
    // Keys are nearly always texts: those are read without the general dispatch (which only
    // differs when a codec claims the text tag).
    const bool plainTexts = shared_->codecs.TypeDecoders.empty();
    const auto readKey = [&](Value& key) {
        // The position is tested before the peek. At the end of the bytes the key falls through to
        // ReadInto, which reports the shortage. A text is not null, so this path can skip the null
        // check.
        if (plainTexts && position < bytes.size() && bytes[position] == TagByte(WireTag::Text)) {
            ++position;
            TextInto(key, bytes, position);
            return;
        }
        ReadInto(key, bytes, position);
        if (key.IsNull()) {
            throw DecodeError("Serializer: a hash table key is null");
        }
    };
    const auto readValue = [&](Value& value) { ReadInto(value, bytes, position); };
    for (int32_t i = 0; i < n; ++i) {
        // The table is given the two readers, not finished values. They share one cursor, so the
        // key has to be read before its value.
        if (!table.TryEmplace(readKey, readValue)) {
            throw DecodeError("Serializer: a hash table repeats a key");
        }
    }
}

// The layout is that of DecodeArray. An unknown type is also logged here, whether or not debug
// logging is on.
Value Serializer::DecodeList(ByteView bytes, size_t& position) {
    const int32_t n = wire::GetCount(bytes, position, 1, "a list count");
    std::string typeName = DecodeString(bytes, position);
    const WireType type = WireType::Find(typeName);
    if (!type.ok()) {
        ULog::Log("Serializer:GeneratorList - can't create the generic type", ULogType::Error);
        throw DecodeError("Serializer: the list element type \"" + typeName.substr(0, 64) +
                          "\" names no known type");
    }
    auto list = core::List::Make();
    list->Reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        Value item = ReadValue(bytes, position);
        CheckFits(type, item, "list", i);
        list->Add(std::move(item));
    }
    return Value(core::TypedList{std::move(typeName), std::move(list), false});
}

Value Serializer::DecodeDictionary(ByteView bytes, size_t& position) {
    const int32_t n = wire::GetCount(bytes, position, 2, "a dictionary count");
    std::string keyName = DecodeString(bytes, position);
    std::string valueName = DecodeString(bytes, position);
    const WireType keyType = ResolvedType(keyName, "dictionary key");
    const WireType valueType = ResolvedType(valueName, "dictionary value");
    // The names are moved from here, so both lookups have to come first.
    auto dictionary = std::make_shared<TypedDictionary>(std::move(keyName), std::move(valueName));
    for (int32_t i = 0; i < n; ++i) {
        Value key = ReadValue(bytes, position);
        Value value = ReadValue(bytes, position);
        // Both halves of the pair are read before either is checked. A null or repeated key is
        // refused after that, in AddPair.
        CheckFits(keyType, key, "dictionary key", i);
        CheckFits(valueType, value, "dictionary value", i);
        AddPair(*dictionary->entries, std::move(key), std::move(value), "dictionary");
    }
    return Value(std::move(dictionary));
}

// The name is a bare text without a tag and the value is tagged, so a field takes at least 5
// bytes: 4 for the name's length and 1 for the tag. DecodeObject bounds its member count with that
// figure.
UField Serializer::DecodeField(ByteView bytes, size_t& position) {
    UField field;
    field.name = DecodeString(bytes, position);
    field.value = ReadValue(bytes, position);
    return field;
}

// Reads a class name, a member count and the fields. Problems with the class or a member cost that
// object or member alone, while malformed bytes after the name still throw.
Value Serializer::DecodeObject(ByteView bytes, size_t& position) {
    std::string name;
    try {
        name = DecodeString(bytes, position);
    } catch (const DecodeError&) {
        ULog::Log("(209)DecodeObject can't decode class name. ", ULogType::Error);
        position = bytes.size();  // nothing after an unreadable name can be trusted
        return Value();
    }
    if (ULog::UseDebug) {
        ULog::Log("START decode Class " + name);
    }
    // Characters are counted, not bytes, so a lone "é" is too short although it takes two bytes.
    // The cursor stays right behind the name: no member count is read in this case.
    if (CharacterCount(name) < 2) {
        return Value();
    }
    // Only registered classes are ever made from a name read from data.
    const core::ReflectClass* cls = FindClass(name);
    core::ObjectPtr instance;
    if (cls && cls->CanCreate()) {
        try {
            instance = cls->Create();
        } catch (const std::exception&) {
            // A constructor that throws is treated like an unknown class: the object becomes null
            // and decoding goes on.
            instance = nullptr;
        }
    }
    if (!instance && ULog::UseDebug) {
        ULog::Log("(221)DecodeObject can't create Instance of " + name, ULogType::Error);
    }
    const int32_t n = wire::GetCount(bytes, position, 5, "a member count");
    for (int32_t i = 0; i < n; ++i) {
        // The field is read even when there is no object to put it in. Otherwise the cursor would
        // stop inside this object and the next value would start at the wrong byte.
        UField field = DecodeField(bytes, position);
        if (!instance) {
            continue;
        }
        // An instance exists only if cls was found, so cls is not null here. Members are matched
        // by name, so their order in the message does not matter.
        const core::ReflectMember* member = cls->FindMember(field.name);
        if (!member) {
            if (ULog::UseDebug) {
                ULog::Log("Member " + field.name + " not find in " + name, ULogType::Error);
            }
            continue;
        }
        if (!member->set) {
            continue;  // read-only: dropped silently
        }
        try {
            // A setter that refuses its value does not stop the loop; the remaining members are
            // still set.
            member->set(*instance, field.value);
        } catch (const std::exception& e) {
            if (ULog::UseDebug) {
                ULog::Log("ERROR on set FieldInfo: CLASS: " + name + " FIELD: " + field.name +
                              "\n" + e.what(),
                          ULogType::Warning);
            }
        }
    }
    return instance ? Value(instance) : Value();
}

}  // namespace Ostrel
