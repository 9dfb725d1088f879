/*
 * Implements a value that can hold any of a fixed set of kinds, together with the ordered table
 * and the list it can contain. The kind is the active alternative of data_; the As accessors
 * demand that exact kind, while the To conversions move between number kinds. Operator== and Hash
 * define key identity for Table and must agree with each other: shared containers count by address
 * there, and DeepEquals compares their contents instead. Table keeps its entries in insertion
 * order and, once it is large enough, adds slots_, a hash index of positions into them. Each
 * change to the entries must therefore leave slots_ either empty or matching.
 */
#include "core/Value.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace core {

namespace {

// Indexed by the numeric value of ValueKind, so the names must stand in the enumerators' order; a
// kind added in the middle needs its name at the same place.
const char* const kKindNames[] = {
    "Null",  "Bool",      "Int32",   "Int64",   "Float",   "Double",     "Text",
    "Bytes", "Date",      "Vector2", "Vector3", "Vector4", "Quaternion", "Color",
    "Rect",  "Matrix4x4", "Bounds",  "Table",   "List",    "TypedList",  "Object",
};

// One shared Null for lookups that find nothing, so that Get can return a reference that outlives
// the call.
const Value& NullValue() {
    static const Value null;
    return null;
}

// Floats as keys: NaN equals NaN, -0 equals +0, and the hash agrees with that.
bool SameFloat(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

size_t HashFloat(double d) {
    // Both zeros compare equal but differ in their bits, so they need a common hash.
    if (d == 0.0) {
        return 0;
    }
    // NaN has many bit patterns, and SameFloat treats them all as one key, so they all get the
    // same hash.
    if (std::isnan(d)) {
        return 0x7ff8;
    }
    return std::hash<uint64_t>{}(std::bit_cast<uint64_t>(d));
}

// The outcome depends on the order of the calls, so components 1, 2 and 2, 1 do not simply cancel
// out to the same hash.
size_t Mix(size_t seed, size_t h) {
    return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// The float components of a math kind, in a fixed order.
template <class T>
auto Components(const T& v) {
    if constexpr (std::is_same_v<T, Vector2>) {
        return std::to_array<float>({v.x, v.y});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return std::to_array<float>({v.x, v.y, v.z});
    } else if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion>) {
        return std::to_array<float>({v.x, v.y, v.z, v.w});
    } else if constexpr (std::is_same_v<T, Color>) {
        return std::to_array<float>({v.r, v.g, v.b, v.a});
    } else if constexpr (std::is_same_v<T, Rect>) {
        return std::to_array<float>({v.x, v.y, v.width, v.height});
    } else if constexpr (std::is_same_v<T, Bounds>) {
        return std::to_array<float>(
            {v.center.x, v.center.y, v.center.z, v.extents.x, v.extents.y, v.extents.z});
    } else {
        // Every type without a branch above lands here and is read as a matrix, 16 floats from
        // v.m. A new math kind needs its own branch before this one.
        std::array<float, 16> out{};
        std::memcpy(out.data(), v.m, sizeof(out));
        return out;
    }
}

// Goes through SameFloat for each component, so vectors that contain NaN still equal themselves
// and can be found as keys. Widening float to double is exact and changes no result.
template <class A>
bool SameArray(const A& a, const A& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        if (!SameFloat(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

// Uses HashFloat for each component, which keeps it in step with SameArray: a vector with -0 and
// one with +0 are equal and hash alike.
template <class A>
size_t HashArray(size_t seed, const A& a) {
    for (float f : a) {
        seed = Mix(seed, HashFloat(f));
    }
    return seed;
}

bool DeepEqualsAt(const Value& a, const Value& b, int depth);

bool DeepEqualLists(const List& a, const List& b, int depth) {
    if (a.Count() != b.Count()) {
        return false;
    }
    for (size_t i = 0; i < a.Count(); ++i) {
        if (!DeepEqualsAt(a[i], b[i], depth + 1)) {
            return false;
        }
    }
    return true;
}

// Compares containers by content and everything else with operator==. The depth grows by one for
// each level of nesting and the limit turns endless recursion through a cycle into an exception.
bool DeepEqualsAt(const Value& a, const Value& b, int depth) {
    if (depth > 512) {
        throw ValueError("DeepEquals: nesting deeper than 512 (a cycle?)");
    }
    // Kinds are not converted: an Int32 1 and an Int64 1 are different here, as is a List and a
    // TypedList with the same items.
    if (a.kind() != b.kind()) {
        return false;
    }
    switch (a.kind()) {
        case ValueKind::Table: {
            const Table& ta = *a.AsTable();
            const Table& tb = *b.AsTable();
            // The same table on both sides needs no walk, which also ends the comparison at once
            // for a table that contains itself.
            if (&ta == &tb) {
                return true;
            }
            if (ta.Count() != tb.Count()) {
                return false;
            }
            for (size_t i = 0; i < ta.Count(); ++i) {
                // Entries are compared position by position, so order counts: {a: 1, b: 2} and {b:
                // 2, a: 1} are not equal.
                const auto& ea = ta.Entries()[i];
                const auto& eb = tb.Entries()[i];
                if (!DeepEqualsAt(ea.first, eb.first, depth + 1) ||
                    !DeepEqualsAt(ea.second, eb.second, depth + 1)) {
                    return false;
                }
            }
            return true;
        }
        case ValueKind::List:
            return a.AsList() == b.AsList() || DeepEqualLists(*a.AsList(), *b.AsList(), depth);
        case ValueKind::TypedList:
            // AsList works for typed lists too, so the items are compared like those of a plain
            // list once the element type and the array flag agree.
            return a.AsTypedList().elementType == b.AsTypedList().elementType &&
                   a.AsTypedList().array == b.AsTypedList().array &&
                   (a.AsList() == b.AsList() || DeepEqualLists(*a.AsList(), *b.AsList(), depth));
        default:
            // Objects end up here as well and are equal only if they are the same object.
            return a == b;
    }
}

}  // namespace

const char* KindName(ValueKind kind) {
    const auto i = static_cast<size_t>(kind);
    // A number outside the enumeration, for instance from a cast, gives "Unknown" and does not
    // read past the table.
    return i < std::size(kKindNames) ? kKindNames[i] : "Unknown";
}

// A variant is at least as large as its largest alternative, so the 16 floats are kept behind a
// pointer. Copies of the Value share the matrix, which is harmless because it is const.
Value::Value(const core::Matrix4x4& m) : data_(std::make_shared<const core::Matrix4x4>(m)) {}

Value::Value(TablePtr t) {
    // A null pointer leaves the value Null. Code that sees the Table kind relies on this and
    // dereferences the pointer without a test; the list, typed list and object constructors keep
    // the same rule.
    if (t) {
        data_ = std::move(t);
    }
}

Value::Value(ListPtr l) {
    if (l) {
        data_ = std::move(l);
    }
}

Value::Value(core::TypedList t) {
    if (t.list) {
        // The element type and the array flag become const in the shared box, while the list
        // inside can still be changed through its own pointer.
        data_ = std::make_shared<const core::TypedList>(std::move(t));
    }
}

// The int is never read; it only sets this overload apart.
Value::Value(ObjectPtr o, int) {
    if (o) {
        data_ = std::move(o);
    }
}

// Replaces whatever the value held and returns the new, empty table for filling in place. The
// table is made before the old content is dropped, so a failed allocation leaves the value as it
// was. References into the old content end here.
core::Table& Value::EmplaceTable() {
    return *data_.emplace<TablePtr>(std::make_shared<core::Table>());
}

// The count is only a hint about storage; the table starts empty and may grow past it.
core::Table& Value::EmplaceTable(size_t entries) {
    return *data_.emplace<TablePtr>(core::Table::MakeWithRoom(entries));
}

core::List& Value::EmplaceList() {
    return *data_.emplace<ListPtr>(std::make_shared<core::List>());
}

// Inside Value the name Table means this factory, which is why the class is written core::Table.
Value Value::Table() {
    return Value(core::Table::Make());
}

// A repeated key keeps its first place and takes the last value, as the Table constructor sets the
// entries one by one.
Value Value::Table(std::initializer_list<std::pair<Value, Value>> entries) {
    return Value(std::make_shared<core::Table>(entries));
}

Value Value::List() {
    return Value(core::List::Make());
}

Value Value::List(std::initializer_list<Value> items) {
    return Value(std::make_shared<core::List>(items));
}

// Names only the element type and the list; the array flag keeps its default.
Value Value::TypedList(std::string elementType, std::initializer_list<Value> items) {
    return Value(core::TypedList{std::move(elementType), std::make_shared<core::List>(items)});
}

bool Value::IsNumber() const {
    switch (kind()) {
        case Kind::Int32:
        case Kind::Int64:
        case Kind::Float:
        case Kind::Double:
            return true;
        default:
            return false;
    }
}

bool Value::IsInteger() const {
    return kind() == Kind::Int32 || kind() == Kind::Int64;
}

void Value::WrongKind(Kind wanted) const {
    throw ValueError(std::string("Value: expected ") + KindName(wanted) + ", got " +
                     KindName(kind()));
}

// Base of the As accessors: returns the held alternative or throws, with no conversion, so AsInt64
// on an Int32 fails where ToInt64 succeeds. The reference points into this value and ends when the
// value is assigned or destroyed.
template <class T>
const T& Value::Expect(Kind wanted) const {
    const T* p = std::get_if<T>(&data_);
    if (!p) {
        WrongKind(wanted);
    }
    return *p;
}

bool Value::AsBool() const {
    return Expect<bool>(Kind::Bool);
}
int32_t Value::AsInt32() const {
    return Expect<int32_t>(Kind::Int32);
}
int64_t Value::AsInt64() const {
    return Expect<int64_t>(Kind::Int64);
}
float Value::AsFloat() const {
    return Expect<float>(Kind::Float);
}
double Value::AsDouble() const {
    return Expect<double>(Kind::Double);
}
const std::string& Value::AsText() const {
    return Expect<std::string>(Kind::Text);
}
const core::Bytes& Value::AsBytes() const {
    return Expect<core::Bytes>(Kind::Bytes);
}
const core::Date& Value::AsDate() const {
    return Expect<core::Date>(Kind::Date);
}
const core::Vector2& Value::AsVector2() const {
    return Expect<core::Vector2>(Kind::Vector2);
}
const core::Vector3& Value::AsVector3() const {
    return Expect<core::Vector3>(Kind::Vector3);
}
const core::Vector4& Value::AsVector4() const {
    return Expect<core::Vector4>(Kind::Vector4);
}
const core::Quaternion& Value::AsQuaternion() const {
    return Expect<core::Quaternion>(Kind::Quaternion);
}
const core::Color& Value::AsColor() const {
    return Expect<core::Color>(Kind::Color);
}
const core::Rect& Value::AsRect() const {
    return Expect<core::Rect>(Kind::Rect);
}
const core::Matrix4x4& Value::AsMatrix4x4() const {
    // Two steps: Expect yields the shared box, and the star opens it to reach the matrix.
    return *Expect<MatrixBox>(Kind::Matrix4x4);
}
const core::Bounds& Value::AsBounds() const {
    return Expect<core::Bounds>(Kind::Bounds);
}
const TablePtr& Value::AsTable() const {
    return Expect<TablePtr>(Kind::Table);
}
const ListPtr& Value::AsList() const {
    // Typed lists are accepted too, so callers that only need the items can treat both list kinds
    // alike. Use kind() or AsTypedList when the element type matters.
    if (const auto* typed = std::get_if<TypedListBox>(&data_)) {
        return (*typed)->list;
    }
    return Expect<ListPtr>(Kind::List);
}
const core::TypedList& Value::AsTypedList() const {
    return *Expect<TypedListBox>(Kind::TypedList);
}
const ObjectPtr& Value::AsObject() const {
    return Expect<ObjectPtr>(Kind::Object);
}

double Value::ToDouble() const {
    switch (kind()) {
        case Kind::Int32:
            return std::get<int32_t>(data_);
        case Kind::Int64:
            // A double holds integers exactly only up to 2^53, so larger ones may be rounded:
            // 9007199254740993 becomes 9007199254740992.
            return static_cast<double>(std::get<int64_t>(data_));
        case Kind::Float:
            return std::get<float>(data_);
        case Kind::Double:
            return std::get<double>(data_);
        default:
            throw ValueError(std::string("Value: expected a number, got ") + KindName(kind()));
    }
}

int64_t Value::ToInt64() const {
    switch (kind()) {
        case Kind::Int32:
            return std::get<int32_t>(data_);
        case Kind::Int64:
            return std::get<int64_t>(data_);
        case Kind::Float:
        case Kind::Double: {
            // The range is tested before the cast because converting an out-of-range double to an
            // integer is undefined. Writing the test as a negated "in range" also catches NaN, for
            // which every comparison is false.
            const double d = ToDouble();
            // 2^63 is the first double past the int64 range.
            if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || std::trunc(d) != d) {
                throw ValueError("Value: " + std::to_string(d) + " is not a 64-bit integer");
            }
            return static_cast<int64_t>(d);
        }
        default:
            throw ValueError(std::string("Value: expected a number, got ") + KindName(kind()));
    }
}

int32_t Value::ToInt32() const {
    // Goes through ToInt64 so that the rules for floating kinds live in one place; only the
    // narrower range is checked here.
    const int64_t i = ToInt64();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
        throw ValueError("Value: " + std::to_string(i) + " is out of the 32-bit range");
    }
    return static_cast<int32_t>(i);
}

// Gives the address that stands for a shared container or object, and null for kinds that have no
// identity of their own. For a typed list it is the inner list and not the box, so a List and a
// TypedList around the same list give the same address.
const void* Value::SharedIdentity() const {
    switch (kind()) {
        case Kind::Table:
            return std::get<TablePtr>(data_).get();
        case Kind::List:
            return std::get<ListPtr>(data_).get();
        case Kind::TypedList:
            return std::get<TypedListBox>(data_)->list.get();
        case Kind::Object:
            return std::get<ObjectPtr>(data_).get();
        default:
            return nullptr;
    }
}

bool operator==(const Value& a, const Value& b) {
    // Values of different kinds are never equal, even 1 as Int32 and 1 as Int64. This also
    // guarantees that the std::get in the visitor finds the same alternative in b.
    if (a.data_.index() != b.data_.index()) {
        return false;
    }
    return std::visit(
        [&b](const auto& x) -> bool {
            using T = std::decay_t<decltype(x)>;
            const T& y = std::get<T>(b.data_);
            if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                // Plain == would make NaN differ from itself, and a NaN key could never be found
                // again.
                return SameFloat(x, y);
            } else if constexpr (std::is_same_v<T, Value::MatrixBox>) {
                // Two equal matrices usually sit in different boxes, so the contents are compared
                // and not the pointers.
                return SameArray(Components(*x), Components(*y));
            } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                                 std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> ||
                                 std::is_same_v<T, Color> || std::is_same_v<T, Rect> ||
                                 std::is_same_v<T, Bounds>) {
                return SameArray(Components(x), Components(y));
            } else if constexpr (std::is_same_v<T, Value::TypedListBox>) {
                // Looks inside the box, since copies of the same typed list can be boxed
                // separately; the list itself still counts by address.
                return x->list == y->list && x->elementType == y->elementType &&
                       x->array == y->array;
            } else {
                return x == y;  // scalars, text, bytes, dates; shared kinds by pointer
            }
        },
        a.data_);
}

// Values that are equal under operator== must hash alike, or Table's index would miss them.
// Whoever changes one of the two has to change the other.
size_t Value::Hash() const {
    if (const auto* text = std::get_if<std::string>(&data_)) {
        return std::hash<std::string_view>{}(*text);  // agrees with ValueHash(string_view)
    }
    // The kind goes into the seed, so that the same number held as Int32 and as Int64, which are
    // different keys, tends to hash differently.
    const size_t seed = data_.index() * 0x9e3779b97f4a7c15ULL;
    return std::visit(
        [seed](const auto& x) -> size_t {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return seed;
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return Mix(seed, HashFloat(x));
            } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> ||
                                 std::is_same_v<T, int64_t>) {
                return Mix(seed, std::hash<int64_t>{}(static_cast<int64_t>(x)));
            } else if constexpr (std::is_same_v<T, std::string>) {
                return seed;  // handled above
            } else if constexpr (std::is_same_v<T, Bytes>) {
                return Mix(seed, std::hash<std::string_view>{}(std::string_view(
                                     reinterpret_cast<const char*>(x.data()), x.size())));
            } else if constexpr (std::is_same_v<T, Date>) {
                return Mix(Mix(seed, std::hash<int64_t>{}(x.ticks)), static_cast<size_t>(x.kind));
            } else if constexpr (std::is_same_v<T, Value::MatrixBox>) {
                return HashArray(seed, Components(*x));
            } else if constexpr (std::is_same_v<T, TablePtr> || std::is_same_v<T, ListPtr> ||
                                 std::is_same_v<T, ObjectPtr>) {
                // Hashes the address and not the contents, so a table used as a key can still be
                // filled or changed without getting lost in the index.
                return Mix(seed, std::hash<const void*>{}(x.get()));
            } else if constexpr (std::is_same_v<T, Value::TypedListBox>) {
                // Leaves out the element type and the array flag. Lists that differ only there
                // collide, which is allowed, since operator== still separates them.
                return Mix(seed, std::hash<const void*>{}(x->list.get()));
            } else {
                return HashArray(seed, Components(x));
            }
        },
        data_);
}

// Lets a table be searched by plain text without building a Value. A key of another kind never
// matches, even if its text form would.
bool ValueKeyEqual::operator()(const Value& a, std::string_view b) const {
    const std::string* text = a.GetIf<std::string>();
    return text && *text == b;
}

bool DeepEquals(const Value& a, const Value& b) {
    return DeepEqualsAt(a, b, 0);
}

// Table

Table::Table(std::initializer_list<Entry> entries) : Table() {
    entries_.reserve(entries.size());  // a repeated key only leaves room unused
    for (const Entry& e : entries) {
        // Set, not Append, so that repeated keys merge: {a: 1, b: 2, a: 3} becomes {a: 3, b: 2}.
        Set(e.first, e.second);
    }
}

Table::Table(const Table& other)
    : entries_(other.entries_.begin(), other.entries_.end(), detail::EntryAllocator<Entry>(&room_)),
      slots_(other.slots_) {}

Table::Table(Table&& other) noexcept
    : entries_(std::move(other.entries_), detail::EntryAllocator<Entry>(&room_)),
      slots_(std::move(other.slots_)) {
    // The vector may have had to move its elements one by one, leaving emptied values behind in
    // other. Clearing entries and index together makes other a proper empty table.
    other.entries_.clear();
    other.slots_.clear();
}

Table& Table::operator=(const Table& other) {
    if (this != &other) {
        // The slots hold positions and not addresses, so a copied index fits the copied entries.
        // room_ is not copied, as it describes storage tied to this table.
        entries_ = other.entries_;
        slots_ = other.slots_;
    }
    return *this;
}

Table& Table::operator=(Table&& other) noexcept {
    // Without this test, moving a table into itself would end with its own entries cleared.
    if (this != &other) {
        entries_ = std::move(other.entries_);
        slots_ = std::move(other.slots_);
        other.entries_.clear();
        other.slots_.clear();
    }
    return *this;
}

namespace {

// Allocates the shared block of a table with its entries' room after it (see MakeWithRoom).
template <class T>
struct TableBlockAllocator {
    using value_type = T;
    // Bytes added behind the object in the same block.
    size_t roomBytes = 0;
    void** room = nullptr;  // where allocate leaves the room's address

    TableBlockAllocator(size_t bytes, void** at) : roomBytes(bytes), room(at) {}
    // allocate_shared does not allocate a bare Table but an internal type of its own, and converts
    // the allocator to that type. Both fields must survive the conversion, or the room would be
    // lost.
    template <class U>
    TableBlockAllocator(const TableBlockAllocator<U>& other)  // NOLINT
        : roomBytes(other.roomBytes), room(other.room) {}

    // Size of the objects rounded up to the alignment of an entry, so that the room behind them
    // starts properly aligned: 100 bytes with an alignment of 8 become 104.
    static size_t Head(size_t n) {
        constexpr size_t align = alignof(Table::Entry);
        return (sizeof(T) * n + align - 1) / align * align;
    }
    T* allocate(size_t n) {
        // Plain operator new promises no more than this alignment, so a stricter type must not
        // compile.
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        char* block = static_cast<char*>(::operator new(Head(n) + roomBytes));
        if (room != nullptr) {
            *room = block + Head(n);
            // The address is reported once; afterwards this allocator no longer touches the
            // caller's variable, which is a local of MakeWithRoom.
            room = nullptr;
        }
        return reinterpret_cast<T*>(block);
    }
    // One delete gives back the object and its room together. By then the table's destructor has
    // run; weak pointers can delay this step further.
    void deallocate(T* p, size_t) noexcept { ::operator delete(p); }
    template <class U>
    bool operator==(const TableBlockAllocator<U>& other) const {
        return roomBytes == other.roomBytes;
    }
};

}  // namespace

TablePtr Table::MakeWithRoom(size_t entries) {
    // Past a few dozen entries a second allocation no longer matters; the cap also keeps a
    // block from holding much room that a hostile count never fills.
    constexpr size_t kMostRoom = 64;
    if (entries == 0 || entries > kMostRoom) {
        TablePtr table = Make();
        table->Reserve(entries);
        return table;
    }
    // The order of the next steps matters: allocate_shared writes the address into room, room_
    // makes it known to the allocator of entries_, and only then does reserve ask for storage. A
    // reserve before room_ is set would not find the room.
    void* room = nullptr;
    TablePtr table =
        std::allocate_shared<Table>(TableBlockAllocator<Table>(entries * sizeof(Entry), &room));
    table->room_ = detail::EntryRoom{room, entries, false};
    table->entries_.reserve(entries);
    return table;
}

// A missing key and a key stored with Null look the same here; Find tells them apart.
const Value& Table::Get(const Value& key) const {
    const Value* v = Find(key);
    return v ? *v : NullValue();
}

const Value& Table::Get(std::string_view key) const {
    const Value* v = Find(key);
    return v ? *v : NullValue();
}

// Small tables (most of what the servers send) are searched in place; the hash index is built
// only once a table grows past kLinearLimit entries, which keeps decoding allocation-light.
namespace {

// The first slot of a hash in an index of `size` slots (a power of two): the high bits of a
// Fibonacci multiplication, so that hashes which differ only in their high bits (integers,
// addresses) still spread.
size_t FirstSlot(size_t hash, size_t size) {
    // For 32 slots bits is 5 and the shift by 59 keeps the top five bits, a slot from 0 to 31. A
    // size of 1 would shift by 64, which is undefined, but RebuildIndex never goes below 32.
    const int bits = std::countr_zero(size);
    return static_cast<size_t>((static_cast<uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >>
                               (64 - bits));
}

}  // namespace

// Probes slot after slot from the key's first slot until it finds the key or an empty slot. It
// needs a nonempty index with at least one free slot, or it would never stop; IndexLast sees to
// that by keeping the index at most half full.
template <class Key>
ptrdiff_t Table::IndexedFind(const Key& key) const {
    // Works because the size is a power of two: with 32 slots the probe goes from 31 to (31 + 1) &
    // 31 = 0.
    const size_t mask = slots_.size() - 1;
    const ValueKeyEqual eq;
    for (size_t slot = FirstSlot(ValueHash{}(key), slots_.size());; slot = (slot + 1) & mask) {
        const uint32_t at = slots_[slot];
        // Slots hold the position plus one, so that 0 can mean empty: a 3 refers to entries_[2].
        if (at == 0) {
            return -1;
        }
        if (eq(entries_[at - 1].first, key)) {
            return static_cast<ptrdiff_t>(at - 1);
        }
    }
}

// An empty slots_ is the sign that the table is small and is searched from the front; otherwise
// the index must cover the entries. Returns the position, or -1.
ptrdiff_t Table::IndexOf(const Value& key) const {
    if (slots_.empty()) {
        const ValueKeyEqual eq;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (eq(entries_[i].first, key)) {
                return static_cast<ptrdiff_t>(i);
            }
        }
        return -1;
    }
    return IndexedFind(key);
}

// Must find the same entry as the overload for Value, which for the index depends on text hashing
// the same in both forms.
ptrdiff_t Table::IndexOf(std::string_view key) const {
    if (slots_.empty()) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            const std::string* text = entries_[i].first.GetIf<std::string>();
            if (text && *text == key) {
                return static_cast<ptrdiff_t>(i);
            }
        }
        return -1;
    }
    return IndexedFind(key);
}

// Enters one position without looking for an equal key, so the caller must know that the key is
// new. A free slot has to exist, or the loop would not end.
void Table::IndexAt(size_t position) {
    const size_t mask = slots_.size() - 1;
    size_t slot = FirstSlot(entries_[position].first.Hash(), slots_.size());
    while (slots_[slot] != 0) {
        slot = (slot + 1) & mask;
    }
    slots_[slot] = static_cast<uint32_t>(position + 1);
}

void Table::CheckRoom() const {
    // Slots store the position plus one in 32 bits, so the count must stay below that limit.
    if (entries_.size() >= UINT32_MAX - 1) {
        throw ValueError("Table: too many entries");
    }
}

// Does not look for the key: the callers have already searched and found it missing. Growing the
// vector can move the entries, which ends pointers and references handed out before.
void Table::Append(Value&& key, Value&& value) {
    CheckRoom();
    entries_.emplace_back(std::move(key), std::move(value));
    IndexLast();
}

// Brings the index up to date after one entry was added at the end.
void Table::IndexLast() {
    if (entries_.size() <= kLinearLimit) {
        return;
    }
    // Also true when there is no index yet, as its size is then 0. With 32 slots the 17th entry
    // triggers a rebuild (34 > 32), which picks 128 slots, the first doubling not below 17 * 4 =
    // 68.
    if (entries_.size() * 2 > slots_.size()) {
        RebuildIndex();
    } else {
        IndexAt(entries_.size() - 1);
    }
}

// Meant for the moment when a new entry is already stored but not yet indexed: it looks for the
// key among the earlier entries only, so that the new entry does not find itself.
bool Table::HeldBeforeLast(const Value& key) const {
    // The index, when there is one, holds every entry but the last.
    if (!slots_.empty()) {
        const std::string* text = key.GetIf<std::string>();
        return (text != nullptr ? IndexedFind(std::string_view(*text)) : IndexedFind(key)) >= 0;
    }
    // Needs at least one entry, as the unsigned subtraction would otherwise wrap around.
    const size_t before = entries_.size() - 1;
    if (const std::string* text = key.GetIf<std::string>()) {
        for (size_t i = 0; i < before; ++i) {
            const std::string* other = entries_[i].first.GetIf<std::string>();
            if (other && *other == *text) {
                return true;
            }
        }
        return false;
    }
    const ValueKeyEqual eq;
    for (size_t i = 0; i < before; ++i) {
        if (eq(entries_[i].first, key)) {
            return true;
        }
    }
    return false;
}

// Builds the index from scratch, or drops it when the table is small enough again for a plain
// search. A fresh index is at most a quarter full, which leaves room to double the entries before
// the next rebuild.
void Table::RebuildIndex() {
    slots_.clear();
    if (entries_.size() <= kLinearLimit) {
        return;
    }
    // Starts from a power of two and only doubles, since FirstSlot and the probe masks depend on
    // that.
    size_t size = 32;
    while (size < entries_.size() * 4) {
        size *= 2;
    }
    slots_.assign(size, 0);
    for (size_t i = 0; i < entries_.size(); ++i) {
        IndexAt(i);
    }
}

// The pointer is good only until entries are added or removed. Null means the key is missing,
// while a stored Null gives a pointer to it.
Value* Table::Find(const Value& key) {
    const ptrdiff_t at = IndexOf(key);
    return at < 0 ? nullptr : &entries_[static_cast<size_t>(at)].second;
}

const Value* Table::Find(const Value& key) const {
    // Dropping const is fine here, because the other Find only searches; the result is const
    // again.
    return const_cast<Table*>(this)->Find(key);
}

Value* Table::Find(std::string_view key) {
    const ptrdiff_t at = IndexOf(key);
    return at < 0 ? nullptr : &entries_[static_cast<size_t>(at)].second;
}

const Value* Table::Find(std::string_view key) const {
    return const_cast<Table*>(this)->Find(key);
}

void Table::Set(Value key, Value value) {
    const ptrdiff_t at = IndexOf(key);
    if (at >= 0) {
        // Keeps the entry's place and the key already stored. This shows when equal keys differ in
        // form: setting -0.0 over 0.0 leaves 0.0 as the key.
        entries_[static_cast<size_t>(at)].second = std::move(value);
        return;
    }
    Append(std::move(key), std::move(value));
}

void Table::Add(Value key, Value value) {
    if (IndexOf(key) >= 0) {
        throw ValueError("Table: the key is already present");
    }
    Append(std::move(key), std::move(value));
}

// On false neither argument has been moved from, so the caller still has both key and value.
bool Table::TryAdd(Value&& key, Value&& value) {
    // Text keys (nearly all) are compared as text, without a visit per entry.
    const std::string* text = key.GetIf<std::string>();
    if ((text != nullptr ? IndexOf(std::string_view(*text)) : IndexOf(key)) >= 0) {
        return false;
    }
    Append(std::move(key), std::move(value));
    return true;
}

bool Table::Remove(const Value& key) {
    const ptrdiff_t at = IndexOf(key);
    if (at < 0) {
        return false;
    }
    entries_.erase(entries_.begin() + at);
    // Erasing shifts the later entries down by one, so the positions in the index no longer fit.
    // Removal thus costs time in proportion to the table's size.
    RebuildIndex();
    return true;
}

void Table::Clear() {
    // Both must go together: leftover slots would point at entries that no longer exist.
    entries_.clear();
    slots_.clear();
}

void Table::Reserve(size_t n) {
    // Affects the entries only; the index is still built when the table outgrows the plain search.
    entries_.reserve(n);
}

// Reading a missing key through this adds it with Null at the end, so use Get or Find to look
// without changing the table. The reference ends when a later addition or removal moves the
// entries.
Value& Table::operator[](const Value& key) {
    const ptrdiff_t at = IndexOf(key);
    if (at >= 0) {
        return entries_[static_cast<size_t>(at)].second;
    }
    Append(Value(key), Value());
    return entries_.back().second;
}

// Returns copies in insertion order, so the table can be changed while the caller walks them.
// Tables, lists and objects among them are still shared. Values gives the same order, so equal
// positions belong together.
std::vector<Value> Table::Keys() const {
    std::vector<Value> keys;
    keys.reserve(entries_.size());
    for (const Entry& e : entries_) {
        keys.push_back(e.first);
    }
    return keys;
}

std::vector<Value> Table::Values() const {
    std::vector<Value> values;
    values.reserve(entries_.size());
    for (const Entry& e : entries_) {
        values.push_back(e.second);
    }
    return values;
}

// List

namespace {
[[noreturn]] void ListIndexError(size_t i, size_t count) {
    throw ValueError("List: index " + std::to_string(i) + " out of range (count " +
                     std::to_string(count) + ")");
}
}  // namespace

// Checks the index and throws; unlike Table's operator it never adds an element.
Value& List::operator[](size_t i) {
    if (i >= items_.size()) {
        ListIndexError(i, items_.size());
    }
    return items_[i];
}

const Value& List::operator[](size_t i) const {
    if (i >= items_.size()) {
        ListIndexError(i, items_.size());
    }
    return items_[i];
}

void List::Insert(size_t i, Value v) {
    // An index equal to the count is allowed and appends: with three items, 0 to 3 are valid.
    if (i > items_.size()) {
        ListIndexError(i, items_.size());
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), std::move(v));
}

void List::RemoveAt(size_t i) {
    if (i >= items_.size()) {
        ListIndexError(i, items_.size());
    }
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
}

// Removes the first match only; further equal items stay.
bool List::Remove(const Value& v) {
    const int i = IndexOf(v);
    if (i < 0) {
        return false;
    }
    RemoveAt(static_cast<size_t>(i));
    return true;
}

// Uses operator==, so an Int32 1 does not match an Int64 1, and a table matches only itself, not
// another with the same contents.
int List::IndexOf(const Value& v) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i] == v) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace core
