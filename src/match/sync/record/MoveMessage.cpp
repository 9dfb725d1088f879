/*
 * Turns a move between its in-memory tables and the nested socket objects of the wire, in both
 * directions. Writing goes from Encode for one record, through EncodeAll for a table, to Sections
 * and ToSocketObject. Read goes the other way: it checks the frame, then hands the sections to a
 * Reader, whose callbacks pull fields out with ReadInt, ReadFloat and ReadArgs. Those helpers
 * share one Check per entry, so after a first failure the remaining reads of that entry do nothing
 * and it is dropped with a warning. Keys and section positions must agree between the two
 * directions.
 */
#include "match/sync/record/MoveMessage.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

using platform::SocketArray;
using platform::SocketDataType;
using platform::SocketObject;

namespace {

using F = MoveRecordFormat;

// Makes an owning string, because std::string_view does not convert implicitly to the const
// std::string& that the readers take.
std::string Key(std::string_view name) {
    return std::string(name);
}

// The wire key of an enum member; the type E picks the overload of F::Name. A value outside its
// name table would give an empty key.
template <typename E>
std::string K(E member) {
    return Key(F::Name(member));
}

// Null arguments leave the key out, whereas a non-null but empty set still writes an empty object.
// ReadArgs keeps the same distinction on the way back.
void PutArgs(SocketObject& o, const std::string& key, const RecordArgsRef& args) {
    if (!args) {
        return;
    }
    SocketObject a;
    for (const auto& [k, v] : args->Entries()) {
        a.PutUtfString(k, v);
    }
    o.PutSocketObject(key, a);
}

// ---- reading ----

// Why an entry is refused; empty while it is well formed.
struct Check {
    std::string reason;
    bool ok() const { return reason.empty(); }
    // Keeps the first reason, so the warning names the field that broke first. The text must not
    // be empty, because an empty reason still counts as ok.
    void Fail(std::string why) {
        if (reason.empty()) {
            reason = std::move(why);
        }
    }
};

// An integer field may arrive in any of four widths, so 5 sent as a byte or as a long reads the
// same; ReadInt's range check does the limiting.
bool IsInteger(SocketDataType t) {
    return t == SocketDataType::Byte || t == SocketDataType::Short || t == SocketDataType::Int ||
           t == SocketDataType::Long;
}

// Reads an integer that must satisfy lo <= value <= hi. On failure it notes the reason in c and
// returns 0, which is only a placeholder: the caller has to look at c before using the record.
int32_t ReadInt(const SocketObject& o, const std::string& key, int64_t lo, int64_t hi, Check& c) {
    // An earlier failure skips this read, so callers can chain reads without a test between them.
    if (!c.ok()) {
        return 0;
    }
    if (!o.ContainsKey(key)) {
        c.Fail("no " + key);
        return 0;
    }
    const SocketDataType t = o.GetType(key);
    if (!IsInteger(t)) {
        c.Fail(key + " is a " + platform::SocketDataTypeName(t) + ", not an integer");
        return 0;
    }
    // Held in 64 bits so that a long beyond the int32 range is compared at its true value and not
    // cut down first.
    int64_t v = 0;
    switch (t) {
        case SocketDataType::Byte:
            v = o.GetByte(key);
            break;
        case SocketDataType::Short:
            v = o.GetShort(key);
            break;
        case SocketDataType::Int:
            v = o.GetInt(key);
            break;
        // Only Long is left here, since IsInteger has already turned the other types away.
        default:
            v = o.GetLong(key);
            break;
    }
    if (v < lo || v > hi) {
        c.Fail(key + " " + std::to_string(v) + " out of range [" + std::to_string(lo) + ", " +
               std::to_string(hi) + "]");
        return 0;
    }
    // Loses nothing as long as lo and hi lie within int32, as they do for the callers here.
    return static_cast<int32_t>(v);
}

// A float, or a double in its place; finite and within the float range.
float ReadFloat(const SocketObject& o, const std::string& key, Check& c) {
    if (!c.ok()) {
        return 0.0f;
    }
    if (!o.ContainsKey(key)) {
        c.Fail("no " + key);
        return 0.0f;
    }
    const SocketDataType t = o.GetType(key);
    double v = 0.0;
    if (t == SocketDataType::Float) {
        v = o.GetFloat(key);
    } else if (t == SocketDataType::Double) {
        v = o.GetDouble(key);
    } else {
        c.Fail(key + " is a " + platform::SocketDataTypeName(t) + ", not a float");
        return 0.0f;
    }
    const auto f = static_cast<float>(v);
    // Both forms are tested: 1e300 is finite as a double but has no finite float.
    if (!std::isfinite(v) || !std::isfinite(f)) {
        c.Fail(key + " is not a finite float");
        return 0.0f;
    }
    return f;
}

// The whole text must be one base-10 number within int32. from_chars stops at the first foreign
// character, so p == end is what rejects "12a"; it accepts no leading space or plus sign either,
// so "+5" fails while "-7" passes.
bool ParsesAsInteger(std::string_view text) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    return !text.empty() && ec == std::errc() && p == end && v >= INT32_MIN && v <= INT32_MAX;
}

// Decimal text with an optional fraction ("2", "1.5", "-3"): digits, one optional point.
bool ParsesAsDecimal(std::string_view text) {
    // A lone "-" leaves an empty text, which the digit test below refuses.
    if (!text.empty() && text[0] == '-') {
        text.remove_prefix(1);
    }
    const size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    // Without a point the fraction stands in as "0", so "2" passes. With a point both sides need
    // digits, so "1." and ".5" fail.
    const std::string_view frac =
        dot == std::string_view::npos ? std::string_view("0") : text.substr(dot + 1);
    auto digits = [](std::string_view d) {
        // Each side takes one to nine digits: "123456789.5" passes, "1234567890" fails. In "1.2.3"
        // the second point ends up in the fraction and fails as a non-digit.
        if (d.empty() || d.size() > 9) {
            return false;
        }
        for (char ch : d) {
            if (ch < '0' || ch > '9') {
                return false;
            }
        }
        return true;
    };
    return digits(whole) && digits(frac);
}

// Exact and case-sensitive, so "true" and "1" are refused.
bool ParsesAsFlag(std::string_view text) {
    return text == "True" || text == "False";
}

// What a known collision argument must look like; null for free text.
using TextRule = bool (*)(std::string_view);
TextRule CollisionArgRule(F::CollisionType type, std::string_view key) {
    using A = F::CollisionKeyArgsAdditional;
    // The five named keys are matched by key alone, so they keep their form under every kind of
    // collision.
    if (key == F::Name(A::COL_KEY_DMG_VALUE) || key == F::Name(A::COL_KEY_HEAL_VALUE)) {
        return &ParsesAsInteger;
    }
    if (key == F::Name(A::COL_KEY_ADD_CRITIC)) {
        return &ParsesAsDecimal;
    }
    if (key == F::Name(A::COL_KEY_IMPACT_FEDDBACK) ||
        key == F::Name(A::COL_KEY_HEAL_FEEDBACK_FORCED)) {
        return &ParsesAsFlag;
    }
    // The last two rules depend on the kind. Under SPAWN_OCTOPUS_TENTACLES a key such as "t0" must
    // hold an integer, while a bare "t" stays free text; "type" under HERO_DAMAGE is free text
    // too.
    if (type == F::CollisionType::OCTOPUS_SELECT_TYPE && key == "type") {
        return &ParsesAsInteger;
    }
    if (type == F::CollisionType::SPAWN_OCTOPUS_TENTACLES && key.size() > 1 && key[0] == 't') {
        return &ParsesAsInteger;
    }
    return nullptr;
}

// The optional argument object: texts only, each known key in its form.
RecordArgsRef ReadArgs(const SocketObject& o, const std::string& key,
                       std::optional<F::CollisionType> type, Check& c) {
    // A missing key gives null without a failure, because arguments are optional; only c tells
    // this apart from an error.
    if (!c.ok() || !o.ContainsKey(key)) {
        return nullptr;
    }
    if (o.GetType(key) != SocketDataType::Object) {
        c.Fail(key + " is not an object");
        return nullptr;
    }
    const SocketObject a = o.GetSocketObject(key);
    auto args = std::make_shared<RecordArgs>();
    for (const std::string& k : a.GetKeys()) {
        if (a.GetType(k) != SocketDataType::Text) {
            // One bad argument costs the whole record, since c belongs to the entry and not to the
            // argument.
            c.Fail("argument " + k + " is not a text");
            return nullptr;
        }
        std::string v = a.GetUtfString(k);
        // Only the collision table passes a kind, so arguments of the other tables are checked for
        // being text and nothing more.
        if (type) {
            if (const TextRule rule = CollisionArgRule(*type, k); rule && !rule(v)) {
                c.Fail("argument " + k + " \"" + v + "\" is malformed");
                return nullptr;
            }
        }
        args->Set(k, std::move(v));
    }
    return args;
}

// The working state of one Read call. It holds references to the caller's limits and warnings, so
// it must not outlive them.
struct Reader {
    const MoveMessage::Limits& limits;
    std::vector<std::string>& warnings;

    // The number i is the position in the incoming array, not among the entries kept.
    void Drop(const std::string& what, size_t i, const std::string& why) {
        warnings.push_back("move message: " + what + " " + std::to_string(i) + " dropped: " + why);
    }

    // With an objectCount of 10 the accepted range is -1 to 9; with 0 only -1 passes.
    int32_t Index(const SocketObject& o, const std::string& key, Check& c) const {
        return ReadInt(o, key, -1, static_cast<int64_t>(limits.objectCount) - 1, c);
    }

    // Calls read(object, check) for each entry up to the limit; keeps the ones that pass.
    template <typename T, typename ReadFn>
    void Section(const SocketArray& section, const std::string& what, int32_t limit,
                 std::vector<T>& out, ReadFn read) {
        for (size_t i = 0; i < section.Size(); ++i) {
            // The limit counts input positions, so refused entries use it up as well: with a limit
            // of 8 and 10 entries, numbers 8 and 9 go even if number 3 was bad. Going on instead
            // of breaking out gives each surplus entry its own warning.
            if (i >= static_cast<size_t>(limit)) {
                Drop(what, i, "past the limit of " + std::to_string(limit));
                continue;
            }
            if (section.GetType(i) != SocketDataType::Object) {
                Drop(what, i,
                     std::string("is a ") + platform::SocketDataTypeName(section.GetType(i)));
                continue;
            }
            // A fresh Check per entry keeps one bad record from taking the following ones with it.
            Check c;
            // The callback returns a record even after a failure, possibly half filled; c alone
            // decides whether it is kept.
            T record = read(section.GetSocketObject(i), c);
            if (c.ok()) {
                out.push_back(std::move(record));
            } else {
                Drop(what, i, c.reason);
            }
        }
    }

    // The outer level needs its own loop because a sample is an array, while Section expects
    // objects. The entries inside each sample then go through Section.
    void Samples(const SocketArray& section, MoveMessage& m) {
        for (size_t i = 0; i < section.Size(); ++i) {
            if (i >= static_cast<size_t>(F::MAX_SAMPLE_POS_PER_ROUND)) {
                Drop("sample", i,
                     "past the limit of " + std::to_string(F::MAX_SAMPLE_POS_PER_ROUND));
                continue;
            }
            if (section.GetType(i) != SocketDataType::Array) {
                Drop("sample", i,
                     std::string("is a ") + platform::SocketDataTypeName(section.GetType(i)));
                continue;
            }
            std::vector<MoveMessage::SampleEntry> entries;
            // heroCount bounds both the number of entries and the ids: with 6 heroes, at most 6
            // entries with ids 0 to 5. Repeated ids are not looked for here.
            Section(section.GetSocketArray(i), "sample " + std::to_string(i) + " entry",
                    limits.heroCount, entries, [this](const SocketObject& o, Check& c) {
                        MoveMessage::SampleEntry e;
                        e.id = ReadInt(o, "id", 0, static_cast<int64_t>(limits.heroCount) - 1, c);
                        e.x = ReadFloat(o, "x", c);
                        e.y = ReadFloat(o, "y", c);
                        return e;
                    });
            // Added even when no entry survived, so an emptied sample keeps its place in the
            // sequence.
            m.samples.push_back(std::move(entries));
        }
    }
};

}  // namespace

// The position goes out exactly as stored, with no sign change here, and the kind goes out as its
// number. A field added here also needs a read in the collision callback of Read.
SocketObject MoveMessage::Encode(const F::CollisionInfo& r) {
    using C = F::CollisionKeyArgs;
    SocketObject o;
    o.PutInt(K(C::COL_KEY_SRC), r.idSrc);
    o.PutInt(K(C::COL_KEY_TARGET), r.idTarget);
    o.PutFloat(K(C::COL_KEY_TIME_OFFSET), r.timeOffset);
    o.PutFloat(K(C::COL_KEY_POS_X), r.collisionPosition.x);
    o.PutFloat(K(C::COL_KEY_POS_Y), r.collisionPosition.y);
    o.PutInt(K(C::COL_KEY_TYPE), static_cast<int32_t>(r.type));
    PutArgs(o, K(C::COL_KEY_ARGS), r.args);
    return o;
}

// A missing source or target is written as its -1 and not left out, because Read requires both
// keys.
SocketObject MoveMessage::Encode(const F::SpellInfo& r) {
    using S = F::SpellKeyArgs;
    SocketObject o;
    o.PutInt(K(S::SPELL_KEY_SRC), r.idSrc);
    o.PutInt(K(S::SPELL_KEY_SPELL), r.idSpell);
    o.PutFloat(K(S::SPELL_KEY_TIME_OFFSET), r.timeOffset);
    o.PutInt(K(S::SPELL_KEY_TARGET), r.idTarget);
    PutArgs(o, K(S::SPELL_KEY_ARGS), r.args);
    return o;
}

// The owner has to be set to 1 or 2 beforehand: Read drops a record that still carries the default
// 0.
SocketObject MoveMessage::Encode(const F::ItemInfo& r) {
    using I = F::ItemKeyArgs;
    SocketObject o;
    o.PutInt(K(I::ITEM_KEY_OWNER), r.owner);
    o.PutInt(K(I::ITEM_KEY_ID_ITEM), r.idItem);
    o.PutInt(K(I::ITEM_KEY_UPGRADE), r.upgrade);
    o.PutFloat(K(I::ITEM_KEY_TIME_OFFSET), r.timeOffset);
    o.PutInt(K(I::ITEM_KEY_INDEX), r.index);
    PutArgs(o, K(I::ITEM_KEY_ARGS), r.args);
    return o;
}

SocketObject MoveMessage::Encode(const F::PlayerSpellInfo& r) {
    using P = F::PlayerSpellKeyArgs;
    SocketObject o;
    o.PutInt(K(P::PLAYER_SPELL_KEY_ID_SPELL), r.idSpell);
    o.PutFloat(K(P::PLAYER_SPELL_KEY_TIME_OFFSET), r.timeOffset);
    PutArgs(o, K(P::PLAYER_SPELL_KEY_ARGS), r.args);
    return o;
}

// The owner follows the same rule as for items, 1 or 2.
SocketObject MoveMessage::Encode(const F::EntityInfo& r) {
    using E = F::EntityKeyArgs;
    SocketObject o;
    o.PutInt(K(E::ENTITY_KEY_OWNER), r.owner);
    o.PutInt(K(E::ENTITY_KEY_ID_ENTITY), r.idEntity);
    o.PutFloat(K(E::ENTITY_KEY_TIME_OFFSET), r.timeOffset);
    PutArgs(o, K(E::ENTITY_KEY_ARGS), r.args);
    return o;
}

// These keys are plain literals and not taken from F::Name, so they must be kept equal to those in
// Reader::Samples.
SocketObject MoveMessage::Encode(const SampleEntry& e) {
    SocketObject o;
    o.PutInt("id", e.id);
    o.PutFloat("x", e.x);
    o.PutFloat("y", e.y);
    return o;
}

// These two literals are spelled again at the end of Read and must stay the same there.
SocketObject MoveMessage::Encode(const Gold& g) {
    SocketObject o;
    o.PutInt("player_id", g.playerId);
    o.PutInt("value", g.value);
    return o;
}

namespace {
// The element type selects the Encode overload at compile time. An empty table becomes an empty
// array, which Read accepts.
template <typename T>
SocketArray EncodeAll(const std::vector<T>& records) {
    SocketArray a;
    for (const T& r : records) {
        a.AddSocketObject(MoveMessage::Encode(r));
    }
    return a;
}
}  // namespace

// A section is known only by its position, so this order is part of the format: Read fetches
// samples at 0, collisions at 1 and so on up to gold at 6.
SocketArray MoveMessage::Sections() const {
    SocketArray samplesSection;
    for (const auto& sample : samples) {
        samplesSection.AddSocketArray(EncodeAll(sample));
    }
    SocketArray out;
    out.AddSocketArray(samplesSection);
    out.AddSocketArray(EncodeAll(collisions));
    out.AddSocketArray(EncodeAll(spells));
    out.AddSocketArray(EncodeAll(items));
    out.AddSocketArray(EncodeAll(playerSpells));
    out.AddSocketArray(EncodeAll(entities));
    // Gold is written even when unset, to keep the count at seven. An unset gold goes out as
    // player 1 with value 0 and therefore reads back as set.
    out.AddSocketObject(Encode(gold.value_or(Gold{})));
    return out;
}

SocketObject MoveMessage::ToSocketObject() const {
    SocketObject o;
    o.PutSocketArray(kZippedKey, Sections());
    // Tests for presence, not for a non-zero number, so an id of 0 is written too.
    if (msgID) {
        o.PutInt(kMsgIdKey, *msgID);
    }
    return o;
}

// Looks at the key alone and not at its type, so true here does not promise that Read will
// succeed.
bool MoveMessage::IsMove(const SocketObject& message) {
    return message.ContainsKey(kZippedKey);
}

std::optional<MoveMessage> MoveMessage::Read(const SocketObject& message, const Limits& limits,
                                             std::vector<std::string>& warnings) {
    // For faults that end the whole read; faults in a single entry go through Reader::Drop
    // instead.
    auto refuse = [&warnings](const std::string& why) -> std::optional<MoveMessage> {
        warnings.push_back("move message refused: " + why);
        return std::nullopt;
    };
    if (!message.ContainsKey(kZippedKey)) {
        return refuse("no \"zipped\"");
    }
    if (message.GetType(kZippedKey) != SocketDataType::Array) {
        return refuse("\"zipped\" is not an array");
    }
    const SocketArray zipped = message.GetSocketArray(kZippedKey);
    // The exact count has to be settled first, because everything below indexes the sections by
    // fixed position.
    if (zipped.Size() != static_cast<size_t>(kSectionCount)) {
        return refuse("\"zipped\" holds " + std::to_string(zipped.Size()) + " sections, not 7");
    }
    // Stops short of the last section, which is an object. A wrong type there costs only the gold,
    // as handled at the end.
    for (size_t i = 0; i + 1 < static_cast<size_t>(kSectionCount); ++i) {
        if (zipped.GetType(i) != SocketDataType::Array) {
            return refuse("section " + std::to_string(i) + " is not an array");
        }
    }

    MoveMessage m;
    // A missing id is accepted, but one that is present and mistyped or negative refuses the whole
    // move; it is not treated as missing.
    if (message.ContainsKey(kMsgIdKey)) {
        Check c;
        const int32_t id = ReadInt(message, kMsgIdKey, 0, INT32_MAX, c);
        if (!c.ok()) {
            return refuse(c.reason);
        }
        m.msgID = id;
    }

    // From here on nothing refuses the move. Bad entries only add warnings, so the result may be a
    // move with empty tables.
    Reader r{limits, warnings};
    r.Samples(zipped.GetSocketArray(0), m);
    r.Section(zipped.GetSocketArray(1), "collision record", F::MAX_COLLISION_PER_ROUND,
              m.collisions, [&r](const SocketObject& o, Check& c) {
                  using C = F::CollisionKeyArgs;
                  F::CollisionInfo x;
                  x.idSrc = r.Index(o, K(C::COL_KEY_SRC), c);
                  x.idTarget = r.Index(o, K(C::COL_KEY_TARGET), c);
                  x.timeOffset = ReadFloat(o, K(C::COL_KEY_TIME_OFFSET), c);
                  x.collisionPosition.x = ReadFloat(o, K(C::COL_KEY_POS_X), c);
                  x.collisionPosition.y = ReadFloat(o, K(C::COL_KEY_POS_Y), c);
                  // The kind must be read before the arguments, because ReadArgs chooses its text
                  // rules by x.type. If this read fails, the cast sees 0 and ReadArgs returns at
                  // once.
                  x.type = static_cast<F::CollisionType>(
                      ReadInt(o, K(C::COL_KEY_TYPE), 0, F::kCollisionTypeCount - 1, c));
                  x.args = ReadArgs(o, K(C::COL_KEY_ARGS), x.type, c);
                  return x;
              });
    r.Section(zipped.GetSocketArray(2), "spell record", F::MAX_SPELL_PER_ROUND, m.spells,
              [&r](const SocketObject& o, Check& c) {
                  using S = F::SpellKeyArgs;
                  F::SpellInfo x;
                  x.idSrc = r.Index(o, K(S::SPELL_KEY_SRC), c);
                  // The full int32 range is allowed: whether the id belongs to an existing spell
                  // is not checked here.
                  x.idSpell = ReadInt(o, K(S::SPELL_KEY_SPELL), INT32_MIN, INT32_MAX, c);
                  x.timeOffset = ReadFloat(o, K(S::SPELL_KEY_TIME_OFFSET), c);
                  x.idTarget = r.Index(o, K(S::SPELL_KEY_TARGET), c);
                  x.args = ReadArgs(o, K(S::SPELL_KEY_ARGS), std::nullopt, c);
                  return x;
              });
    r.Section(zipped.GetSocketArray(3), "item record", F::MAX_ITEM_PER_ROUND, m.items,
              [](const SocketObject& o, Check& c) {
                  using I = F::ItemKeyArgs;
                  F::ItemInfo x;
                  x.owner = ReadInt(o, K(I::ITEM_KEY_OWNER), 1, 2, c);
                  x.idItem = ReadInt(o, K(I::ITEM_KEY_ID_ITEM), INT32_MIN, INT32_MAX, c);
                  // For upgrade and index, -1 is accepted because it is the default an ItemInfo
                  // carries when they are not set.
                  x.upgrade = ReadInt(o, K(I::ITEM_KEY_UPGRADE), -1, INT32_MAX, c);
                  x.timeOffset = ReadFloat(o, K(I::ITEM_KEY_TIME_OFFSET), c);
                  x.index = ReadInt(o, K(I::ITEM_KEY_INDEX), -1, INT32_MAX, c);
                  x.args = ReadArgs(o, K(I::ITEM_KEY_ARGS), std::nullopt, c);
                  return x;
              });
    r.Section(zipped.GetSocketArray(4), "player-spell record", F::MAX_PLAYER_SPELL_PER_ROUND,
              m.playerSpells, [](const SocketObject& o, Check& c) {
                  using P = F::PlayerSpellKeyArgs;
                  F::PlayerSpellInfo x;
                  x.idSpell = ReadInt(o, K(P::PLAYER_SPELL_KEY_ID_SPELL), INT32_MIN, INT32_MAX, c);
                  x.timeOffset = ReadFloat(o, K(P::PLAYER_SPELL_KEY_TIME_OFFSET), c);
                  x.args = ReadArgs(o, K(P::PLAYER_SPELL_KEY_ARGS), std::nullopt, c);
                  return x;
              });
    r.Section(zipped.GetSocketArray(5), "entity record", F::MAX_ENTITY_PER_ROUND, m.entities,
              [](const SocketObject& o, Check& c) {
                  using E = F::EntityKeyArgs;
                  F::EntityInfo x;
                  x.owner = ReadInt(o, K(E::ENTITY_KEY_OWNER), 1, 2, c);
                  x.idEntity = ReadInt(o, K(E::ENTITY_KEY_ID_ENTITY), INT32_MIN, INT32_MAX, c);
                  x.timeOffset = ReadFloat(o, K(E::ENTITY_KEY_TIME_OFFSET), c);
                  x.args = ReadArgs(o, K(E::ENTITY_KEY_ARGS), std::nullopt, c);
                  return x;
              });

    if (zipped.GetType(6) != SocketDataType::Object) {
        warnings.push_back("move message: the gold section dropped: not an object");
    } else {
        Check c;
        const SocketObject g = zipped.GetSocketObject(6);
        // Filled in a local first and stored only when both fields pass, so m.gold is never half
        // read.
        Gold gold;
        gold.playerId = ReadInt(g, "player_id", 1, 2, c);
        gold.value = ReadInt(g, "value", INT32_MIN, INT32_MAX, c);
        if (c.ok()) {
            m.gold = gold;
        } else {
            warnings.push_back("move message: the gold section dropped: " + c.reason);
        }
    }
    return m;
}
