/*
 * Converts socket objects and arrays to core::Value trees and back. Both directions recurse the
 * same way: a container function walks its children and gives each to a switch over the value's
 * type, which calls the container functions again for nested ones, with a depth passed along to
 * bound the recursion. Typed arrays become typed lists that carry an element type name, and that
 * name picks the array type on the way back. Whatever has no counterpart on the other side throws
 * SocketDataError.
 */
#include "platform/socket/wire/SocketValues.h"

#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/socket/wire/SocketValue.h"

namespace platform {
namespace {

using detail::SocketValue;
using T = SocketDataType;

[[noreturn]] void Refuse(const std::string& why) {
    throw SocketDataError("socket values: " + why);
}

// Called by the container functions on entry, before they touch a child. The outermost container
// is depth 1, so 32 nested levels pass and the 33rd throws. Plain values inside level 32 are
// handed depth 33 but are not checked, since they nest nothing.
void CheckDepth(size_t depth) {
    if (depth > kMaxSocketDepth) {
        Refuse("nesting deeper than " + std::to_string(kMaxSocketDepth));
    }
}

// --- object to value

core::Value FromSocket(const SocketValue& value, size_t depth);

// elementType must be one of the names TypedToSocket compares against, or the list could not be
// converted back.
template <class Element>
core::Value TypedList(const char* elementType, const std::vector<Element>& items) {
    auto list = core::List::Make();
    list->Reserve(items.size());
    for (const Element& item : items) {
        list->Add(core::Value(item));
    }
    return core::Value(core::TypedList{elementType, std::move(list)});
}

core::Value ObjectToValue(const SocketObject& object, size_t depth) {
    CheckDepth(depth);
    core::Value out = core::Value::Table();
    // An object without storage gives an empty table, not a null value.
    if (const detail::SocketObjectData* data = SocketWireCodec::Data(object)) {
        core::Table& table = *out.AsTable();
        // Walks entries rather than the index map, so that keys are set in their insertion order.
        for (const auto& [key, value] : data->entries) {
            table.Set(key, FromSocket(value, depth + 1));
        }
    }
    return out;
}

core::Value ArrayToValue(const SocketArray& array, size_t depth) {
    CheckDepth(depth);
    core::Value out = core::Value::List();
    if (const detail::SocketArrayData* data = SocketWireCodec::Data(array)) {
        core::List& list = *out.AsList();
        list.Reserve(data->items.size());
        for (const SocketValue& item : data->items) {
            list.Add(FromSocket(item, depth + 1));
        }
    }
    return out;
}

// The depth is that of this value itself, so it goes on unchanged to a nested container; the
// caller has already added one. Type() is the variant's index, so each std::get below matches as
// long as the variant's alternatives keep the order of the enum.
core::Value FromSocket(const SocketValue& value, size_t depth) {
    const auto& v = value.v;
    switch (value.Type()) {
        case T::Null:
            return {};
        case T::Bool:
            return core::Value(std::get<bool>(v));
        case T::Byte:
            // Bytes and shorts widen to Int32, and ToSocket turns every Int32 into an Int. A Byte
            // of 200 therefore returns as the Int 200, and GetByte on the result would throw a
            // type mismatch.
            return core::Value(static_cast<int32_t>(std::get<uint8_t>(v)));
        case T::Short:
            return core::Value(static_cast<int32_t>(std::get<int16_t>(v)));
        case T::Int:
            return core::Value(std::get<int32_t>(v));
        case T::Long:
            return core::Value(std::get<int64_t>(v));
        case T::Float:
            return core::Value(std::get<float>(v));
        case T::Double:
            return core::Value(std::get<double>(v));
        case T::Text:
            return core::Value(std::get<std::string>(v));
        case T::BoolArray: {
            const auto& items = std::get<std::vector<bool>>(v);
            return TypedList("bool", std::vector<bool>(items.begin(), items.end()));
        }
        case T::ByteArray:
            // Byte arrays travel as Bytes, not as a typed list, which is why TypedToSocket knows
            // no "byte".
            return core::Value(core::Bytes(std::get<std::vector<uint8_t>>(v)));
        case T::ShortArray:
            return TypedList("short", std::get<std::vector<int16_t>>(v));
        case T::IntArray:
            return TypedList("int", std::get<std::vector<int32_t>>(v));
        case T::LongArray:
            return TypedList("long", std::get<std::vector<int64_t>>(v));
        case T::FloatArray:
            return TypedList("float", std::get<std::vector<float>>(v));
        case T::DoubleArray:
            return TypedList("double", std::get<std::vector<double>>(v));
        case T::TextArray:
            return TypedList("text", std::get<std::vector<std::string>>(v));
        case T::Object:
            return ObjectToValue(std::get<SocketObject>(v), depth);
        case T::Array:
            return ArrayToValue(std::get<SocketArray>(v), depth);
    }
    // The switch has no default, so a compiler can warn about an unhandled type. A tag outside the
    // enum ends up here.
    Refuse("unknown socket type");
}

// --- value to object

SocketValue ToSocket(const core::Value& value, size_t depth);

// Each element of a typed array is of the kind that array's elements come back as (a long
// array also takes Int32, which widens exactly).
template <class Element>
Element ElementOf(const core::Value& item, T arrayType) {
    using K = core::ValueKind;
    const K kind = item.kind();
    if constexpr (std::is_same_v<Element, bool>) {
        if (kind == K::Bool) {
            return item.AsBool();
        }
    } else if constexpr (std::is_same_v<Element, int16_t>) {
        // Shorts come in as Int32, so the range is tested before narrowing: 32767 passes, while
        // 32768 throws instead of wrapping to -32768.
        if (kind == K::Int32) {
            const int32_t n = item.AsInt32();
            if (n < std::numeric_limits<int16_t>::min() ||
                n > std::numeric_limits<int16_t>::max()) {
                Refuse(std::to_string(n) + " does not fit a short");
            }
            return static_cast<int16_t>(n);
        }
    } else if constexpr (std::is_same_v<Element, int32_t>) {
        // An Int64 is refused here even when its value would fit, and likewise a Double in a float
        // list or a Float in a double list.
        if (kind == K::Int32) {
            return item.AsInt32();
        }
    } else if constexpr (std::is_same_v<Element, int64_t>) {
        if (kind == K::Int32 || kind == K::Int64) {
            return item.ToInt64();
        }
    } else if constexpr (std::is_same_v<Element, float>) {
        if (kind == K::Float) {
            return item.AsFloat();
        }
    } else if constexpr (std::is_same_v<Element, double>) {
        if (kind == K::Double) {
            return item.AsDouble();
        }
    } else {
        // Stops the build if an element type without a branch of its own is added, rather than
        // treating it as text.
        static_assert(std::is_same_v<Element, std::string>);
        if (kind == K::Text) {
            return item.AsText();
        }
    }
    // Reached when the item's kind did not match the branch chosen for Element.
    Refuse(std::string("a ") + core::KindName(kind) + " in a typed list of " +
           SocketDataTypeName(arrayType));
}

// Type selects the variant alternative and Element its vector, so the two must belong together,
// such as ShortArray with int16_t. One bad item throws and the items gathered so far are dropped.
template <T Type, class Element>
SocketValue TypedArray(const core::List& list) {
    std::vector<Element> items;
    items.reserve(list.Count());
    for (const core::Value& item : list) {
        items.push_back(ElementOf<Element>(item, Type));
    }
    return SocketValue::Make<Type>(std::move(items));
}

SocketValue TypedToSocket(const core::TypedList& typed) {
    // A typed list may come with no list behind it; it then converts to an empty array of its
    // type.
    static const core::List kEmpty;
    const core::List& list = typed.list ? *typed.list : kEmpty;
    const std::string& type = typed.elementType;
    if (type == "bool") {
        return TypedArray<T::BoolArray, bool>(list);
    }
    if (type == "short") {
        return TypedArray<T::ShortArray, int16_t>(list);
    }
    if (type == "int") {
        return TypedArray<T::IntArray, int32_t>(list);
    }
    if (type == "long") {
        return TypedArray<T::LongArray, int64_t>(list);
    }
    if (type == "float") {
        return TypedArray<T::FloatArray, float>(list);
    }
    if (type == "double") {
        return TypedArray<T::DoubleArray, double>(list);
    }
    if (type == "text") {
        return TypedArray<T::TextArray, std::string>(list);
    }
    Refuse("no socket array of \"" + type + "\"");
}

SocketObject TableToObject(const core::Table& table, size_t depth) {
    CheckDepth(depth);
    SocketObject object;
    for (const auto& [key, value] : table) {
        // Socket objects are keyed by strings alone. Other keys are refused, not turned into text,
        // so a table with the number 1 as a key throws.
        if (!key.IsText()) {
            Refuse(std::string("a table key of kind ") + core::KindName(key.kind()));
        }
        SocketWireCodec::Put(object, key.AsText(), ToSocket(value, depth + 1));
    }
    return object;
}

// Items may be of mixed kinds, as each one is stored with its own type.
SocketArray ListToArray(const core::List& list, size_t depth) {
    CheckDepth(depth);
    SocketArray array;
    for (const core::Value& item : list) {
        SocketWireCodec::Add(array, ToSocket(item, depth + 1));
    }
    return array;
}

// Scalars are stored by their exact kind: a small Int64 stays a Long and is not shrunk to an Int.
// As in FromSocket, the depth passes unchanged to a nested container.
SocketValue ToSocket(const core::Value& value, size_t depth) {
    using K = core::ValueKind;
    switch (value.kind()) {
        case K::Null:
            return {};
        case K::Bool:
            return SocketValue::Make<T::Bool>(value.AsBool());
        case K::Int32:
            return SocketValue::Make<T::Int>(value.AsInt32());
        case K::Int64:
            return SocketValue::Make<T::Long>(value.AsInt64());
        case K::Float:
            return SocketValue::Make<T::Float>(value.AsFloat());
        case K::Double:
            return SocketValue::Make<T::Double>(value.AsDouble());
        case K::Text:
            return SocketValue::Make<T::Text>(value.AsText());
        case K::Bytes:
            return SocketValue::Make<T::ByteArray>(value.AsBytes());
        case K::Table:
            return SocketValue::Make<T::Object>(TableToObject(*value.AsTable(), depth));
        case K::List:
            return SocketValue::Make<T::Array>(ListToArray(*value.AsList(), depth));
        // The depth is not needed here, as typed arrays hold only scalars and text.
        case K::TypedList:
            return TypedToSocket(value.AsTypedList());
        default:
            Refuse(std::string("a ") + core::KindName(value.kind()) + " has no socket form");
    }
}

}  // namespace

core::Value ToValue(const SocketObject& object) {
    return ObjectToValue(object, 1);
}

core::Value ToValue(const SocketArray& array) {
    return ArrayToValue(array, 1);
}

SocketObject ToSocketObject(const core::Value& table) {
    if (!table.IsTable()) {
        Refuse(std::string("an object is made of a table, not a ") + core::KindName(table.kind()));
    }
    return TableToObject(*table.AsTable(), 1);
}

SocketArray ToSocketArray(const core::Value& list) {
    if (!list.IsList()) {
        Refuse(std::string("an array is made of a list, not a ") + core::KindName(list.kind()));
    }
    // A typed list nested in a container becomes a typed array, but the result here must be a
    // SocketArray, so its elements are added one by one. Each takes the type of its own kind and
    // the element type name is not used: a "short" list holding 5 gives an array with the Int 5.
    // Depth 2 is what ListToArray would pass to the children of an outermost list.
    if (list.IsTypedList()) {
        SocketArray array;
        for (const core::Value& item : *list.AsList()) {
            SocketWireCodec::Add(array, ToSocket(item, 2));
        }
        return array;
    }
    return ListToArray(*list.AsList(), 1);
}

}  // namespace platform
