/*
 * Pins down the rules of the dynamic value type, its table, list and typed list containers, the
 * deep comparison and the date type. Values come first: which kind a constructor picks, what the
 * strict As readers and the converting To readers accept, and when two values count as the same
 * key. The table tests build on that key equality and check order, lookup, copying and clean-up
 * after exceptions at sizes chosen to cross changes in storage. The remaining tests cover sharing,
 * checked indexing, comparison by content and the packed form of dates. Each test builds its own
 * values, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

#include "core/Value.h"

namespace {

using core::Value;
using core::ValueKind;

TEST(Value, ConstructorsPickTheKind) {
    // The kind follows the C++ type and not the number: 7 gives Int32 but 7u gives Int64, since an
    // unsigned int may exceed the Int32 range while a uint16_t cannot. Empty shared pointers
    // become Null, so they never produce a Table or List value with nothing behind it.
    struct Case {
        Value value;
        ValueKind kind;
    } cases[] = {
        {Value(), ValueKind::Null},
        {Value(nullptr), ValueKind::Null},
        {Value(true), ValueKind::Bool},
        {Value(7), ValueKind::Int32},
        {Value(int16_t{7}), ValueKind::Int32},
        {Value(uint16_t{7}), ValueKind::Int32},
        {Value(7u), ValueKind::Int64},
        {Value(7L), ValueKind::Int64},
        {Value(7LL), ValueKind::Int64},
        {Value(1.5f), ValueKind::Float},
        {Value(1.5), ValueKind::Double},
        {Value("text"), ValueKind::Text},  // a literal is text, never a bool
        {Value(std::string_view("view")), ValueKind::Text},
        {Value(core::Bytes{1}), ValueKind::Bytes},
        {Value(core::Date(5)), ValueKind::Date},
        {Value(core::Vector2(1, 2)), ValueKind::Vector2},
        {Value(core::Matrix4x4::identity()), ValueKind::Matrix4x4},
        {Value::Table(), ValueKind::Table},
        {Value::List(), ValueKind::List},
        {Value::TypedList("int"), ValueKind::TypedList},
        {Value(core::TablePtr()), ValueKind::Null},
        {Value(core::ListPtr()), ValueKind::Null},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.kind(), c.kind) << core::KindName(c.value.kind());
    }
    // 2^64 - 1 has no signed 64-bit form and a plain cast would turn it into -1, so the
    // constructor throws.
    EXPECT_THROW(Value(std::numeric_limits<uint64_t>::max()), core::ValueError);
}

// The As readers never convert: text "5" is not parsed, an Int32 is not widened to Int64 and a
// Double is not narrowed to Float.
TEST(Value, StrictReadersNameBothKinds) {
    const Value text("5");
    try {
        (void)text.AsInt32();
        // Reached only when the reader returns normally. The macro records the failure and leaves
        // the test, so a missing exception cannot pass unnoticed.
        FAIL();
    } catch (const core::ValueError& e) {
        // The wanted kind comes first, then the one found. The whole text is compared, so
        // rewording the message breaks this test.
        EXPECT_STREQ(e.what(), "Value: expected Int32, got Text");
    }
    EXPECT_THROW((void)Value(5).AsInt64(), core::ValueError);
    EXPECT_THROW((void)Value(5.0).AsFloat(), core::ValueError);
    EXPECT_THROW((void)Value().AsTable(), core::ValueError);
    EXPECT_EQ(Value(core::Matrix4x4::identity()).AsMatrix4x4(), core::Matrix4x4::identity());
}

// The To readers convert between numeric kinds as long as the target can hold the number exactly;
// 3.0 becomes 3, while 2.5 is refused and not rounded.
TEST(Value, NumericReadersCrossKindsButRefuseFractionsAndOverflow) {
    EXPECT_EQ(Value(3.0).ToInt32(), 3);
    EXPECT_EQ(Value(int64_t{-4}).ToInt32(), -4);
    EXPECT_EQ(Value(2.5f).ToDouble(), 2.5);
    EXPECT_THROW((void)Value(2.5).ToInt32(), core::ValueError);
    // 2^40 is 1,099,511,627,776, far above the Int32 maximum of 2,147,483,647; cutting off the
    // upper bits would give 0.
    EXPECT_THROW((void)Value(int64_t{1} << 40).ToInt32(), core::ValueError);
    // The Int64 limit is about 9.22e18. Converting a double beyond it is undefined in C++, so the
    // range has to be checked before the cast.
    EXPECT_THROW((void)Value(1e19).ToInt64(), core::ValueError);
    // Every ordered comparison with NaN is false, so a check that only asks "too small or too
    // large?" would let it through.
    EXPECT_THROW((void)Value(std::nan("")).ToInt64(), core::ValueError);
    EXPECT_THROW((void)Value("1").ToDouble(), core::ValueError);
}

TEST(Value, EqualityAsKeys) {
    // Different numeric kinds are different keys.
    EXPECT_NE(Value(1), Value(int64_t{1}));
    // The kind is part of the key, so code that stores under an Int32 key must look it up with an
    // Int32 as well.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1.0f), Value(1.0));
    EXPECT_EQ(Value(0.0), Value(-0.0));
    // The two zeros differ in their sign bit. As they compare equal they must also hash alike,
    // which a hash over the raw bits would not give.
    EXPECT_EQ(Value(0.0).Hash(), Value(-0.0).Hash());
    // Ordinary floating-point comparison says NaN differs from itself; as a key it must equal
    // itself or it could never be found again.
    EXPECT_EQ(Value(std::nan("")), Value(std::nan("")));
    // The rule for signed zeros holds for the components of a vector too.
    EXPECT_EQ(Value(core::Vector2(0.0f, 1)).Hash(), Value(core::Vector2(-0.0f, 1)).Hash());
    // Math kinds compare exactly as values, unlike the approximate == of the math types.
    EXPECT_NE(Value(core::Vector2(1, 1)), Value(core::Vector2(1, 1.000001f)));
    // Shared kinds compare by identity.
    EXPECT_NE(Value::Table(), Value::Table());
    const Value t = Value::Table();
    // Wrapping the same table pointer a second time gives an equal value, as identity belongs to
    // the table and not to the wrapper.
    EXPECT_EQ(t, Value(t.AsTable()));

    // Five keys that resemble each other but differ in kind: none may merge with another, so the
    // set keeps all five.
    std::unordered_set<Value> set{Value(1), Value(int64_t{1}), Value(1.0), Value("1"), Value(true)};
    EXPECT_EQ(set.size(), 5u);
    EXPECT_TRUE(set.count(Value("1")));
}

TEST(Table, KeepsInsertionOrderAndReplacesInPlace) {
    core::Table t;
    t.Set("b", 1);
    t.Set("a", 2);
    t.Set(3, "three");
    t.Set("c", 4);
    t.Set("a", 20);  // replaces, keeps its place
    std::vector<Value> keys = t.Keys();
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0], Value("b"));
    EXPECT_EQ(keys[1], Value("a"));
    EXPECT_EQ(keys[2], Value(3));
    EXPECT_EQ(keys[3], Value("c"));
    EXPECT_EQ(t.Get("a"), Value(20));

    EXPECT_TRUE(t.Remove("a"));
    EXPECT_FALSE(t.Remove("a"));
    // The earlier place of "a" is gone after the removal, so this Set appends, unlike the one
    // above that found the key present.
    t.Set("a", 5);  // back at the end
    keys = t.Keys();
    EXPECT_EQ(keys.back(), Value("a"));
    // Lookups after a removal still find every key (the index moved with the entries).
    EXPECT_EQ(t.Get("c"), Value(4));
    EXPECT_EQ(t.Get(Value(3)), Value("three"));
    EXPECT_EQ(t.Get("b"), Value(1));
    // Get answers null for an absent key and does not insert it. Since null can also be a stored
    // value, as with "d" below, only Contains tells the two apart.
    EXPECT_TRUE(t.Get("missing").IsNull());
    EXPECT_FALSE(t.Contains("missing"));
    EXPECT_FALSE(t.Contains(Value(3.0)));

    t["d"];  // operator[] inserts null
    EXPECT_TRUE(t.Contains("d"));
    EXPECT_TRUE(t.Get("d").IsNull());
    // Add refuses a key that is present even when its value is null; Set and operator[] are the
    // ways to reach an existing entry.
    EXPECT_THROW(t.Add("d", 1), core::ValueError);
}

TEST(Table, LooksUpTheSameWhetherSmallOrIndexed) {
    // Small tables are searched in place and large ones through an index: growing past the
    // switch, removing back below it and growing again must keep every key findable, in order.
    core::Table t;
    // The second round starts with "k19" and 19 left from the first. Set replaces these two in
    // place and appends the other 38, so the count is 40 again and "k19" stays at the front.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 20; ++i) {
            t.Set("k" + std::to_string(i), Value(i));
            t.Set(Value(i), Value(-i));  // an int key next to its text twin
        }
        ASSERT_EQ(t.Count(), 40u);
        for (int i = 0; i < 20; ++i) {
            const std::string key = "k" + std::to_string(i);
            // Looks the key up as plain text, while the next lines go through a Value; both routes
            // must agree on the hash and the comparison.
            ASSERT_TRUE(t.Contains(std::string_view(key)));
            EXPECT_EQ(t.Get(Value(key)), Value(i));
            EXPECT_EQ(t.Get(Value(i)), Value(-i));
        }
        EXPECT_THROW(t.Add("k3", Value(0)), core::ValueError);
        // Takes out 38 of the 40 entries, each time from at or near the front, so the entries
        // behind move down on every removal and any stored positions must follow.
        for (int i = 0; i < 19; ++i) {
            ASSERT_TRUE(t.Remove(Value("k" + std::to_string(i))));
            ASSERT_TRUE(t.Remove(Value(i)));
        }
        ASSERT_EQ(t.Count(), 2u);
        EXPECT_EQ(t.Entries()[0].first, Value("k19"));
        EXPECT_EQ(t.Get(Value(19)), Value(-19));
        EXPECT_FALSE(t.Contains("k5"));
        EXPECT_FALSE(t.Remove("k5"));
    }
}

TEST(Table, ALargeTableAndItsCopyFindEveryKeyAfterManyGrowths) {
    core::Table t;
    for (int i = 0; i < 5000; ++i) {
        // TryAdd reports through its result whether the key was new, where Add throws on a repeat.
        ASSERT_TRUE(
            t.TryAdd(Value("picture_" + std::to_string(i) + "_with_a_long_name"), Value(i)));
    }
    ASSERT_TRUE(t.TryAdd(Value(int64_t{1} << 40), Value(-1)));
    // 42 is a multiple of 7, so the loop below visits this key and would notice if the refused
    // value 0 had replaced 42.
    EXPECT_FALSE(t.TryAdd(Value("picture_42_with_a_long_name"), Value(0)));
    const core::Table copy = t;
    // Without the cast the list would mix Table* and const Table*, and the compiler could not
    // deduce one element type for it.
    for (const core::Table* table : {static_cast<const core::Table*>(&t), &copy}) {
        // Steps of 7 sample 715 of the 5000 keys, from 0 to 4998, spread over the whole table.
        for (int i = 0; i < 5000; i += 7) {
            EXPECT_EQ(table->Get(Value("picture_" + std::to_string(i) + "_with_a_long_name")),
                      Value(i));
        }
        EXPECT_EQ(table->Get(Value(int64_t{1} << 40)), Value(-1));
        EXPECT_FALSE(table->Contains("picture_5000_with_a_long_name"));
    }
}

// Pairs read in place, on both sides of the size where the table starts its index: a repeated
// key (text or not) adds nothing and skips its value, a reader that throws leaves the table as
// it was, and every key added is found afterwards.
TEST(Table, PairsReadInPlaceRefuseRepeatsAndLeaveNothingBehindWhenAReaderThrows) {
    // Each size yields twice as many entries, a text key and an int key per step: 6, 16, 18 and
    // 80.
    for (const int size : {3, 8, 9, 40}) {
        SCOPED_TRACE(size);
        core::Table t;
        // TryEmplace takes two callbacks that fill a key and a value in place. This helper wraps
        // finished values in such callbacks, for the cases where nothing goes wrong while reading.
        const auto add = [&](Value key, Value value) {
            return t.TryEmplace([&](Value& k) { k = key; }, [&](Value& v) { v = value; });
        };
        for (int i = 0; i < size; ++i) {
            ASSERT_TRUE(add("k" + std::to_string(i), i));
            ASSERT_TRUE(add(i, -i));
        }
        bool valueRead = false;
        EXPECT_FALSE(
            t.TryEmplace([](Value& k) { k = Value("k0"); }, [&](Value&) { valueRead = true; }));
        // The same refusal for the last int key; its value 0 must not replace -(size - 1), which
        // the loop below checks.
        EXPECT_FALSE(add(size - 1, 0));
        EXPECT_FALSE(valueRead);
        // The key is already written and the value is already a table when the exception comes.
        // The half-built entry must be withdrawn, or the count would be 2 * size + 1 and "late"
        // would be found.
        EXPECT_THROW(t.TryEmplace([](Value& k) { k.EmplaceText("late"); },
                                  [](Value& v) {
                                      v.EmplaceTable();
                                      throw core::ValueError("cut short");
                                  }),
                     core::ValueError);
        // Here the exception comes before there is a key at all, and the count must not change
        // either.
        EXPECT_THROW(t.TryEmplace([](Value&) { throw core::ValueError("no key"); }, [](Value&) {}),
                     core::ValueError);
        ASSERT_EQ(t.Count(), static_cast<size_t>(2 * size));
        EXPECT_FALSE(t.Contains("late"));
        for (int i = 0; i < size; ++i) {
            EXPECT_EQ(t.Get(Value("k" + std::to_string(i))), Value(i));
            EXPECT_EQ(t.Get(Value(i)), Value(-i));
        }
        // The failed attempt must leave no trace of "late" in the lookup, otherwise this add would
        // be refused as a repeat.
        ASSERT_TRUE(add("late", true));
        EXPECT_EQ(t.Entries().back().first, Value("late"));
        EXPECT_EQ(t.Get("late"), Value(true));
    }
}

// A table whose first entries lie in its own block: growing past that room, clearing and
// refilling it, and copies or moves that outlive it keep every entry.
TEST(Table, EntriesInTheTablesOwnRoomSurviveGrowthCopiesAndMoves) {
    // With rooms of 1, 3 and 12 the twenty entries outgrow the reserved space; 64 and 200 hold
    // them all to the end.
    for (const size_t room : {size_t{1}, size_t{3}, size_t{12}, size_t{64}, size_t{200}}) {
        SCOPED_TRACE(room);
        core::Table copy;
        core::Table moved;
        {
            // The inner scope releases this table before copy and moved are read, so neither may
            // still refer to entries inside its block.
            core::TablePtr table = core::Table::MakeWithRoom(room);
            for (int i = 0; i < 20; ++i) {
                table->Set("key " + std::to_string(i), i);
                // At this point a room of 3 is exactly full. The short-lived copy must hold its
                // own entries, and destroying it must not disturb the table that goes on growing.
                if (i == 2) {
                    core::Table early(*table);
                    EXPECT_EQ(early.Count(), 3u);
                    EXPECT_EQ(early.Get("key 2"), Value(2));
                }
            }
            copy = *table;
            core::Table scratch(*table);
            moved = std::move(scratch);
            // Clearing must leave a usable table: the refill uses int keys, so a text entry left
            // over would show up in the count.
            table->Clear();
            for (int i = 0; i < 3; ++i) {
                table->Set(i, "again");
            }
            EXPECT_EQ(table->Count(), 3u);
            EXPECT_EQ(table->Get(Value(2)), Value("again"));
        }
        for (const core::Table* t : {&copy, &moved}) {
            ASSERT_EQ(t->Count(), 20u);
            for (int i = 0; i < 20; ++i) {
                EXPECT_EQ(t->Get(Value("key " + std::to_string(i))), Value(i));
            }
        }
        // Moves a table that was itself filled by a move, so entries handed on twice must still be
        // found.
        core::Table movedAgain(std::move(moved));
        EXPECT_EQ(movedAgain.Get("key 19"), Value(19));
    }
}

TEST(Table, IsSharedByReference) {
    // The const covers only the handle. The table behind it can still change through any value
    // that shares it.
    const Value original = Value::Table({{"inner", Value::Table({{"n", 1}})}});
    Value copy = original;  // shares
    // Changes a table two levels down through the copy; the original sees it because nested tables
    // are shared as well.
    copy.AsTable()->Get("inner").AsTable()->Set("n", 2);
    copy.AsTable()->Set("added", true);
    EXPECT_EQ(original.AsTable()->Get("inner").AsTable()->Get("n"), Value(2));
    EXPECT_TRUE(original.AsTable()->Contains("added"));

    const Value list = Value::List({1, 2});
    Value alias = list;
    alias.AsList()->Add(3);
    EXPECT_EQ(list.AsList()->Count(), 3u);
}

TEST(List, IndexingIsChecked) {
    core::List l{1, "two", 3.0};
    EXPECT_EQ(l[1], Value("two"));
    EXPECT_THROW((void)l[3], core::ValueError);
    // With three elements, Insert accepts positions 0 to 3, where 3 means append; RemoveAt and
    // operator[] stop at 2.
    EXPECT_THROW(l.Insert(5, 1), core::ValueError);
    EXPECT_THROW(l.RemoveAt(3), core::ValueError);
    l.Insert(3, 4);
    EXPECT_EQ(l.IndexOf(4), 3);
    EXPECT_TRUE(l.Remove(Value("two")));
    // Removing "two" moved 3.0 from position 2 to 1.
    EXPECT_EQ(l.IndexOf(Value(3.0)), 1);
    EXPECT_EQ(l.IndexOf(Value(3)), -1);  // Int32 3 is not Double 3
}

TEST(TypedList, KeepsItsElementTypeAndSharesItsList) {
    const Value typed = Value::TypedList("Int32", {1, 2});
    EXPECT_EQ(typed.AsTypedList().elementType, "Int32");
    EXPECT_TRUE(typed.IsList());
    // A typed list also answers to AsList, and that returns the very list it wraps, so the third
    // element shows up through the copy below.
    typed.AsList()->Add(3);
    Value copy = typed;
    EXPECT_EQ(copy.AsTypedList().list->Count(), 3u);
    EXPECT_EQ(copy, typed);
}

TEST(DeepEquals, ComparesContentAndOrder) {
    const Value a = Value::Table({{"x", 1}, {"l", Value::List({1.5, "s"})}});
    const Value b = Value::Table({{"x", 1}, {"l", Value::List({1.5, "s"})}});
    const Value reordered = Value::Table({{"l", Value::List({1.5, "s"})}, {"x", 1}});
    EXPECT_TRUE(core::DeepEquals(a, b));
    // The same pairs in another order count as different, because insertion order is part of a
    // table's content.
    EXPECT_FALSE(core::DeepEquals(a, reordered));
    EXPECT_FALSE(core::DeepEquals(a, Value::Table({{"x", 1.0}, {"l", Value::List({1.5, "s"})}})));

    const Value cycle = Value::List();
    cycle.AsList()->Add(cycle);
    const Value other = Value::List();
    other.AsList()->Add(other);
    // Each list contains itself, so a plain recursive comparison would never end; it must give up
    // with an exception instead of exhausting the stack.
    EXPECT_THROW(core::DeepEquals(cycle, other), core::ValueError);
    cycle.AsList()->Clear();  // break the cycles so that the lists are freed
    other.AsList()->Clear();
}

TEST(Date, BinaryFormAndUnixSeconds) {
    const core::Date epoch = core::Date::FromParts(1970, 1, 1, 0, 0, 0, core::DateKind::Utc);
    EXPECT_EQ(epoch.ticks, core::Date::UnixEpochTicks);
    EXPECT_EQ(epoch.ToUnixSeconds(), 0.0);
    // 1714566600 is 2024-05-01 12:30:00 UTC. The extra half second has an exact double form, so
    // the fraction can be compared exactly: 0.5 s is 5,000,000 ticks of 100 ns.
    const core::Date d = core::Date::FromUnixSeconds(1714566600.5);
    const core::Date::Parts p = d.ToParts();
    EXPECT_EQ(p.year, 2024);
    EXPECT_EQ(p.month, 5);
    EXPECT_EQ(p.day, 1);
    EXPECT_EQ(p.hour, 12);
    EXPECT_EQ(p.minute, 30);
    EXPECT_EQ(p.fraction, 5'000'000);

    const int64_t packed = d.ToBinary();
    // The cast to unsigned comes before the shift so that a set top bit would not be smeared over
    // the result.
    EXPECT_EQ(static_cast<uint64_t>(packed) >> 62, 1u);  // kind UTC in the top bits
    EXPECT_EQ(core::Date::FromBinary(packed), d);
    EXPECT_THROW(core::Date::FromBinary(static_cast<int64_t>(uint64_t{3} << 62)),
                 core::FormatError);
    // One tick past the maximum still fits below the two kind bits, so the tick range needs its
    // own check.
    EXPECT_THROW(core::Date::FromBinary(core::Date::MaxTicks + 1), core::FormatError);
    // 1e300 seconds cannot be converted to a 64-bit integer, so it has to be refused before any
    // cast.
    EXPECT_THROW(core::Date::FromUnixSeconds(1e300), core::FormatError);
    EXPECT_EQ(core::Date(core::Date::MaxTicks).ToParts().year, 9999);
}

}  // namespace
