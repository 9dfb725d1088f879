/*
 * Turns a Value into message bytes. WriteValue writes plain kinds in place; for containers and
 * most objects WriteReference files the contents as an entry and leaves an index behind, so a
 * shared value is stored once. Entries collect in tableBody_ behind the message head as they are
 * finished, so inner ones get smaller indices than those around them. Encode resets the state,
 * writes the top value into a scratch buffer, then patches the entry count and joins the parts.
 * The public writers below it run the same code without a reset, so entries they cause are added
 * to the current state.
 */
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

using wire::Writer;

// The length counts bytes, not characters: "é" is written as length 2 and two bytes. It is checked
// before the cast, since a longer text would turn into a wrong or negative int32.
void WriteText(std::string_view text, Writer& out) {
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw EncodeError("Serializer: a text of " + std::to_string(text.size()) +
                          " bytes is too long to encode");
    }
    // Written as its bytes: readers replace ill-formed UTF-8, which they must do for hostile
    // input anyway, so checking here too would only cost time.
    out.Int32(static_cast<int32_t>(text.size()));
    out.Append(text.data(), text.size());
}

// Checks before narrowing, so that a huge container fails here instead of announcing a false count
// to the reader.
int32_t CountOf(size_t n, std::string_view what) {
    if (n > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw EncodeError("Serializer: " + std::string(what) + " of " + std::to_string(n) +
                          " items is too large to encode");
    }
    return static_cast<int32_t>(n);
}

// The counterpart of DecodeDiteTime. A local date is shifted to UTC in a copy that keeps its kind,
// so the reader knows to shift it back.
int64_t DateBinary(const core::Date& date) {
    core::Date wireDate = date;
    if (date.kind == core::DateKind::Local) {
        wireDate.ticks = detail::LocalToUtcTicks(date.ticks);
    }
    // Tested after the shift, which can carry a date near either end out of range.
    if (wireDate.ticks < 0 || wireDate.ticks > core::Date::MaxTicks) {
        throw EncodeError("Serializer: a date outside the years 1 to 9999 cannot be encoded");
    }
    return wireDate.ToBinary();
}

// The order in the braces is the order in the message, so it must match the reads in the decoder.
void WriteFloats(Writer& out, std::initializer_list<float> values) {
    for (float f : values) {
        out.Float(f);
    }
}

void WriteMatrix(const core::Matrix4x4& m, Writer& out) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out.Float(m.m[r][c]);
        }
    }
}

void WriteBounds(const core::Bounds& b, Writer& out) {
    // The full size is sent, which is what DecodeBounds passes on to the constructor.
    const core::Vector3 size = b.size();
    WriteFloats(out, {b.center.x, b.center.y, b.center.z, size.x, size.y, size.z});
}

// Does not return, which is why the last case in WriteValue needs no break.
[[noreturn]] void Unsupported(const Value& value) {
    throw EncodeError(std::string("Serializer: a value of kind ") + core::KindName(value.kind()) +
                      " cannot be encoded (the format holds 32-bit integers and floats only; "
                      "convert it to text first)");
}

// Called before the count is written, so an unknown type name fails here and not later at the
// reader, which makes the same lookup.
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

// Whether the container or object is owned by this Value alone.
bool SoleOwner(const Value& value) {
    // For a typed list the owners of the inner list are counted, because that is the part which
    // can be shared. Answering false is harmless: WriteReference then takes the longer way through
    // the identity index.
    switch (value.kind()) {
        case ValueKind::Table:
            return value.AsTable().use_count() == 1;
        case ValueKind::List:
            return value.AsList().use_count() == 1;
        case ValueKind::TypedList:
            return value.AsTypedList().list.use_count() == 1;
        default:
            return false;  // objects: codecs may file them on their own
    }
}

// The key for TypeEncoders. Dereferencing the object gives its actual class, not the base it is
// held by. A value that is not a container must hold an object here.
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

// A public writer's result: what `write` puts into a fresh buffer.
template <class F>
Bytes Written(F&& write) {
    Bytes out;
    Writer w(out);
    write(w);
    // Finish comes after all writing is done and before the buffer is handed out.
    w.Finish();
    return out;
}

// The message head that Encode finishes in place: version, 0, the entry table tag and room for
// the entry count.
void WriteHead(Writer& out) {
    out.Byte(static_cast<uint8_t>(Serializer::kVersion));
    out.Byte(0);
    out.Tag(WireTag::EntryTable);
    out.Int32(0);
}
// Offset 0 holds the version, 1 the zero byte and 2 the tag, so the count starts at 3. The whole
// head takes 7 bytes, and Encode relies on this offset when it patches the count.
constexpr size_t kEntryCountAt = 3;

}  // namespace

// Both ways out throw. The limit and the error type follow the direction, so callers of Decode get
// a DecodeError and callers of Encode an EncodeError.
void Serializer::DepthGuard::TooDeep(bool decoding) {
    const int limit = decoding ? kMaxDecodeDepth : kMaxDepth;
    const std::string message = "Serializer: values nested deeper than " + std::to_string(limit);
    if (decoding) {
        throw DecodeError(message);
    }
    throw EncodeError(message);
}

Serializer::Serializer() : shared_(&detail::Shared()) {
    RegisterFrameworkClasses();
}

// Resets encoding and decoding state together, so neither can run in the middle of the other on
// the same serializer. depth_ and envelopes_ are left out because an envelope decodes its inner
// message through here. The buffers keep their room; tableSize_ = 0 is what marks the table as
// empty.
void Serializer::InitLists() {
    _objectList.clear();
    identity_.Clear();
    _objectListCount = 0;
    _bytesLenght = 0;
    tableSize_ = 0;
    encodeDepth_ = 0;
    _bytesList.clear();
    tableRead_ = false;
}

Bytes Serializer::Encode(const Value& value) {
    InitLists();
    // Entries are appended after the message head, so that the message is finished in place:
    // the head, the entries, then the top value.
    const size_t expected = lastMessageSize_ + lastMessageSize_ / 8;
    // Room is made ahead for the last message plus an eighth: after one of 800 bytes, 900 are
    // prepared. On the first call the figure is 0 and nothing happens.
    if (tableBody_.size() < expected) {
        tableBody_.resize(expected);
    }
    {
        Writer head(tableBody_);
        WriteHead(head);
        // From here on tableSize_ is the end of what has been written, not the size of the buffer,
        // which may be larger.
        tableSize_ = head.size();
    }
    const Value top = SceneCodecs::TopValue(value);
    // The depth is 0, so this is the first scratch buffer. FileEntry raises the depth before it
    // asks for one, so entries are written elsewhere.
    Writer t(Scratch());
    WriteValue(top, t);
    // Without entries the message needs no table: two header bytes and the top value are enough.
    // An int32 takes 2 + 1 + 4 = 7 bytes. The head prepared above goes unused, and
    // lastMessageSize_ keeps its old figure.
    if (_objectListCount == 0) {
        Bytes message;
        message.reserve(2 + t.size());
        message = {static_cast<uint8_t>(kVersion), 0};
        message.insert(message.end(), t.data(), t.data() + t.size());
        return message;
    }
    // Goes on right behind the last entry. The count is known only now, after the top value and
    // everything in it has been written, so it is patched into the head.
    Writer message(tableBody_, tableSize_);
    message.PatchInt32(kEntryCountAt, _objectListCount);
    message.Append(t.data(), t.size());
    message.Finish();
    Bytes out = std::move(tableBody_);
    // The buffer was moved out to the caller without a copy. An explicitly empty one takes its
    // place, and tableSize_ = 0 matches it; otherwise a later entry would be written at an old
    // offset.
    tableBody_ = Bytes();
    tableSize_ = 0;
    lastMessageSize_ = out.size();
    return out;
}

// Writes one tagged value with no head and no reset. References in the result are indices into
// this serializer's current entries, so the bytes cannot be read without those.
Bytes Serializer::Encoding(const Value& value) {
    return Written([&](Writer& out) { WriteValue(value, out); });
}

// Gives the contents of an entry, tag included, without filing them. WriteValue would give a
// reference in their place.
Bytes Serializer::ResourceEncoding(const Value& value) {
    return Written([&](Writer& out) { WriteEntry(value, out); });
}

// Returns -1 for a value without an identity, for one not filed yet, and also for one being
// written at this moment, because WriteReference stores -1 for it until it is done.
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
        // An index stored earlier is kept, although a new entry has just been appended and its
        // index is returned. A stored -1 means that WriteReference is busy with this very value:
        // it is replaced, and WriteReference then refers to the index set here.
        const auto [stored, inserted] = identity_.Insert(id, index);
        if (!inserted && stored < 0) {
            identity_.Set(id, index);
        }
    }
    return index;
}

int32_t Serializer::AppendEntry(const Value& value, ByteView entry) {
    // Both limits are tested before anything is written, so a refusal leaves the table as it was.
    if (entry.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
        _objectListCount == std::numeric_limits<int32_t>::max()) {
        throw EncodeError("Serializer: the message is too large to encode");
    }
    Writer table(tableBody_, tableSize_);
    // This happens when an entry is added outside Encode, for example through Encoding. The head
    // is written first, so entries start at the same offset either way.
    if (tableSize_ == 0) {
        WriteHead(table);
    }
    const int32_t index = _objectListCount++;
    table.Int32(static_cast<int32_t>(entry.size()));
    table.Append(entry.data(), entry.size());
    // Handed back to the member because the next entry opens a Writer of its own at this offset.
    // An entry arrives here complete, so nested ones are not mixed up with each other.
    tableSize_ = table.size();
    _bytesLenght += static_cast<int64_t>(entry.size());
    if (ULog::UseDebug) {
        ULog::Log(std::string("New object ") + core::KindName(value.kind()));
    }
    return index;
}

// One buffer per depth: while an outer entry is still open at level 1, the entry inside it is
// written at level 2 and leaves the outer bytes alone.
Bytes& Serializer::Scratch() {
    const auto level = static_cast<size_t>(encodeDepth_);
    if (scratch_.size() <= level) {
        scratch_.resize(level + 1);
    }
    // Not cleared: a Writer starts at offset 0 and keeps the room the buffer already has.
    return scratch_[level];
}

// The switch has checked the kind: the readers below take the content without checking again.
void Serializer::WriteValue(const Value& value, Writer& out) {
    if (ULog::UseDebug) {
        // The kind only: values may carry credentials.
        ULog::Log(std::string("Encoding ") + core::KindName(value.kind()));
    }
    switch (value.kind()) {
        case ValueKind::Null:
            out.Tag(WireTag::Null);
            break;
        case ValueKind::Bool:
            out.Tag(*value.GetIf<bool>() ? WireTag::True : WireTag::False);
            break;
        case ValueKind::Int32:
            out.Tag(WireTag::Int32);
            out.Int32(*value.GetIf<int32_t>());
            break;
        case ValueKind::Float:
            out.Tag(WireTag::Float);
            out.Float(*value.GetIf<float>());
            break;
        case ValueKind::Text:
            out.Tag(WireTag::Text);
            WriteText(*value.GetIf<std::string>(), out);
            break;
        case ValueKind::Date:
            out.Tag(WireTag::Date);
            out.Int64(DateBinary(value.AsDate()));
            break;
        case ValueKind::Vector2: {
            const auto& v = value.AsVector2();
            out.Tag(WireTag::Vector2);
            WriteFloats(out, {v.x, v.y});
            break;
        }
        case ValueKind::Vector3: {
            const auto& v = value.AsVector3();
            out.Tag(WireTag::Vector3);
            WriteFloats(out, {v.x, v.y, v.z});
            break;
        }
        case ValueKind::Vector4: {
            const auto& v = value.AsVector4();
            out.Tag(WireTag::Vector4);
            WriteFloats(out, {v.x, v.y, v.z, v.w});
            break;
        }
        case ValueKind::Quaternion: {
            const auto& q = value.AsQuaternion();
            out.Tag(WireTag::Quaternion);
            WriteFloats(out, {q.x, q.y, q.z, q.w});
            break;
        }
        case ValueKind::Color: {
            const auto& c = value.AsColor();
            out.Tag(WireTag::Color);
            WriteFloats(out, {c.r, c.g, c.b, c.a});
            break;
        }
        case ValueKind::Rect: {
            const auto& r = value.AsRect();
            out.Tag(WireTag::Rect);
            WriteFloats(out, {r.x, r.y, r.width, r.height});
            break;
        }
        case ValueKind::Matrix4x4:
            out.Tag(WireTag::Matrix4x4);
            WriteMatrix(value.AsMatrix4x4(), out);
            break;
        case ValueKind::Bounds:
            out.Tag(WireTag::Bounds);
            WriteBounds(value.AsBounds(), out);
            break;
        case ValueKind::Object: {
            const core::Reflectable& object = *value.AsObject();
            // An object that reports itself as null is written as a plain null and gets no entry.
            if (SceneCodecs::ReportsNull(object)) {
                out.Tag(WireTag::Null);
            } else if (const auto* bw = dynamic_cast<const BoneWeight*>(&object)) {
                // Written in place, not as an entry, so an instance held in two places is written
                // twice and read back as two objects.
                out.Tag(WireTag::BoneWeight);
                WriteFloats(out, {bw->weight[0], bw->weight[1], bw->weight[2], bw->weight[3]});
                for (int32_t index : bw->boneIndex) {
                    out.Int32(index);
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
        // These kinds have no tag in the format. They fail whatever they hold, even an Int64 of 5,
        // so no value is narrowed unnoticed.
        case ValueKind::Int64:
        case ValueKind::Double:
        case ValueKind::Bytes:
            Unsupported(value);
    }
    if (ULog::UseDebug) {
        ULog::Log("End encoding");
    }
}

void Serializer::WriteReference(const Value& value, Writer& out) {
    const detail::SerializerShared& shared = *shared_;
    if (encodeDepth_ > 0 && shared.codecs.TypeEncoders.empty() &&
        shared.codecs.BaseTypeEncoders.empty() && SoleOwner(value)) {
        // Held by this place inside its parent alone, so it cannot be met again (a second
        // place, a path back to itself, or a caller asking for it later would need a second
        // owner): nothing to file its address for. Most trees are made of such containers;
        // this spares a lookup in a table as large as the tree. (Not for the value a call was
        // given, which its caller may pass again; not while codecs, which may ask for entries,
        // are registered.)
        const int32_t index = FileEntry(value);
        out.Tag(WireTag::Reference);
        out.Int32(index);
        return;
    }
    const void* id = value.SharedIdentity();
    // The -1 marks the value as being written. If a list holds itself, the inner meeting finds -1
    // and the call throws. If a table merely appears twice in a list, the second meeting finds its
    // finished index and writes that again.
    const auto [slot, inserted] = identity_.Insert(id, -1);
    if (!inserted) {
        if (slot < 0) {
            throw EncodeError(std::string("Serializer: the value contains itself (a ") +
                              core::KindName(value.kind()) + " met again inside its own contents)");
        }
        out.Tag(WireTag::Reference);
        out.Int32(slot);
        return;
    }
    const int32_t index = FileEntry(value);
    // A codec may have filed this value under a smaller index already.
    int32_t filed = identity_.Find(id);
    // The stored index is still -1 unless a codec filed the value meanwhile. In that case the
    // codec's entry is the one referred to, and later meetings find the same index.
    if (filed < 0) {
        filed = index;
        identity_.Set(id, index);
    }
    out.Tag(WireTag::Reference);
    out.Int32(filed);
}

int32_t Serializer::FileEntry(const Value& value) {
    // Has to stand before the call to Scratch, which picks the buffer by encodeDepth_; without it
    // this entry would overwrite the one around it.
    DepthGuard guard(encodeDepth_, false);
    Writer entry(Scratch());
    WriteEntry(value, entry);
    // Appended after the contents are complete, so inner entries come first: for a list holding
    // one list, the inner becomes entry 0 and the outer entry 1.
    return AppendEntry(value, entry.written());
}

// The tests run in order of priority and the first match writes the entry. Moving one changes
// which codec handles a value.
void Serializer::WriteEntry(const Value& value, Writer& out) {
    detail::SerializerShared& shared = *shared_;
    // Arrays are settled before the registered encoders are asked, so an encoder for TypedList
    // sees just the lists that are not arrays.
    if (value.IsTypedList() && value.AsTypedList().array) {
        out.Tag(WireTag::Array);
        WriteArrayPayload(value.AsTypedList(), out);
        return;
    }
    if (!shared.codecs.TypeEncoders.empty()) {
        auto it = shared.codecs.TypeEncoders.find(ExactType(value));
        if (it != shared.codecs.TypeEncoders.end()) {
            // The bytes are taken as they come and no tag is added, so the encoder has to supply
            // its own, one that the decoding side knows.
            const Bytes bytes = it->second(value, *this);
            out.Append(bytes.data(), bytes.size());
            return;
        }
    }
    switch (value.kind()) {
        case ValueKind::Table:
            out.Tag(WireTag::Table);
            WriteTablePayload(*value.AsTable(), out);
            return;
        case ValueKind::List:
            out.Tag(WireTag::List);
            WriteListPayload(*value.AsList(), out);
            return;
        case ValueKind::TypedList:
            out.Tag(WireTag::TypedList);
            WriteTypedListPayload(value.AsTypedList(), out);
            return;
        default:
            break;
    }
    const core::ObjectPtr& object = value.AsObject();
    SceneKind sceneKind{};
    if (const SceneCodec* codec = SceneCodecs::ForObject(*object, sceneKind)) {
        // Here the tag is written by the caller and the codec delivers the payload alone. The
        // component codec and the registered encoders below deliver their bytes complete.
        out.Byte(static_cast<uint8_t>(sceneKind));
        const Bytes payload = codec->encode(value, *this);
        out.Append(payload.data(), payload.size());
        return;
    }
    if (const auto* dictionary = dynamic_cast<const TypedDictionary*>(object.get())) {
        out.Tag(WireTag::Dictionary);
        WriteDictionaryPayload(*dictionary, out);
        return;
    }
    if (const ComponentCodec* codec = SceneCodecs::ForComponent(*object)) {
        const Bytes reference = codec->encode(value, *this);
        out.Append(reference.data(), reference.size());
        return;
    }
    if (!shared.codecs.BaseTypeEncoders.empty()) {
        const core::ReflectClass* cls = core::Reflect::FindByObject(*object);
        // Walks from the direct base upwards, so the nearest registered base wins. The class
        // itself is left out, as the exact lookup above has covered it. An unregistered class has
        // no chain to walk and falls through to WriteObjectPayload, which refuses it.
        for (const core::ReflectClass* base = cls ? cls->Base() : nullptr; base;
             base = base->Base()) {
            auto it = shared.codecs.BaseTypeEncoders.find(base->Type());
            if (it != shared.codecs.BaseTypeEncoders.end()) {
                const Bytes bytes = it->second(value, *this);
                out.Append(bytes.data(), bytes.size());
                return;
            }
        }
    }
    out.Tag(WireTag::Object);
    WriteObjectPayload(value, out);
}

// Arrays and lists share one payload; the tag alone tells them apart.
void Serializer::WriteArrayPayload(const core::TypedList& array, Writer& out) {
    WriteTypedListPayload(array, out);
}

void Serializer::WriteTypedListPayload(const core::TypedList& list, Writer& out) {
    const WireType type = CheckedType(list.elementType, "element");
    const auto& items = list.list->Items();
    out.Int32(CountOf(items.size(), "a list"));
    WriteText(list.elementType, out);
    for (size_t i = 0; i < items.size(); ++i) {
        // The same test the reader makes, so a list with a misfit item fails here instead of
        // producing a message that cannot be read.
        CheckFits(type, items[i], "list", i);
        WriteValue(items[i], out);
    }
}

void Serializer::WriteListPayload(const core::List& list, Writer& out) {
    out.Int32(CountOf(list.Count(), "a list"));
    for (const Value& item : list) {
        WriteValue(item, out);
    }
}

void Serializer::WriteTablePayload(const core::Table& table, Writer& out) {
    out.Int32(CountOf(table.Count(), "a table"));
    // Keys are nearly always texts: those skip the general dispatch (the same bytes).
    const bool plainKeys = !ULog::UseDebug;
    for (const auto& [key, value] : table) {
        if (const std::string* text = key.GetIf<std::string>(); text && plainKeys) {
            out.Tag(WireTag::Text);
            WriteText(*text, out);
        } else {
            WriteValue(key, out);
        }
        WriteValue(value, out);
    }
}

void Serializer::WriteDictionaryPayload(const TypedDictionary& dictionary, Writer& out) {
    const WireType keyType = CheckedType(dictionary.keyType, "key");
    const WireType valueType = CheckedType(dictionary.valueType, "value");
    const core::Table empty;
    // A dictionary without a table is written like an empty one: count 0 and both type names.
    const core::Table& entries = dictionary.entries ? *dictionary.entries : empty;
    out.Int32(CountOf(entries.Count(), "a dictionary"));
    WriteText(dictionary.keyType, out);
    WriteText(dictionary.valueType, out);
    size_t i = 0;
    for (const auto& [key, value] : entries) {
        // Refused here because AddPair refuses a null key when reading.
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

// Writes the class name, the member count, and for each member its bare name and tagged value.
// Members without a setter are included; DecodeObject reads them and drops them.
void Serializer::WriteObjectPayload(const Value& value, Writer& out) {
    const core::Reflectable& object = *value.AsObject();
    const core::ReflectClass* cls = core::Reflect::FindByObject(object);
    // The reader finds the class by its registered name, so an object without one could not be
    // rebuilt.
    if (!cls) {
        throw EncodeError("Serializer: an object of the unregistered class " +
                          core::DemangledName(typeid(object)) + " cannot be encoded");
    }
    WriteText(cls->Name(), out);
    const auto& members = cls->Members();
    out.Int32(CountOf(members.size(), "an object"));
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
    // The tag itself carries the value, so this result is complete with its tag. The writers of
    // numbers, texts and vectors below give bare payloads, and whoever reads them must know the
    // kind.
    return Bytes{TagByte(value ? WireTag::True : WireTag::False)};
}

Bytes Serializer::EncodeInteger(int32_t value) {
    return Written([&](Writer& out) { out.Int32(value); });
}

Bytes Serializer::EncodeFloat(float value) {
    return Written([&](Writer& out) { out.Float(value); });
}

Bytes Serializer::EncodeString(std::string_view value) {
    return Written([&](Writer& out) { WriteText(value, out); });
}

Bytes Serializer::EncodeDateTime(const core::Date& value) {
    return Written([&](Writer& out) { out.Int64(DateBinary(value)); });
}

Bytes Serializer::EncodeVector2(const core::Vector2& v) {
    return Written([&](Writer& out) { WriteFloats(out, {v.x, v.y}); });
}

Bytes Serializer::EncodeVector3(const core::Vector3& v) {
    return Written([&](Writer& out) { WriteFloats(out, {v.x, v.y, v.z}); });
}

Bytes Serializer::EncodeVector4(const core::Vector4& v) {
    return Written([&](Writer& out) { WriteFloats(out, {v.x, v.y, v.z, v.w}); });
}

Bytes Serializer::EncodeQuaternion(const core::Quaternion& q) {
    return Written([&](Writer& out) { WriteFloats(out, {q.x, q.y, q.z, q.w}); });
}

Bytes Serializer::EncodeColor(const core::Color& c) {
    return Written([&](Writer& out) { WriteFloats(out, {c.r, c.g, c.b, c.a}); });
}

Bytes Serializer::EncodeRect(const core::Rect& r) {
    return Written([&](Writer& out) { WriteFloats(out, {r.x, r.y, r.width, r.height}); });
}

Bytes Serializer::EncodeMatrix(const core::Matrix4x4& m) {
    return Written([&](Writer& out) { WriteMatrix(m, out); });
}

Bytes Serializer::EncodeBounds(const core::Bounds& b) {
    return Written([&](Writer& out) { WriteBounds(b, out); });
}

// For this and the container writers below, inner containers are filed as entries of this
// serializer and the result holds references to them. It cannot be understood without those
// entries.
Bytes Serializer::EncodeArray(const core::TypedList& array) {
    return Written([&](Writer& out) { WriteArrayPayload(array, out); });
}

Bytes Serializer::EncodeArrayList(const core::List& list) {
    return Written([&](Writer& out) { WriteListPayload(list, out); });
}

Bytes Serializer::EncodeHashtable(const core::Table& table) {
    return Written([&](Writer& out) { WriteTablePayload(table, out); });
}

Bytes Serializer::EncodeList(const core::TypedList& list) {
    return Written([&](Writer& out) { WriteTypedListPayload(list, out); });
}

Bytes Serializer::EncodeDictionary(const TypedDictionary& dictionary) {
    return Written([&](Writer& out) { WriteDictionaryPayload(dictionary, out); });
}

// The value must hold an object of a registered class. The object itself is not filed, and codecs
// for its class are not asked.
Bytes Serializer::EncodeObject(const Value& object) {
    return Written([&](Writer& out) { WriteObjectPayload(object, out); });
}

}  // namespace Ostrel
