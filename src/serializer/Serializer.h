#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/Math.h"
#include "core/Reflectable.h"
#include "core/Value.h"
#include "serializer/ByteIO.h"
#include "serializer/IdentityIndex.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/OstrelPlugins.h"
#include "serializer/TypedDictionary.h"
#include "serializer/UError.h"

namespace Ostrel {

namespace detail {
struct SerializerShared;
}

// The container operations that codecs of other kinds call back into.
class IOstrelSerializer {
public:
    virtual ~IOstrelSerializer() = default;
    virtual core::Bytes EncodeHashtable(const core::Table& table) = 0;
    virtual core::Value DecodeHashtable(ByteView bytes, size_t& position) = 0;
    virtual core::Bytes EncodeArray(const core::TypedList& array) = 0;
    virtual core::Value DecodeArray(ByteView bytes, size_t& position) = 0;
    virtual core::Bytes EncodeArrayList(const core::List& list) = 0;
    virtual core::Value DecodeArrayList(ByteView bytes, size_t& position) = 0;
    virtual core::Bytes EncodeList(const core::TypedList& list) = 0;
    virtual core::Value DecodeList(ByteView bytes, size_t& position) = 0;
    virtual core::Bytes EncodeDictionary(const TypedDictionary& dictionary) = 0;
    virtual core::Value DecodeDictionary(ByteView bytes, size_t& position) = 0;
    virtual core::Value Decode(ByteView bytes) = 0;
    virtual core::Value Decode(ByteView bytes, size_t& position) = 0;
};

// The tagged binary format of every web command and reply: one value tree to one
// self-contained message and back. Plain values are written in place; tables, lists, typed
// containers and objects are written once into a table of entries at the head of the message
// and referred to by index, so a value met twice is stored once and read back as one shared
// object. A whole message may be wrapped in a bzip2 or a Triple-DES envelope.
//
// Decoding treats its input as hostile: every length is checked against the bytes that remain
// before anything is allocated, nesting and envelopes are bounded, and every failure is a
// DecodeError. Encoding refuses what the format cannot carry (64-bit integers, doubles, bytes,
// cycles, unregistered objects) with an EncodeError.
//
// One object encodes or decodes one message at a time; Encode and Decode reset it first.
class Serializer : public IOstrelSerializer {
public:
    static constexpr int32_t kVersion = 4;
    // Nesting of containers in a value tree. Decoding counts references and containers
    // apart (two levels per nested container), hence its larger bound.
    static constexpr int kMaxDepth = 256;
    static constexpr int kMaxDecodeDepth = 2 * kMaxDepth + 8;
    static constexpr int kMaxEnvelopes = 4;               // envelopes nested in one another
    static constexpr int32_t kMaxPlainLength = 16 << 20;  // declared size of a compressed message
    static constexpr size_t kMaxLoggedRest = 4096;  // bytes of an unknown tag's rest in its warning

    using ObjectEncoder = std::function<core::Bytes(const core::Value& obj, Serializer&)>;
    using ObjectDecoder =
        std::function<core::Value(ByteView inBytes, size_t& startPos, Serializer&)>;
    using ComponentEncoder = std::function<core::Bytes(const core::Value& component, Serializer&)>;
    using ComponentDecoder = std::function<core::Value(ByteView inBytes, size_t& startPos,
                                                       core::Value& go, Serializer&)>;

    Serializer();

    int32_t Version() const { return kVersion; }

    // Whole messages.
    core::Bytes Encode(const core::Value& value);
    core::Value Decode(ByteView bytes) override;
    core::Value Decode(ByteView bytes, size_t& position) override;
    core::Value Decode(const core::Bytes& bytes) { return Decode(ByteView(bytes)); }

    // One value at a time, within the current message.
    core::Bytes Encoding(const core::Value& value);
    core::Value Decoding(ByteView bytes, size_t& position);
    core::Bytes ResourceEncoding(const core::Value& value);
    int32_t GetResourceIndex(const core::Value& value) const;
    // Files a complete entry built by a codec and returns its index (the component codec).
    int32_t AddResource(const core::Value& value, core::Bytes entry);
    // Scene objects (tags 22 to 27) build engine objects of classes the data names; they are
    // read only by a serializer that opts in (object files), never from web replies.
    void AllowSceneKinds(bool allow) { allowSceneKinds_ = allow; }
    bool SceneKindsAllowed() const { return allowSceneKinds_; }
    // For the component codec, which reads entries the general reader does not: the raw bytes
    // of entry `index` of the message being decoded (a DecodeError when there is none), the
    // value already read from it (null until then), and recording that value.
    ByteView EntryBytes(int32_t index) const;
    const core::Value* EntryValue(int32_t index) const;
    void SetEntryValue(int32_t index, core::Value value);
    void InitLists();

    // Per-kind writers (the payload without its tag) and readers (from just after the tag).
    static core::Bytes EncodeBoolean(bool value);
    static bool DecodeBoolean(ByteView bytes, size_t& position);  // reads the tag byte itself
    static core::Bytes EncodeInteger(int32_t value);
    static int32_t DecodeInteger(ByteView bytes, size_t& position);
    static core::Bytes EncodeFloat(float value);
    static float DecodeSingle(ByteView bytes, size_t& position);
    static float DecodeFloat(ByteView bytes, size_t& position) {
        return DecodeSingle(bytes, position);
    }
    static core::Bytes EncodeString(std::string_view value);
    static std::string DecodeString(ByteView bytes, size_t& position);
    // The same text as a value, built in place (no move of the text).
    static core::Value DecodeText(ByteView bytes, size_t& position);
    static core::Bytes EncodeDateTime(const core::Date& value);
    static core::Date DecodeDiteTime(ByteView bytes, size_t& position);
    static core::Bytes EncodeVector2(const core::Vector2& v);
    static core::Vector2 DecodeVector2(ByteView bytes, size_t& position);
    static core::Bytes EncodeVector3(const core::Vector3& v);
    static core::Vector3 DecodeVector3(ByteView bytes, size_t& position);
    static core::Bytes EncodeVector4(const core::Vector4& v);
    static core::Vector4 DecodeVector4(ByteView bytes, size_t& position);
    static core::Bytes EncodeQuaternion(const core::Quaternion& q);
    static core::Quaternion DecodeQuaternion(ByteView bytes, size_t& position);
    static core::Bytes EncodeColor(const core::Color& c);
    static core::Color DecodeColor(ByteView bytes, size_t& position);
    static core::Bytes EncodeRect(const core::Rect& r);
    static core::Rect DecodeRect(ByteView bytes, size_t& position);
    static core::Bytes EncodeMatrix(const core::Matrix4x4& m);
    static core::Matrix4x4 DecodeMatrix(ByteView bytes, size_t& position);
    static core::Bytes EncodeBounds(const core::Bounds& b);
    static core::Bounds DecodeBounds(ByteView bytes, size_t& position);

    core::Bytes EncodeArray(const core::TypedList& array) override;
    core::Value DecodeArray(ByteView bytes, size_t& position) override;
    core::Bytes EncodeArrayList(const core::List& list) override;
    core::Value DecodeArrayList(ByteView bytes, size_t& position) override;
    core::Bytes EncodeHashtable(const core::Table& table) override;
    core::Value DecodeHashtable(ByteView bytes, size_t& position) override;
    core::Bytes EncodeList(const core::TypedList& list) override;
    core::Value DecodeList(ByteView bytes, size_t& position) override;
    core::Bytes EncodeDictionary(const TypedDictionary& dictionary) override;
    core::Value DecodeDictionary(ByteView bytes, size_t& position) override;
    core::Bytes EncodeObject(const core::Value& object);
    core::Value DecodeObject(ByteView bytes, size_t& position);
    UField DecodeField(ByteView bytes, size_t& position);

    // Envelopes around a complete message, and their readers (from just after the tag).
    static core::Bytes Compress(ByteView message);
    static core::Bytes Encrypt(ByteView message);
    core::Value UnzipBytes(ByteView bytes, size_t& position);
    core::Value Decrypt(ByteView bytes, size_t& position);
    // The complete message inside an envelope message (header, tag 253 or 254, contents),
    // without decoding it: for tools that show what they unwrap.
    static core::Bytes OpenEnvelope(ByteView message);
    static bool IsBytesEncrypted(ByteView bytes);  // throw DecodeError below 3 bytes
    static bool IsBytesComressed(ByteView bytes);
    // The key and initialisation vector of the cipher envelope, shared by every serializer:
    // random until set, replaced by every Encrypt. Never logged.
    core::Bytes CryptoKey() const;
    void CryptoKey(ByteView key);  // 24 bytes
    core::Bytes CryptoIv() const;
    void CryptoIv(ByteView iv);  // 8 bytes

    // Text forms: upper-case hexadecimal pairs joined by "-" (or by the given splitter).
    std::string EncodeToString(const core::Value& value);
    std::string EncodeToString(const core::Value& value, std::string_view splitter);
    static std::string EncodeToString(ByteView bytes);
    static std::string EncodeToString(const core::Bytes& bytes) {
        return EncodeToString(ByteView(bytes));
    }
    core::Value Decode(std::string_view text);
    core::Value Decode(std::string_view text, std::string_view splitter);
    core::Value Decode(const char* text) { return Decode(std::string_view(text)); }
    // The decoded value, or the bytes themselves (a Bytes value) when decode is false.
    core::Value DecodeFromString(std::string_view text, std::string_view splitter, bool decode);
    static core::Bytes DecodeBytes(std::string_view text);
    static core::Bytes DecodeFromString(std::string_view text);

    // Utilities.
    static core::Vector3 ParseVector3(std::string_view text, char splitter = '\0');
    static core::Quaternion ParseQuaternion(std::string_view text, char splitter = '\0');
    // Stores each entry into the registered member named by the key's text form; keys that
    // name no member are skipped, a read-only member fails. Only registered members are ever
    // touched: no method is called by a name taken from data.
    static void HashtableToObject(const core::Table& table, core::Reflectable& target);
    static void HashtableToObject(const core::Table& table, core::ObjectPtr& target,
                                  const std::vector<std::string>& order);
    static core::Bytes ConvertArray(std::span<const int32_t> values);

    // Plug-in codecs ("USerialize" plug-ins).
    static bool PluginHandler(const PluginPtr& plugin);
    static bool PluginRemove(const PluginPtr& plugin);
    struct CodecTables {
        std::map<std::type_index, ObjectEncoder> TypeEncoders;
        std::map<std::type_index, ObjectEncoder> BaseTypeEncoders;
        std::map<uint8_t, ObjectDecoder> TypeDecoders;
        std::map<std::string, ComponentEncoder> ComponentEncoders;
        std::map<std::string, ComponentDecoder> ComponentDecoders;
    };
    static const CodecTables& Codecs();

    // The framework's debug switch (read by the file service; Gateway::Debug sets it).
    static bool debug();
    static void debug(bool on);

private:
    // A raw table entry, decoded at its first reference.
    struct EntrySlot {
        enum class State : uint8_t { Raw, Decoding, Done };
        ByteView raw;
        State state = State::Raw;
        core::Value value;
    };
    // Keeps recursion within kMaxDepth: deep trees fail cleanly instead of exhausting the stack.
    class DepthGuard {
    public:
        // Throws past the bound of its side. Inline: every container read or written passes one.
        DepthGuard(int& depth, bool decoding) : depth_(depth) {
            if (depth_ >= (decoding ? kMaxDecodeDepth : kMaxDepth)) {
                TooDeep(decoding);
            }
            ++depth_;
        }
        ~DepthGuard() { --depth_; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        [[noreturn]] static void TooDeep(bool decoding);
        int& depth_;
    };

    // Encoding.
    void WriteValue(const core::Value& value, wire::Writer& out);
    void WriteReference(const core::Value& value, wire::Writer& out);
    void WriteEntry(const core::Value& value, wire::Writer& out);
    int32_t FileEntry(const core::Value& value);  // writes the value as a new entry
    void WriteArrayPayload(const core::TypedList& array, wire::Writer& out);
    void WriteListPayload(const core::List& list, wire::Writer& out);
    void WriteTablePayload(const core::Table& table, wire::Writer& out);
    void WriteTypedListPayload(const core::TypedList& list, wire::Writer& out);
    void WriteDictionaryPayload(const TypedDictionary& dictionary, wire::Writer& out);
    void WriteObjectPayload(const core::Value& object, wire::Writer& out);
    core::Bytes& Scratch();
    int32_t AppendEntry(const core::Value& value, ByteView entry);

    // Decoding.
    core::Value ReadValue(ByteView bytes, size_t& position);
    void ReadInto(core::Value& out, ByteView bytes, size_t& position);  // out is null
    core::Value ReadOther(uint8_t tag, ByteView bytes, size_t& position);
    void FillList(core::List& list, ByteView bytes, size_t& position);
    // Reads a table's count and entries into `out`, built in place.
    void FillTable(core::Value& out, ByteView bytes, size_t& position);
    void ReadReference(core::Value& out, ByteView bytes, size_t& position);
    void ReadTable(ByteView bytes, size_t& position);  // the table of entries
    core::Value ReadUnknown(uint8_t tag, ByteView bytes, size_t position);
    core::Value ReadEnvelope(uint8_t tag, ByteView bytes, size_t& position);
    core::Value DecodeInner(const core::Bytes& message);

    // Encoding state.
    // Values made while encoding (getter results), kept alive: identity is by address.
    std::vector<core::Value> _objectList;
    detail::IdentityIndex identity_;  // filed values by address (-1: being encoded)
    size_t lastMessageSize_ = 0;      // capacity to reserve for the next message
    int32_t _objectListCount = 0;
    int64_t _bytesLenght = 0;
    core::Bytes tableBody_;            // the message head, then every entry as int32 length + bytes
    size_t tableSize_ = 0;             // bytes of tableBody_ written (the rest is room)
    std::deque<core::Bytes> scratch_;  // one buffer per entry nesting level
    int encodeDepth_ = 0;

    detail::SerializerShared* shared_;  // the codec tables, looked up once

    // Decoding state.
    std::vector<EntrySlot> _bytesList;
    bool tableRead_ = false;
    int depth_ = 0;
    int envelopes_ = 0;
    bool allowSceneKinds_ = false;
};

}  // namespace Ostrel
