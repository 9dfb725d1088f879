#include <limits>
#include <string>

#include "core/Reflect.h"
#include "serializer/BoneWeight.h"
#include "serializer/DateConvert.h"
#include "serializer/SceneCodecs.h"
#include "serializer/Serializer.h"
#include "serializer/SerializerState.h"
#include "serializer/ULog.h"
#include "serializer/WireTypes.h"

namespace Ostrel {

using core::Bytes;
using core::Value;
using core::ValueKind;

namespace {

void WriteText(std::string_view text, Bytes& out) {
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw EncodeError("Serializer: a text of " + std::to_string(text.size()) +
                          " bytes is too long to encode");
    }
    // Written as its bytes: readers replace ill-formed UTF-8, which they must do for hostile
    // input anyway, so checking here too would only cost time.
    wire::PutInt32(out, static_cast<int32_t>(text.size()));
    wire::PutBytes(out, text.data(), text.size());
}

int32_t CountOf(size_t n, std::string_view what) {
    if (n > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw EncodeError("Serializer: " + std::string(what) + " of " + std::to_string(n) +
                          " items is too large to encode");
    }
    return static_cast<int32_t>(n);
}

int64_t DateBinary(const core::Date& date) {
    core::Date wireDate = date;
    if (date.kind == core::DateKind::Local) {
        wireDate.ticks = detail::LocalToUtcTicks(date.ticks);
    }
    if (wireDate.ticks < 0 || wireDate.ticks > core::Date::MaxTicks) {
        throw EncodeError("Serializer: a date outside the years 1 to 9999 cannot be encoded");
    }
    return wireDate.ToBinary();
}

void WriteFloats(Bytes& out, std::initializer_list<float> values) {
    for (float f : values) {
        wire::PutFloat(out, f);
    }
}

void WriteMatrix(const core::Matrix4x4& m, Bytes& out) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            wire::PutFloat(out, m.m[r][c]);
        }
    }
}

void WriteBounds(const core::Bounds& b, Bytes& out) {
    const core::Vector3 size = b.size();
    WriteFloats(out, {b.center.x, b.center.y, b.center.z, size.x, size.y, size.z});
}

[[noreturn]] void Unsupported(const Value& value) {
    throw EncodeError(std::string("Serializer: a value of kind ") + core::KindName(value.kind()) +
                      " cannot be encoded (the format holds 32-bit integers and floats only; "
                      "convert it to text first)");
}

WireType CheckedType(const std::string& name, std::string_view container) {
    WireType type = WireType::Find(name);
    if (!type.ok()) {
        throw EncodeError("Serializer: the " + std::string(container) + " type \"" + name +
                          "\" has no wire name");
    }
    return type;
}

void CheckFits(const WireType& type, const Value& value, std::string_view container, size_t index) {
    if (!type.Accepts(value)) {
        throw EncodeError("Serializer: item " + std::to_string(index) + " of a " +
                          std::string(container) + " of \"" + type.Name() + "\" is " +
                          core::KindName(value.kind()));
    }
}

std::type_index ExactType(const Value& value) {
    switch (value.kind()) {
        case ValueKind::Table:
            return typeid(core::Table);
        case ValueKind::List:
            return typeid(core::List);
        case ValueKind::TypedList:
            return typeid(core::TypedList);
        default:
            return typeid(*value.AsObject());
    }
}

}  // namespace

Serializer::DepthGuard::DepthGuard(int& depth, bool decoding) : depth_(depth) {
    const int limit = decoding ? kMaxDecodeDepth : kMaxDepth;
    if (depth_ >= limit) {
        const std::string message =
            "Serializer: values nested deeper than " + std::to_string(limit);
        if (decoding) {
            throw DecodeError(message);
        }
        throw EncodeError(message);
    }
    ++depth_;
}

Serializer::Serializer() : shared_(&detail::Shared()) {
    RegisterFrameworkClasses();
}

void Serializer::InitLists() {
    _objectList.clear();
    identity_.Clear();
    _objectListCount = 0;
    _bytesLenght = 0;
    tableBody_.clear();
    encodeDepth_ = 0;
    _bytesList.clear();
    tableRead_ = false;
}

Bytes Serializer::Encode(const Value& value) {
    InitLists();
    // Entries are appended after room for the message head, so that the message is finished
    // in place: 4, 0, 250, the entry count, the entries, then the top value.
    tableBody_.reserve(lastMessageSize_ + lastMessageSize_ / 8);
    tableBody_.assign({static_cast<uint8_t>(kVersion), 0, 250, 0, 0, 0, 0});
    const Value top = SceneCodecs::TopValue(value);
    Bytes t;
    WriteValue(top, t);
    if (_objectListCount == 0) {
        Bytes message{static_cast<uint8_t>(kVersion), 0};
        wire::PutBytes(message, t.data(), t.size());
        return message;
    }
    Bytes message = std::move(tableBody_);
    wire::PatchInt32(message, 3, _objectListCount);
    wire::PutBytes(message, t.data(), t.size());
    tableBody_ = Bytes();
    lastMessageSize_ = message.size();
    return message;
}

Bytes Serializer::Encoding(const Value& value) {
    Bytes out;
    WriteValue(value, out);
    return out;
}

Bytes Serializer::ResourceEncoding(const Value& value) {
    Bytes out;
    WriteEntry(value, out);
    return out;
}

int32_t Serializer::GetResourceIndex(const Value& value) const {
    const void* id = value.SharedIdentity();
    if (!id) {
        return -1;
    }
    const int32_t index = identity_.Find(id);
    return index == detail::IdentityIndex::kAbsent ? -1 : index;
}

int32_t Serializer::AddResource(const Value& value, Bytes entry) {
    _objectList.push_back(value);  // a codec's value may be a temporary: keep its address taken
    const int32_t index = AppendEntry(value, entry);
    if (const void* id = value.SharedIdentity()) {
        const auto [stored, inserted] = identity_.Insert(id, index);
        if (!inserted && stored < 0) {
            identity_.Set(id, index);
        }
    }
    return index;
}

int32_t Serializer::AppendEntry(const Value& value, ByteView entry) {
    if (entry.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
        _objectListCount == std::numeric_limits<int32_t>::max()) {
        throw EncodeError("Serializer: the message is too large to encode");
    }
    if (tableBody_.empty()) {
        tableBody_ = {static_cast<uint8_t>(kVersion), 0, 250, 0, 0, 0, 0};
    }
    const int32_t index = _objectListCount++;
    wire::PutInt32(tableBody_, static_cast<int32_t>(entry.size()));
    wire::PutBytes(tableBody_, entry.data(), entry.size());
    _bytesLenght += static_cast<int64_t>(entry.size());
    if (ULog::UseDebug) {
        ULog::Log(std::string("New object ") + core::KindName(value.kind()));
    }
    return index;
}

Bytes& Serializer::Scratch() {
    const auto level = static_cast<size_t>(encodeDepth_);
    if (scratch_.size() <= level) {
        scratch_.resize(level + 1);
    }
    Bytes& buffer = scratch_[level];
    buffer.clear();
    return buffer;
}

void Serializer::WriteValue(const Value& value, Bytes& out) {
    if (ULog::UseDebug) {
        // The kind only: values may carry credentials.
        ULog::Log(std::string("Encoding ") + core::KindName(value.kind()));
    }
    switch (value.kind()) {
        case ValueKind::Null:
            wire::PutByte(out, 0);
            break;
        case ValueKind::Bool:
            wire::PutByte(out, value.AsBool() ? 2 : 1);
            break;
        case ValueKind::Int32:
            wire::PutByte(out, 3);
            wire::PutInt32(out, value.AsInt32());
            break;
        case ValueKind::Float:
            wire::PutByte(out, 4);
            wire::PutFloat(out, value.AsFloat());
            break;
        case ValueKind::Text:
            wire::PutByte(out, 5);
            WriteText(value.AsText(), out);
            break;
        case ValueKind::Date:
            wire::PutByte(out, 9);
            wire::PutInt64(out, DateBinary(value.AsDate()));
            break;
        case ValueKind::Vector2: {
            const auto& v = value.AsVector2();
            wire::PutByte(out, 16);
            WriteFloats(out, {v.x, v.y});
            break;
        }
        case ValueKind::Vector3: {
            const auto& v = value.AsVector3();
            wire::PutByte(out, 17);
            WriteFloats(out, {v.x, v.y, v.z});
            break;
        }
        case ValueKind::Vector4: {
            const auto& v = value.AsVector4();
            wire::PutByte(out, 18);
            WriteFloats(out, {v.x, v.y, v.z, v.w});
            break;
        }
        case ValueKind::Quaternion: {
            const auto& q = value.AsQuaternion();
            wire::PutByte(out, 19);
            WriteFloats(out, {q.x, q.y, q.z, q.w});
            break;
        }
        case ValueKind::Color: {
            const auto& c = value.AsColor();
            wire::PutByte(out, 20);
            WriteFloats(out, {c.r, c.g, c.b, c.a});
            break;
        }
        case ValueKind::Rect: {
            const auto& r = value.AsRect();
            wire::PutByte(out, 21);
            WriteFloats(out, {r.x, r.y, r.width, r.height});
            break;
        }
        case ValueKind::Matrix4x4:
            wire::PutByte(out, 28);
            WriteMatrix(value.AsMatrix4x4(), out);
            break;
        case ValueKind::Bounds:
            wire::PutByte(out, 29);
            WriteBounds(value.AsBounds(), out);
            break;
        case ValueKind::Object: {
            const core::Reflectable& object = *value.AsObject();
            if (SceneCodecs::ReportsNull(object)) {
                wire::PutByte(out, 0);
            } else if (const auto* bw = dynamic_cast<const BoneWeight*>(&object)) {
                wire::PutByte(out, 30);
                WriteFloats(out, {bw->weight[0], bw->weight[1], bw->weight[2], bw->weight[3]});
                for (int32_t index : bw->boneIndex) {
                    wire::PutInt32(out, index);
                }
            } else {
                WriteReference(value, out);
                return;
            }
            break;
        }
        case ValueKind::Table:
        case ValueKind::List:
        case ValueKind::TypedList:
            WriteReference(value, out);
            return;
        case ValueKind::Int64:
        case ValueKind::Double:
        case ValueKind::Bytes:
            Unsupported(value);
    }
    if (ULog::UseDebug) {
        ULog::Log("End encoding");
    }
}

void Serializer::WriteReference(const Value& value, Bytes& out) {
    const void* id = value.SharedIdentity();
    const auto [slot, inserted] = identity_.Insert(id, -1);
    if (!inserted) {
        if (slot < 0) {
            throw EncodeError(std::string("Serializer: the value contains itself (a ") +
                              core::KindName(value.kind()) + " met again inside its own contents)");
        }
        wire::PutByte(out, 251);
        wire::PutInt32(out, slot);
        return;
    }
    int32_t index = 0;
    {
        DepthGuard guard(encodeDepth_, false);
        Bytes& entry = Scratch();
        WriteEntry(value, entry);
        index = AppendEntry(value, entry);
    }
    // A codec may have filed this value under a smaller index already.
    int32_t filed = identity_.Find(id);
    if (filed < 0) {
        filed = index;
        identity_.Set(id, index);
    }
    wire::PutByte(out, 251);
    wire::PutInt32(out, filed);
}

void Serializer::WriteEntry(const Value& value, Bytes& out) {
    detail::SerializerShared& shared = *shared_;
    if (value.IsTypedList() && value.AsTypedList().array) {
        wire::PutByte(out, 10);
        WriteArrayPayload(value.AsTypedList(), out);
        return;
    }
    if (!shared.codecs.TypeEncoders.empty()) {
        auto it = shared.codecs.TypeEncoders.find(ExactType(value));
        if (it != shared.codecs.TypeEncoders.end()) {
            const Bytes bytes = it->second(value, *this);
            wire::PutBytes(out, bytes.data(), bytes.size());
            return;
        }
    }
    switch (value.kind()) {
        case ValueKind::Table:
            wire::PutByte(out, 12);
            WriteTablePayload(*value.AsTable(), out);
            return;
        case ValueKind::List:
            wire::PutByte(out, 11);
            WriteListPayload(*value.AsList(), out);
            return;
        case ValueKind::TypedList:
            wire::PutByte(out, 13);
            WriteTypedListPayload(value.AsTypedList(), out);
            return;
        default:
            break;
    }
    const core::ObjectPtr& object = value.AsObject();
    SceneKind sceneKind{};
    if (const SceneCodec* codec = SceneCodecs::ForObject(*object, sceneKind)) {
        wire::PutByte(out, static_cast<uint8_t>(sceneKind));
        const Bytes payload = codec->encode(value, *this);
        wire::PutBytes(out, payload.data(), payload.size());
        return;
    }
    if (const auto* dictionary = dynamic_cast<const TypedDictionary*>(object.get())) {
        wire::PutByte(out, 14);
        WriteDictionaryPayload(*dictionary, out);
        return;
    }
    if (const ComponentCodec* codec = SceneCodecs::ForComponent(*object)) {
        const Bytes reference = codec->encode(value, *this);
        wire::PutBytes(out, reference.data(), reference.size());
        return;
    }
    if (!shared.codecs.BaseTypeEncoders.empty()) {
        const core::ReflectClass* cls = core::Reflect::FindByObject(*object);
        for (const core::ReflectClass* base = cls ? cls->Base() : nullptr; base;
             base = base->Base()) {
            auto it = shared.codecs.BaseTypeEncoders.find(base->Type());
            if (it != shared.codecs.BaseTypeEncoders.end()) {
                const Bytes bytes = it->second(value, *this);
                wire::PutBytes(out, bytes.data(), bytes.size());
                return;
            }
        }
    }
    wire::PutByte(out, 200);
    WriteObjectPayload(value, out);
}

void Serializer::WriteArrayPayload(const core::TypedList& array, Bytes& out) {
    WriteTypedListPayload(array, out);
}

void Serializer::WriteTypedListPayload(const core::TypedList& list, Bytes& out) {
    const WireType type = CheckedType(list.elementType, "element");
    const auto& items = list.list->Items();
    wire::PutInt32(out, CountOf(items.size(), "a list"));
    WriteText(list.elementType, out);
    for (size_t i = 0; i < items.size(); ++i) {
        CheckFits(type, items[i], "list", i);
        WriteValue(items[i], out);
    }
}

void Serializer::WriteListPayload(const core::List& list, Bytes& out) {
    wire::PutInt32(out, CountOf(list.Count(), "a list"));
    for (const Value& item : list) {
        WriteValue(item, out);
    }
}

void Serializer::WriteTablePayload(const core::Table& table, Bytes& out) {
    wire::PutInt32(out, CountOf(table.Count(), "a table"));
    for (const auto& [key, value] : table) {
        WriteValue(key, out);
        WriteValue(value, out);
    }
}

void Serializer::WriteDictionaryPayload(const TypedDictionary& dictionary, Bytes& out) {
    const WireType keyType = CheckedType(dictionary.keyType, "key");
    const WireType valueType = CheckedType(dictionary.valueType, "value");
    const core::Table empty;
    const core::Table& entries = dictionary.entries ? *dictionary.entries : empty;
    wire::PutInt32(out, CountOf(entries.Count(), "a dictionary"));
    WriteText(dictionary.keyType, out);
    WriteText(dictionary.valueType, out);
    size_t i = 0;
    for (const auto& [key, value] : entries) {
        if (key.IsNull()) {
            throw EncodeError("Serializer: a dictionary key is null");
        }
        CheckFits(keyType, key, "dictionary key", i);
        CheckFits(valueType, value, "dictionary value", i);
        WriteValue(key, out);
        WriteValue(value, out);
        ++i;
    }
}

void Serializer::WriteObjectPayload(const Value& value, Bytes& out) {
    const core::Reflectable& object = *value.AsObject();
    const core::ReflectClass* cls = core::Reflect::FindByObject(object);
    if (!cls) {
        throw EncodeError("Serializer: an object of the unregistered class " +
                          core::DemangledName(typeid(object)) + " cannot be encoded");
    }
    WriteText(cls->Name(), out);
    const auto& members = cls->Members();
    wire::PutInt32(out, CountOf(members.size(), "an object"));
    for (const core::ReflectMember& member : members) {
        WriteText(member.name, out);
        Value memberValue = member.get(object);  // a failing getter ends the encoding
        WriteValue(memberValue, out);
        if (memberValue.SharedIdentity()) {
            // A getter may build a new list each time: while this message is written, no
            // later value may reuse its address and pass for it.
            _objectList.push_back(std::move(memberValue));
        }
    }
}

// Public per-kind writers.

Bytes Serializer::EncodeBoolean(bool value) {
    return Bytes{static_cast<uint8_t>(value ? 2 : 1)};
}

Bytes Serializer::EncodeInteger(int32_t value) {
    Bytes out;
    wire::PutInt32(out, value);
    return out;
}

Bytes Serializer::EncodeFloat(float value) {
    Bytes out;
    wire::PutFloat(out, value);
    return out;
}

Bytes Serializer::EncodeString(std::string_view value) {
    Bytes out;
    WriteText(value, out);
    return out;
}

Bytes Serializer::EncodeDateTime(const core::Date& value) {
    Bytes out;
    wire::PutInt64(out, DateBinary(value));
    return out;
}

Bytes Serializer::EncodeVector2(const core::Vector2& v) {
    Bytes out;
    WriteFloats(out, {v.x, v.y});
    return out;
}

Bytes Serializer::EncodeVector3(const core::Vector3& v) {
    Bytes out;
    WriteFloats(out, {v.x, v.y, v.z});
    return out;
}

Bytes Serializer::EncodeVector4(const core::Vector4& v) {
    Bytes out;
    WriteFloats(out, {v.x, v.y, v.z, v.w});
    return out;
}

Bytes Serializer::EncodeQuaternion(const core::Quaternion& q) {
    Bytes out;
    WriteFloats(out, {q.x, q.y, q.z, q.w});
    return out;
}

Bytes Serializer::EncodeColor(const core::Color& c) {
    Bytes out;
    WriteFloats(out, {c.r, c.g, c.b, c.a});
    return out;
}

Bytes Serializer::EncodeRect(const core::Rect& r) {
    Bytes out;
    WriteFloats(out, {r.x, r.y, r.width, r.height});
    return out;
}

Bytes Serializer::EncodeMatrix(const core::Matrix4x4& m) {
    Bytes out;
    WriteMatrix(m, out);
    return out;
}

Bytes Serializer::EncodeBounds(const core::Bounds& b) {
    Bytes out;
    WriteBounds(b, out);
    return out;
}

Bytes Serializer::EncodeArray(const core::TypedList& array) {
    Bytes out;
    WriteArrayPayload(array, out);
    return out;
}

Bytes Serializer::EncodeArrayList(const core::List& list) {
    Bytes out;
    WriteListPayload(list, out);
    return out;
}

Bytes Serializer::EncodeHashtable(const core::Table& table) {
    Bytes out;
    WriteTablePayload(table, out);
    return out;
}

Bytes Serializer::EncodeList(const core::TypedList& list) {
    Bytes out;
    WriteTypedListPayload(list, out);
    return out;
}

Bytes Serializer::EncodeDictionary(const TypedDictionary& dictionary) {
    Bytes out;
    WriteDictionaryPayload(dictionary, out);
    return out;
}

Bytes Serializer::EncodeObject(const Value& object) {
    Bytes out;
    WriteObjectPayload(object, out);
    return out;
}

}  // namespace Ostrel
