/*
 * Checks the wire form of a move in both directions: encoding against hand-written bytes, reading
 * back, the text listing, and hostile input. LaunchOnly and EverySection build the good moves that
 * the golden files and the listing are compared with. For the hostile part, BadRecords supplies
 * one broken record per case, and MoveAround sets it between two good ones in its section. The
 * tests keep two levels of failure apart: a bad record or gold section is dropped with a warning
 * while the rest is read, but a broken frame refuses the whole move.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/HexText.h"
#include "engine/scene/Assets.h"
#include "match/sync/record/MoveListing.h"
#include "match/sync/record/MoveMessage.h"

namespace {

using F = MoveRecordFormat;
using platform::SocketArray;
using platform::SocketObject;

// Throws when the file can't be opened, so the test fails with the path in its message instead of
// comparing against an empty vector.
std::vector<uint8_t> Golden(const std::string& name) {
    const auto path = engine::Assets::SourceDir() / "tests/fixtures/move/golden" / (name + ".hex");
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("missing golden vector " + path.string());
    }
    std::stringstream text;
    text << in.rdbuf();
    return core::hextext::Parse(text.str());
}

// Values are given as text even for numbers and flags, since that is how arguments travel: 12 is
// "12" and true is "True". The listing test expects them in the order given here, not sorted by
// key.
RecordArgsRef Args(std::initializer_list<std::pair<const char*, const char*>> entries) {
    auto a = std::make_shared<RecordArgs>();
    for (const auto& [k, v] : entries) {
        a->Set(k, v);
    }
    return a;
}

MoveMessage LaunchOnly() {
    MoveMessage m;
    m.msgID = 0;
    m.samples = {{{0, 10.0f, -20.0f}}, {{0, 12.5f, -20.0f}}};
    // Source 0 and target -1: the launch names the hero but hits nobody. The stop record below has
    // -1 for both, as it concerns no object.
    m.collisions.push_back({0, -1, 0.0f, {-3.5f, 2.0f}, F::CollisionType::SELECTED_HERO, nullptr});
    m.collisions.push_back({-1, -1, 0.5f, {0.0f, 0.0f}, F::CollisionType::STOP_SAMPLER, nullptr});
    m.gold = MoveMessage::Gold{1, 300};
    return m;
}

// Despite the name, player spells stay empty, so the listing also shows how a section without
// records looks: its count of 0 and no lines. The second sample is empty as well, and must still
// keep its place between the other two.
MoveMessage EverySection() {
    MoveMessage m;
    m.msgID = 5;
    m.samples = {{{0, 1.0f, 2.0f}, {1, -4.0f, 0.25f}}, {}, {{1, -3.0f, 0.25f}}};
    m.collisions.push_back({2,
                            5,
                            0.25f,
                            {-1.5f, 4.0f},
                            F::CollisionType::HERO_OPPHERO,
                            Args({{"COL_KEY_DMG_VALUE", "12"},
                                  {"COL_KEY_ADD_CRITIC", "2"},
                                  {"COL_KEY_IMPACT_FEDDBACK", "True"}})});
    // Read as source 2, spell 7, offset 0.5 s, target -1, which is listed as "spell 7 src #2
    // target none".
    m.spells.push_back({2, 7, 0.5f, -1, nullptr});
    m.items.push_back({1, 3, 2, 0.75f, 1, nullptr});
    m.entities.push_back({2, 11, 1.0f, Args({{"target", "4"}})});
    // Gold of 0 is a real value here, distinct from a move with no gold section, where the
    // optional is empty.
    m.gold = MoveMessage::Gold{2, 0};
    return m;
}

struct GoldenCase {
    const char* file;
    std::function<MoveMessage()> make;
};
const GoldenCase kGolden[] = {{"launch-only", LaunchOnly}, {"every-section", EverySection}};

// Two moves are the same when their wire forms are.
std::vector<uint8_t> Bytes(const MoveMessage& m) {
    return m.ToSocketObject().ToBinary();
}

TEST(MoveMessageTest, EncodesToTheHandWrittenBytes) {
    for (const GoldenCase& c : kGolden) {
        SCOPED_TRACE(c.file);
        // Compared as hex text rather than as vectors, so a failure prints the two byte strings in
        // the fixtures' own notation.
        EXPECT_EQ(core::hextext::Format(Bytes(c.make())), core::hextext::Format(Golden(c.file)));
    }
}

TEST(MoveMessageTest, ReadsTheHandWrittenBytesBackWithoutWarnings) {
    for (const GoldenCase& c : kGolden) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> warnings;
        const auto read =
            MoveMessage::Read(SocketObject::FromBinary(Golden(c.file)), {10, 8}, warnings);
        ASSERT_TRUE(read.has_value());
        // The streamed text is evaluated only when the check fails, and then there is a warning,
        // so front() is never called on an empty vector.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        EXPECT_EQ(Bytes(*read), Bytes(c.make()));
        ASSERT_TRUE(read->gold.has_value());
        EXPECT_EQ(read->gold->playerId, c.make().gold->playerId);
    }
}

// The expected text is compared whole, so a change in spacing, number format or section order
// fails here. Offsets carry a plus sign and seconds, a target of -1 becomes "none", and argument
// values are quoted.
TEST(MoveMessageTest, ListsKindsByNameWithOffsetsAndPositions) {
    const std::string listing = ListMove(EverySection());
    EXPECT_EQ(
        listing,
        "move msgID 5\n"
        "samples: 3\n"
        "  0 absolute: hero 0 (1, 2) hero 1 (-4, 0.25)\n"
        "  1 change: (none)\n"
        "  2 absolute: hero 1 (-3, 0.25)\n"
        "collision records: 1\n"
        "  0 +0.25 s HERO_OPPHERO (0) src #2 target #5 at (-1.5, 4) {COL_KEY_DMG_VALUE=\"12\", "
        "COL_KEY_ADD_CRITIC=\"2\", COL_KEY_IMPACT_FEDDBACK=\"True\"}\n"
        "spell records: 1\n"
        "  0 +0.5 s spell 7 src #2 target none\n"
        "item records: 1\n"
        "  0 +0.75 s item 3 side 1 upgrade 2 slot 1\n"
        "player-spell records: 0\n"
        "entity records: 1\n"
        "  0 +1 s power 11 side 2 {target=\"4\"}\n"
        "gold: side 2 has 0\n");
}

TEST(MoveMessageTest, KindNamesAndNumbersAgree) {
    EXPECT_EQ(F::Name(F::CollisionType::HERO_OPPHERO), "HERO_OPPHERO");
    EXPECT_EQ(F::Name(F::CollisionType::OCTOPUS_SELECT_TYPE), "OCTOPUS_SELECT_TYPE");
    EXPECT_EQ(F::Name(F::CollisionType::SELECTED_HERO), "SELECTED_HERO");
    for (int32_t n = 0; n < F::kCollisionTypeCount; ++n) {
        const auto kind = F::CollisionTypeFromInt(n);
        ASSERT_TRUE(kind.has_value());
        // Goes from number to kind to name and back. If two kinds shared a name, the lookup could
        // return only one of them, and the other would fail.
        EXPECT_EQ(F::CollisionTypeFromName(F::Name(*kind)), kind) << n;
    }
    EXPECT_FALSE(F::CollisionTypeFromInt(32).has_value());
    EXPECT_FALSE(F::CollisionTypeFromInt(-1).has_value());
    // The spelling is part of the wire format: argument objects use this very text as their key,
    // so tidying it would make encoded moves differ from the golden bytes.
    EXPECT_EQ(F::Name(F::CollisionKeyArgsAdditional::COL_KEY_IMPACT_FEDDBACK),
              "COL_KEY_IMPACT_FEDDBACK");
    EXPECT_EQ(F::Name(F::ItemKeyArgs::ITEM_KEY_INDEX), "ITEM_KEY_INDEX");
}

// ---- hostile input ----

// A good record of each section, changed by one key.
SocketObject GoodCollision() {
    // Source 1 and target 2 lie within the limits the tests read with (10 objects, 8 heroes), so a
    // case built from this record fails only for the key it changes.
    return MoveMessage::Encode(F::CollisionInfo{1,
                                                2,
                                                0.1f,
                                                {0.0f, 0.0f},
                                                F::CollisionType::HERO_DAMAGE,
                                                Args({{"COL_KEY_DMG_VALUE", "5"}})});
}
SocketObject GoodSample() {
    return MoveMessage::Encode(MoveMessage::SampleEntry{1, 3.0f, 4.0f});
}

// Takes the record by value, so the change touches a copy and the caller gets that copy back.
SocketObject With(SocketObject o, const std::function<void(SocketObject&)>& change) {
    change(o);
    return o;
}
// Replaces the whole argument object and sets the kind, because which arguments must be numbers
// depends on the kind: "t1" is tested with kind 28 and "type" with kind 29. Values are put as
// proper texts, leaving only their content wrong.
SocketObject WithArgs(std::initializer_list<std::pair<const char*, const char*>> entries,
                      int32_t kind = static_cast<int32_t>(F::CollisionType::HERO_DAMAGE)) {
    SocketObject o = GoodCollision();
    SocketObject a;
    for (const auto& [k, v] : entries) {
        a.PutUtfString(k, v);
    }
    o.PutSocketObject("COL_KEY_ARGS", a);
    o.PutInt("COL_KEY_TYPE", kind);
    return o;
}

struct BadRecord {
    const char* name;
    // 1 is collisions, 2 spells, 3 items, 4 player spells and 5 entities, the order of the arrays
    // in "zipped".
    int section;  // 0: an entry of the first sample
    SocketObject record;
    // A part of the expected warning, not its full text.
    const char* warning;
};

// The numbers sit just past each bound. With 10 objects, index 10 is the first refused above, and
// -2 the first below, since -1 means none. A sample must name a hero, so there -1 is refused too,
// as is 8 with 8 heroes. Owners are side 1 or 2, so 0 and 3 fail.
std::vector<BadRecord> BadRecords() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Some values would slip through a careless conversion. The huge source, 1 << 40, has 32 low
    // bits of zero, so cutting it to int32 would give the valid index 0. 1e300 is finite as a
    // double but exceeds the largest float, and 99999999999 exceeds the int32 maximum of
    // 2147483647.
    auto col = [](const std::function<void(SocketObject&)>& f) { return With(GoodCollision(), f); };
    auto smp = [](const std::function<void(SocketObject&)>& f) { return With(GoodSample(), f); };
    return {
        {"kind 32", 1, col([](auto& o) { o.PutInt("COL_KEY_TYPE", 32); }),
         "COL_KEY_TYPE 32 out of range"},
        {"kind -1", 1, col([](auto& o) { o.PutInt("COL_KEY_TYPE", -1); }),
         "COL_KEY_TYPE -1 out of range"},
        {"kind as text", 1, col([](auto& o) { o.PutUtfString("COL_KEY_TYPE", "9"); }),
         "COL_KEY_TYPE is a text"},
        {"source past the list", 1, col([](auto& o) { o.PutInt("COL_KEY_SRC", 10); }),
         "COL_KEY_SRC 10 out of range"},
        {"target below none", 1, col([](auto& o) { o.PutInt("COL_KEY_TARGET", -2); }),
         "COL_KEY_TARGET -2"},
        {"huge source", 1, col([](auto& o) { o.PutLong("COL_KEY_SRC", int64_t{1} << 40); }),
         "COL_KEY_SRC"},
        {"no time offset", 1, col([](auto& o) { o.Remove("COL_KEY_TIME_OFFSET"); }),
         "no COL_KEY_TIME_OFFSET"},
        {"NaN position", 1, col([nan](auto& o) { o.PutFloat("COL_KEY_POS_X", nan); }),
         "COL_KEY_POS_X is not a finite"},
        {"double past float", 1, col([](auto& o) { o.PutDouble("COL_KEY_POS_Y", 1e300); }),
         "COL_KEY_POS_Y is not a finite"},
        {"integer position", 1, col([](auto& o) { o.PutInt("COL_KEY_POS_Y", 3); }),
         "COL_KEY_POS_Y is a int"},
        {"arguments not an object", 1, col([](auto& o) { o.PutUtfString("COL_KEY_ARGS", "x"); }),
         "COL_KEY_ARGS is not an object"},
        {"argument not a text", 1, col([](auto& o) {
             // The value itself would be fine; it is refused because it is an int and not a text.
             SocketObject a;
             a.PutInt("COL_KEY_DMG_VALUE", 5);
             o.PutSocketObject("COL_KEY_ARGS", a);
         }),
         "argument COL_KEY_DMG_VALUE is not a text"},
        {"damage not a number", 1, WithArgs({{"COL_KEY_DMG_VALUE", "12a"}}),
         "COL_KEY_DMG_VALUE \"12a\" is malformed"},
        {"damage past int32", 1, WithArgs({{"COL_KEY_DMG_VALUE", "99999999999"}}), "malformed"},
        {"heal empty", 1, WithArgs({{"COL_KEY_HEAL_VALUE", ""}}),
         "COL_KEY_HEAL_VALUE \"\" is malformed"},
        {"critic with exponent", 1, WithArgs({{"COL_KEY_ADD_CRITIC", "1e9"}}),
         "COL_KEY_ADD_CRITIC"},
        {"flag in lower case", 1, WithArgs({{"COL_KEY_IMPACT_FEDDBACK", "true"}}),
         "COL_KEY_IMPACT_FEDDBACK \"true\""},
        {"tentacle not a number", 1, WithArgs({{"t0", "3"}, {"t1", "x"}}, 28), "argument t1"},
        {"octopus type not a number", 1, WithArgs({{"type", "-"}}, 29), "argument type"},
        {"record not an object", 1, SocketObject(), "no COL_KEY_SRC"},
        {"sample hero past the list", 0, smp([](auto& o) { o.PutInt("id", 8); }),
         "id 8 out of range"},
        {"sample hero negative", 0, smp([](auto& o) { o.PutInt("id", -1); }), "id -1 out of range"},
        {"sample without y", 0, smp([](auto& o) { o.Remove("y"); }), "no y"},
        {"sample x infinite", 0,
         smp([](auto& o) { o.PutFloat("x", std::numeric_limits<float>::infinity()); }),
         "x is not a finite"},
        {"spell target past the list", 2,
         With(MoveMessage::Encode(F::SpellInfo{1, 3, 0.0f, 10, nullptr}), [](auto&) {}),
         "SPELL_KEY_TARGET 10"},
        {"spell argument not a text", 2,
         With(MoveMessage::Encode(F::SpellInfo{1, 3, 0.0f, -1, nullptr}),
              [](auto& o) {
                  // The rule that arguments are texts holds for spell records too, here with a
                  // boolean.
                  SocketObject a;
                  a.PutBool("k", true);
                  o.PutSocketObject("SPELL_KEY_ARGS", a);
              }),
         "argument k is not a text"},
        {"item owner 3", 3, MoveMessage::Encode(F::ItemInfo{3, 1, 0, 0.0f, 0, nullptr}),
         "ITEM_KEY_OWNER 3"},
        {"item slot -2", 3, MoveMessage::Encode(F::ItemInfo{1, 1, 0, 0.0f, -2, nullptr}),
         "ITEM_KEY_INDEX -2"},
        {"player spell without id", 4,
         With(MoveMessage::Encode(F::PlayerSpellInfo{1, 0.0f, nullptr}),
              [](auto& o) { o.Remove("PLAYER_SPELL_KEY_ID_SPELL"); }),
         "no PLAYER_SPELL_KEY_ID_SPELL"},
        {"power owner 0", 5, MoveMessage::Encode(F::EntityInfo{0, 1, 0.0f, nullptr}),
         "ENTITY_KEY_OWNER 0"},
    };
}

// A move whose given section holds the bad record between two good ones.
SocketObject MoveAround(int section, const SocketObject& bad) {
    // One good record per section, indexed by section number. A section of -1 matches none of
    // them, which gives a move that is good throughout.
    const SocketObject good[] = {GoodSample(),
                                 GoodCollision(),
                                 MoveMessage::Encode(F::SpellInfo{1, 3, 0.0f, -1, nullptr}),
                                 MoveMessage::Encode(F::ItemInfo{1, 1, 0, 0.0f, 0, nullptr}),
                                 MoveMessage::Encode(F::PlayerSpellInfo{1, 0.0f, nullptr}),
                                 MoveMessage::Encode(F::EntityInfo{1, 1, 0.0f, nullptr})};
    SocketArray zipped;
    for (int s = 0; s < 6; ++s) {
        SocketArray entries;
        entries.AddSocketObject(good[s]);
        // The bad record goes in the middle, so the good one after it shows that reading continues
        // past the fault.
        entries.AddSocketObject(s == section ? bad : good[s]);
        entries.AddSocketObject(good[s]);
        // The samples section is nested one level deeper than the others: an array of samples,
        // each an array of hero entries. All three entries here belong to a single sample.
        if (s == 0) {
            SocketArray samples;
            samples.AddSocketArray(entries);
            zipped.AddSocketArray(samples);
        } else {
            zipped.AddSocketArray(entries);
        }
    }
    // Gold is the seventh and last section, and an object where the other six are arrays. No msgID
    // is put, and a move without one still reads without a warning.
    zipped.AddSocketObject(MoveMessage::Encode(MoveMessage::Gold{1, 10}));
    SocketObject m;
    m.PutSocketArray("zipped", zipped);
    return m;
}

size_t EntriesIn(const MoveMessage& m, int section) {
    switch (section) {
        case 0:
            // Counts entries within the first sample, not samples, to match how MoveAround places
            // the bad one. at() throws if no sample was read.
            return m.samples.at(0).size();
        case 1:
            return m.collisions.size();
        case 2:
            return m.spells.size();
        case 3:
            return m.items.size();
        case 4:
            return m.playerSpells.size();
        default:
            return m.entities.size();
    }
}

TEST(MoveMessageTest, DropsEachBadRecordWithAWarningAndKeepsTheOthers) {
    const MoveMessage::Limits limits{10, 8};
    for (const BadRecord& c : BadRecords()) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> warnings;
        const auto read = MoveMessage::Read(MoveAround(c.section, c.record), limits, warnings);
        ASSERT_TRUE(read.has_value());
        for (int s = 0; s < 6; ++s) {
            // Three entries went into each section, so the one with the bad record keeps 2 and the
            // other five keep all 3.
            EXPECT_EQ(EntriesIn(*read, s), s == c.section ? 2u : 3u) << "section " << s;
        }
        ASSERT_EQ(warnings.size(), 1u);
        // The 1 is the zero-based index of the middle entry, so the warning has to point at the
        // right record.
        EXPECT_NE(warnings[0].find(" 1 dropped: "), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    }
}

// The accepting side of the bounds: -1 as a source means none, and 9 is the last valid index with
// 10 objects. 0.75 has an exact float form, so the converted double can be compared for equality.
TEST(MoveMessageTest, AcceptsADoubleForAFloatAndNoneAsIndex) {
    SocketObject rec = GoodCollision();
    rec.PutDouble("COL_KEY_TIME_OFFSET", 0.75);
    rec.PutInt("COL_KEY_SRC", -1);
    rec.PutInt("COL_KEY_TARGET", 9);
    std::vector<std::string> warnings;
    const auto read = MoveMessage::Read(MoveAround(1, rec), {10, 8}, warnings);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(read->collisions.size(), 3u);
    EXPECT_EQ(read->collisions[1].timeOffset, 0.75f);
    EXPECT_EQ(read->collisions[1].idSrc, -1);
    EXPECT_EQ(read->collisions[1].idTarget, 9);
    ASSERT_TRUE(read->collisions[1].args);
    EXPECT_EQ(*read->collisions[1].args->Find("COL_KEY_DMG_VALUE"), "5");
}

TEST(MoveMessageTest, RefusesABrokenFrame) {
    // Builds a frame of empty arrays, with an int in place of the array at notArray. Passing -1
    // leaves every section an array.
    auto zippedOf = [](int sections, int notArray) {
        SocketArray z;
        for (int i = 0; i < sections; ++i) {
            if (i == notArray) {
                z.AddInt(0);
            } else {
                z.AddSocketArray(SocketArray());
            }
        }
        SocketObject m;
        m.PutSocketArray("zipped", z);
        return m;
    };
    SocketObject turn;
    turn.PutUtfString("turn_param", "3");
    SocketObject zippedText;
    zippedText.PutUtfString("zipped", "[]");
    // Seven sections is the right count, so the negative id is what gets this frame refused.
    SocketObject negativeId = zippedOf(7, -1);
    negativeId.PutInt("msgID", -1);
    const struct {
        const char* name;
        SocketObject message;
        const char* warning;
    } cases[] = {
        {"a turn message", turn, "no \"zipped\""},
        {"zipped as text", zippedText, "not an array"},
        {"six sections", zippedOf(6, -1), "6 sections"},
        {"eight sections", zippedOf(8, -1), "8 sections"},
        {"a section not an array", zippedOf(7, 2), "section 2 is not an array"},
        {"a negative id", negativeId, "msgID -1 out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> warnings;
        EXPECT_FALSE(MoveMessage::Read(c.message, {}, warnings).has_value());
        // A refusal gives exactly one warning, unlike dropped records, which add one each.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    }
}

// Sends 3 samples, 1 collision record and 2 player spells more than the limits allow. The surplus
// is cut off while the move itself is still accepted.
TEST(MoveMessageTest, ReadsNoMoreThanEachSectionsLimit) {
    MoveMessage big;
    for (int i = 0; i < F::MAX_SAMPLE_POS_PER_ROUND + 3; ++i) {
        big.samples.push_back({});
    }
    for (int i = 0; i < F::MAX_COLLISION_PER_ROUND + 1; ++i) {
        // Source and target are -1, so these records are valid whatever object count the default
        // limits hold.
        big.collisions.push_back({-1, -1, 0.0f, {}, F::CollisionType::STOP_SAMPLER, nullptr});
    }
    for (int i = 0; i < F::MAX_PLAYER_SPELL_PER_ROUND + 2; ++i) {
        big.playerSpells.push_back({1, 0.0f, nullptr});
    }
    big.gold = MoveMessage::Gold{1, 0};
    std::vector<std::string> warnings;
    const auto read = MoveMessage::Read(big.ToSocketObject(), {}, warnings);
    ASSERT_TRUE(read.has_value());
    // Written as plain numbers rather than the constants, so changing a limit fails here and has
    // to be deliberate.
    EXPECT_EQ(read->samples.size(), 512u);
    EXPECT_EQ(read->collisions.size(), 256u);
    EXPECT_EQ(read->playerSpells.size(), 8u);
    // One warning for each entry past a limit: 3 + 1 + 2 = 6.
    EXPECT_EQ(warnings.size(), 3u + 1u + 2u);
}

TEST(MoveMessageTest, DropsABadGoldSectionAlone) {
    SocketObject m = MoveAround(-1, SocketObject());
    SocketArray z = m.GetSocketArray("zipped");
    SocketArray rebuilt;
    // Copies the six arrays and stops before the gold object at index 6, which is replaced below
    // by one for a player 4.
    for (size_t i = 0; i < 6; ++i) {
        rebuilt.AddSocketArray(z.GetSocketArray(i));
    }
    SocketObject gold;
    gold.PutInt("player_id", 4);
    gold.PutInt("value", 1);
    rebuilt.AddSocketObject(gold);
    m.PutSocketArray("zipped", rebuilt);
    std::vector<std::string> warnings;
    const auto read = MoveMessage::Read(m, {10, 8}, warnings);
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->gold.has_value());
    // The collision section still has its three records, so the fault in the gold cost nothing
    // there.
    EXPECT_EQ(read->collisions.size(), 3u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("player_id 4"), std::string::npos);
}

}  // namespace
