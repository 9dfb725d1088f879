#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "core/Date.h"
#include "core/Math.h"
#include "core/Reflectable.h"
#include "core/TypeName.h"

namespace core {

class Value;
class Table;
class List;
using TablePtr = std::shared_ptr<Table>;
using ListPtr = std::shared_ptr<List>;
using Bytes = std::vector<uint8_t>;

enum class ValueKind : uint8_t {
    Null,
    Bool,
    Int32,
    Int64,
    Float,
    Double,
    Text,
    Bytes,
    Date,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Rect,
    Matrix4x4,
    Bounds,
    Table,
    List,
    TypedList,
    Object,
};

// "Int32", "Table", ...
const char* KindName(ValueKind kind);

// Misuse of a value: reading it as a kind it is not, indexing out of range.
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A list whose elements are declared to be of one named type (the element type name travels
// with it on the wire). `array` marks the fixed-size array form of the same thing.
struct TypedList {
    std::string elementType;
    ListPtr list;
    bool array = false;
};

// The dynamic value in which server data, scene data and preferences travel. Tables, lists and
// objects are held by shared reference: copying a Value shares them, as the data model needs
// (received tables are mutated in place, the binary format keeps object identity). Every other
// kind is held by value.
//
// Equality (and hashing, for table keys): same kind and same content; tables, lists, typed
// lists and objects compare by identity. Numeric kinds never equal each other (Int32 1, Int64 1
// and Double 1 are three keys), as boxed numbers of different types are different keys in the
// runtime the data model comes from; readers that want "any number" use ToDouble()/ToInt64().
// Floats and the math kinds compare exactly (component by component, unlike the approximate
// == of the math types), except that NaN equals NaN and -0 equals +0, so that every value is a
// usable key.
class Value {
public:
    using Kind = ValueKind;

    Value() = default;
    Value(std::nullptr_t) {}  // NOLINT
    template <class T>
    requires std::same_as<T, bool> Value(T b)
        : data_(b) {}  // NOLINT: only a real bool, never a pointer
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T i)
        : data_(FromIntegral(i)) {}  // NOLINT: up to 32-bit signed -> Int32, else Int64
    Value(float f) : data_(f) {}     // NOLINT
    Value(double d) : data_(d) {}    // NOLINT
    Value(const char* s) {           // NOLINT: a null pointer is Null
        if (s) {
            data_ = std::string(s);
        }
    }
    Value(std::string s) : data_(std::move(s)) {}  // NOLINT
    // Built in place: a short text moved is a copy of its bytes, so readers of many texts
    // (the decoders) build them straight into the value.
    Value(std::string_view s) : data_(std::in_place_type<std::string>, s) {}  // NOLINT
    Value(core::Bytes b) : data_(std::move(b)) {}                             // NOLINT
    Value(const core::Date& d) : data_(d) {}                                  // NOLINT
    Value(const core::Vector2& v) : data_(v) {}                               // NOLINT
    Value(const core::Vector3& v) : data_(v) {}                               // NOLINT
    Value(const core::Vector4& v) : data_(v) {}                               // NOLINT
    Value(const core::Quaternion& q) : data_(q) {}                            // NOLINT
    Value(const core::Color& c) : data_(c) {}                                 // NOLINT
    Value(const core::Rect& r) : data_(r) {}                                  // NOLINT
    Value(const core::Matrix4x4& m);                                          // NOLINT
    Value(const core::Bounds& b) : data_(b) {}                                // NOLINT
    Value(TablePtr t);         // NOLINT: null pointer -> Null
    Value(ListPtr l);          // NOLINT: null pointer -> Null
    Value(core::TypedList t);  // NOLINT: null list -> Null
    template <class T>
    requires std::derived_from<T, Reflectable> Value(std::shared_ptr<T> o)
        : Value(ObjectPtr(std::move(o)), 0) {}  // NOLINT

    // A new empty table or list (or one filled from the given pairs or items).
    static Value Table();
    static Value Table(std::initializer_list<std::pair<Value, Value>> entries);
    static Value List();
    static Value List(std::initializer_list<Value> items);
    static Value TypedList(std::string elementType, std::initializer_list<Value> items = {});

    // Replaces the content with a new text, table or list built in place, and returns it: the
    // decoders fill the slots of a tree this way, one construction per value instead of a value
    // returned, moved in and destroyed.
    void EmplaceText(std::string_view s) { data_.emplace<std::string>(s); }
    core::Table& EmplaceTable();
    // A table with room for `entries` entries in its own block (Table::MakeWithRoom).
    core::Table& EmplaceTable(size_t entries);
    core::List& EmplaceList();
    template <class T>
    requires std::same_as<T, bool> || std::same_as<T, int32_t> || std::same_as<T, float> ||
        std::same_as<T, core::Date> || std::same_as<T, core::Vector2> ||
        std::same_as<T, core::Vector3> || std::same_as<T, core::Vector4> ||
        std::same_as<T, core::Quaternion> || std::same_as<T, core::Color> ||
        std::same_as<T, core::Rect> || std::same_as<T, core::Bounds>
    void Emplace(const T& v) { data_.emplace<T>(v); }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsBool() const { return kind() == Kind::Bool; }
    bool IsText() const { return kind() == Kind::Text; }
    bool IsNumber() const;   // Int32, Int64, Float or Double
    bool IsInteger() const;  // Int32 or Int64
    bool IsTable() const { return kind() == Kind::Table; }
    bool IsList() const { return kind() == Kind::List || kind() == Kind::TypedList; }
    bool IsTypedList() const { return kind() == Kind::TypedList; }
    bool IsObject() const { return kind() == Kind::Object; }

    // Strict readers: each throws ValueError naming both kinds when the value is of another kind.
    bool AsBool() const;
    int32_t AsInt32() const;
    int64_t AsInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsText() const;
    const core::Bytes& AsBytes() const;
    const core::Date& AsDate() const;
    const core::Vector2& AsVector2() const;
    const core::Vector3& AsVector3() const;
    const core::Vector4& AsVector4() const;
    const core::Quaternion& AsQuaternion() const;
    const core::Color& AsColor() const;
    const core::Rect& AsRect() const;
    const core::Matrix4x4& AsMatrix4x4() const;
    const core::Bounds& AsBounds() const;
    const TablePtr& AsTable() const;
    const ListPtr& AsList() const;  // the list of a List or of a TypedList
    const core::TypedList& AsTypedList() const;
    const ObjectPtr& AsObject() const;
    template <class T>
    std::shared_ptr<T> AsObjectOf() const {  // null when not an object of that class
        return IsObject() ? std::dynamic_pointer_cast<T>(AsObject()) : nullptr;
    }

    // Numeric readers across the four numeric kinds. ToInt64/ToInt32 throw ValueError for a
    // fraction or a value out of range; all throw ValueError for a non-number.
    double ToDouble() const;
    int64_t ToInt64() const;
    int32_t ToInt32() const;

    // Pointer to the content when the value is of that kind, else null.
    template <class T>
    const T* GetIf() const {
        if constexpr (std::is_same_v<T, core::Matrix4x4>) {
            const auto* box = std::get_if<MatrixBox>(&data_);
            return box ? box->get() : nullptr;
        } else if constexpr (std::is_same_v<T, core::TypedList>) {
            const auto* box = std::get_if<TypedListBox>(&data_);
            return box ? box->get() : nullptr;
        } else {
            return std::get_if<T>(&data_);
        }
    }

    friend bool operator==(const Value& a, const Value& b);
    friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }
    size_t Hash() const;

    // Identity of a shared table, list or object (null for every other kind).
    const void* SharedIdentity() const;

private:
    // The two large kinds are boxed (immutable, shared) to keep a Value at 40 bytes.
    using MatrixBox = std::shared_ptr<const core::Matrix4x4>;
    using TypedListBox = std::shared_ptr<const core::TypedList>;
    using Storage =
        std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                     core::Bytes, core::Date, core::Vector2, core::Vector3, core::Vector4,
                     core::Quaternion, core::Color, core::Rect, MatrixBox, core::Bounds, TablePtr,
                     ListPtr, TypedListBox, ObjectPtr>;

    Value(ObjectPtr o, int);

    template <class T>
    static Storage FromIntegral(T i) {
        if constexpr (std::is_signed_v<T> && sizeof(T) <= 4) {
            return static_cast<int32_t>(i);
        } else if constexpr (std::is_unsigned_v<T> && sizeof(T) < 4) {
            return static_cast<int32_t>(i);
        } else if constexpr (std::is_unsigned_v<T> && sizeof(T) >= 8) {
            if (i > static_cast<T>(INT64_MAX)) {
                throw ValueError("Value: unsigned integer out of the Int64 range");
            }
            return static_cast<int64_t>(i);
        } else {
            return static_cast<int64_t>(i);
        }
    }
    [[noreturn]] void WrongKind(Kind wanted) const;
    template <class T>
    const T& Expect(Kind wanted) const;

    Storage data_;
};

// Hash and equality for containers keyed by Value; transparent so that text keys can be looked
// up by std::string_view without building a Value (a text Value hashes as its characters).
struct ValueHash {
    using is_transparent = void;
    size_t operator()(const Value& v) const { return v.Hash(); }
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct ValueKeyEqual {
    using is_transparent = void;
    bool operator()(const Value& a, const Value& b) const { return a == b; }
    bool operator()(const Value& a, std::string_view b) const;
    bool operator()(std::string_view a, const Value& b) const { return (*this)(b, a); }
};

// Test-failure output (GoogleTest finds it by argument lookup): kind and text form.
void PrintTo(const Value& value, std::ostream* os);

// Structural equality: tables (same keys in the same order), lists and typed lists compared by
// content, everything else with ==. Throws ValueError past a nesting depth of 512 (cycles).
bool DeepEquals(const Value& a, const Value& b);

namespace detail {

// Room for a table's first entries inside the table's own block (Table::MakeWithRoom), handed
// out once to the table's entry list while the list is not using it.
struct EntryRoom {
    void* at = nullptr;
    size_t count = 0;
    bool used = false;
};

// The entry list's allocator: the table's room when it is free and large enough, else the heap.
// It points at the room of the table that holds the list, so it is never carried over to
// another table (copies and moves of a table move the entries one by one).
template <class T>
class EntryAllocator {
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::false_type;
    using propagate_on_container_move_assignment = std::false_type;
    using propagate_on_container_swap = std::false_type;
    using is_always_equal = std::false_type;

    explicit EntryAllocator(EntryRoom* room) noexcept : room_(room) {}
    template <class U>
    EntryAllocator(const EntryAllocator<U>& other) noexcept : room_(other.room()) {}  // NOLINT

    T* allocate(size_t n) {
        if (room_ != nullptr && !room_->used && room_->at != nullptr && n <= room_->count) {
            room_->used = true;
            return static_cast<T*>(room_->at);
        }
        return std::allocator<T>{}.allocate(n);
    }
    void deallocate(T* p, size_t n) noexcept {
        if (room_ != nullptr && p == room_->at) {
            room_->used = false;
            return;
        }
        std::allocator<T>{}.deallocate(p, n);
    }
    EntryAllocator select_on_container_copy_construction() const { return EntryAllocator(nullptr); }
    EntryRoom* room() const { return room_; }
    friend bool operator==(const EntryAllocator& a, const EntryAllocator& b) {
        return a.room_ == b.room_;
    }

private:
    EntryRoom* room_;
};

}  // namespace detail

// An insertion-ordered map from Value to Value. Setting an existing key replaces its value in
// place (it keeps its position); removing closes the gap.
class Table {
public:
    using Entry = std::pair<Value, Value>;
    using EntryList = std::vector<Entry, detail::EntryAllocator<Entry>>;
    using const_iterator = EntryList::const_iterator;

    Table() : entries_(detail::EntryAllocator<Entry>(&room_)) {}
    Table(std::initializer_list<Entry> entries);
    Table(const Table& other);
    Table(Table&& other) noexcept;
    Table& operator=(const Table& other);
    Table& operator=(Table&& other) noexcept;
    ~Table() = default;
    static TablePtr Make() { return std::make_shared<Table>(); }
    // A table whose first `entries` entries lie in the same allocation as the table itself:
    // the decoders know each table's count before its entries, and a tree of many small tables
    // then costs one allocation per table instead of two.
    static TablePtr MakeWithRoom(size_t entries);

    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    bool Contains(const Value& key) const { return Find(key) != nullptr; }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    bool Contains(const char* key) const { return Contains(std::string_view(key)); }
    // Null when missing (a key may also be present with a null value: see Contains).
    const Value& Get(const Value& key) const;
    const Value& Get(std::string_view key) const;
    const Value& Get(const char* key) const { return Get(std::string_view(key)); }
    Value* Find(const Value& key);
    const Value* Find(const Value& key) const;
    Value* Find(std::string_view key);
    const Value* Find(std::string_view key) const;
    Value* Find(const char* key) { return Find(std::string_view(key)); }
    const Value* Find(const char* key) const { return Find(std::string_view(key)); }

    void Set(Value key, Value value);
    // Adds a new key; throws ValueError when the key is already present.
    void Add(Value key, Value value);
    // Adds a new key, taking key and value over; false (both left as they were) when the key is
    // already present. For readers that build tables from many pairs.
    bool TryAdd(Value&& key, Value&& value);
    // Adds a pair read straight into a new entry: `readKey(Value&)` fills its key and, unless
    // that key is already present, `readValue(Value&)` its value. False (no entry added) when
    // the key is present; when either reader throws, the table is left as it was.
    template <class ReadKey, class ReadValue>
    bool TryEmplace(ReadKey&& readKey, ReadValue&& readValue) {
        CheckRoom();
        Entry& entry = entries_.emplace_back();
        struct Undo {
            EntryList& entries;
            bool kept = false;
            ~Undo() {
                if (!kept) {
                    entries.pop_back();
                }
            }
        } undo{entries_};
        readKey(entry.first);
        if (HeldBeforeLast(entry.first)) {
            return false;
        }
        readValue(entry.second);
        undo.kept = true;
        IndexLast();
        return true;
    }
    bool Remove(const Value& key);
    bool Remove(std::string_view key) { return Remove(Value(key)); }
    bool Remove(const char* key) { return Remove(Value(key)); }
    void Clear();
    void Reserve(size_t n);
    // The value of key, inserted as null at the end when missing.
    Value& operator[](const Value& key);

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const EntryList& Entries() const { return entries_; }
    std::vector<Value> Keys() const;
    std::vector<Value> Values() const;

private:
    static constexpr size_t kLinearLimit = 8;

    ptrdiff_t IndexOf(const Value& key) const;
    ptrdiff_t IndexOf(std::string_view key) const;
    template <class Key>
    ptrdiff_t IndexedFind(const Key& key) const;
    void Append(Value&& key, Value&& value);
    void CheckRoom() const;  // throws when no entry can be added
    // Whether an entry before the last one has this key.
    bool HeldBeforeLast(const Value& key) const;
    // Files the last entry in the index (or builds the index once the table outgrows a search).
    void IndexLast();
    void IndexAt(size_t position);
    void RebuildIndex();

    // Before the entries: their allocator points at it.
    detail::EntryRoom room_;
    EntryList entries_;
    // Key -> position, kept only while the table has more than kLinearLimit entries: an open
    // addressing table (a power of two, at most half full) of positions + 1, 0 for a free slot.
    // It holds no copy of the keys and allocates nothing per key.
    std::vector<uint32_t> slots_;
};

// A growable list of values. Index access is checked: out of range throws ValueError.
class List {
public:
    using const_iterator = std::vector<Value>::const_iterator;
    using iterator = std::vector<Value>::iterator;

    List() = default;
    List(std::initializer_list<Value> items) : items_(items) {}
    explicit List(std::vector<Value> items) : items_(std::move(items)) {}
    static ListPtr Make() { return std::make_shared<List>(); }

    size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    Value& operator[](size_t i);
    const Value& operator[](size_t i) const;
    Value& At(size_t i) { return (*this)[i]; }
    const Value& At(size_t i) const { return (*this)[i]; }

    void Add(Value v) { items_.push_back(std::move(v)); }
    void Insert(size_t i, Value v);  // i == Count() appends
    void RemoveAt(size_t i);
    bool Remove(const Value& v);        // the first equal item
    int IndexOf(const Value& v) const;  // -1 when absent
    bool Contains(const Value& v) const { return IndexOf(v) >= 0; }
    void Clear() { items_.clear(); }
    void Reserve(size_t n) { items_.reserve(n); }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::vector<Value>& Items() { return items_; }
    const std::vector<Value>& Items() const { return items_; }

private:
    std::vector<Value> items_;
};

CORE_SHORT_TYPE_NAME(Vector2, "Vector2");
CORE_SHORT_TYPE_NAME(Vector3, "Vector3");
CORE_SHORT_TYPE_NAME(Vector4, "Vector4");
CORE_SHORT_TYPE_NAME(Quaternion, "Quaternion");
CORE_SHORT_TYPE_NAME(Color, "Color");
CORE_SHORT_TYPE_NAME(Color32, "Color32");
CORE_SHORT_TYPE_NAME(Rect, "Rect");
CORE_SHORT_TYPE_NAME(Matrix4x4, "Matrix4x4");
CORE_SHORT_TYPE_NAME(Bounds, "Bounds");
CORE_SHORT_TYPE_NAME(Date, "Date");
CORE_SHORT_TYPE_NAME(Bytes, "Bytes");
CORE_SHORT_TYPE_NAME(Value, "Value");
CORE_SHORT_TYPE_NAME(TablePtr, "Table");
CORE_SHORT_TYPE_NAME(ListPtr, "List");

}  // namespace core

template <>
struct std::hash<core::Value> {
    size_t operator()(const core::Value& v) const { return v.Hash(); }
};
