/*
 * Turns a move message into readable text, one line per sample or record, for reading or
 * comparing. ListMove writes the sections in a fixed order and leaves numbers, offsets, arguments
 * and object indices to the small helpers above it, so equal messages give equal listings.
 */
#include "match/sync/record/MoveListing.h"

#include <charconv>
#include <sstream>

namespace {

using F = MoveRecordFormat;

// Shortest round-trip digits, the same on every machine and locale.
std::string Num(float v) {
    // The shortest form of a float fits easily in 32 characters; the question mark only covers a
    // failed conversion. The float 0.1 prints as 0.1, without extra digits.
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string Offset(float t) {
    return "+" + Num(t) + " s";
}

// Starts with a space so that callers can append it directly. Missing arguments give nothing,
// while present but empty ones give a pair of braces, which keeps the two apart.
std::string Args(const RecordArgsRef& args) {
    if (!args) {
        return "";
    }
    std::string s = " {";
    bool first = true;
    for (const auto& [k, v] : args->Entries()) {
        s += (first ? "" : ", ") + k + "=\"" + v + "\"";
        first = false;
    }
    return s + "}";
}

// Index 0 is a real object and prints as #0; only negative values mean none.
std::string Obj(int32_t index) {
    return index < 0 ? std::string("none") : "#" + std::to_string(index);
}

}  // namespace

std::string ListMove(const MoveMessage& m) {
    std::ostringstream o;
    o << "move" << (m.msgID ? " msgID " + std::to_string(*m.msgID) : std::string()) << '\n';
    o << "samples: " << m.samples.size() << '\n';
    for (size_t i = 0; i < m.samples.size(); ++i) {
        // The first and last samples are labelled as full positions and those between as changes.
        // Of four samples, 0 and 3 are absolute; a lone sample is absolute too.
        const bool absolute = i == 0 || i + 1 == m.samples.size();
        o << "  " << i << (absolute ? " absolute:" : " change:");
        if (m.samples[i].empty()) {
            o << " (none)";
        }
        for (const auto& e : m.samples[i]) {
            o << " hero " << e.id << " (" << Num(e.x) << ", " << Num(e.y) << ")";
        }
        o << '\n';
    }
    o << "collision records: " << m.collisions.size() << '\n';
    for (size_t i = 0; i < m.collisions.size(); ++i) {
        const auto& r = m.collisions[i];
        o << "  " << i << ' ' << Offset(r.timeOffset) << ' ' << F::Name(r.type) << " ("
          << static_cast<int32_t>(r.type) << ") src " << Obj(r.idSrc) << " target "
          << Obj(r.idTarget) << " at (" << Num(r.collisionPosition.x) << ", "
          << Num(r.collisionPosition.y) << ")" << Args(r.args) << '\n';
    }
    o << "spell records: " << m.spells.size() << '\n';
    for (size_t i = 0; i < m.spells.size(); ++i) {
        const auto& r = m.spells[i];
        o << "  " << i << ' ' << Offset(r.timeOffset) << " spell " << r.idSpell << " src "
          << Obj(r.idSrc) << " target " << Obj(r.idTarget) << Args(r.args) << '\n';
    }
    o << "item records: " << m.items.size() << '\n';
    for (size_t i = 0; i < m.items.size(); ++i) {
        const auto& r = m.items[i];
        o << "  " << i << ' ' << Offset(r.timeOffset) << " item " << r.idItem << " side " << r.owner
          << " upgrade " << r.upgrade << " slot " << r.index << Args(r.args) << '\n';
    }
    o << "player-spell records: " << m.playerSpells.size() << '\n';
    for (size_t i = 0; i < m.playerSpells.size(); ++i) {
        const auto& r = m.playerSpells[i];
        o << "  " << i << ' ' << Offset(r.timeOffset) << " player spell " << r.idSpell
          << Args(r.args) << '\n';
    }
    o << "entity records: " << m.entities.size() << '\n';
    for (size_t i = 0; i < m.entities.size(); ++i) {
        const auto& r = m.entities[i];
        o << "  " << i << ' ' << Offset(r.timeOffset) << " power " << r.idEntity << " side "
          << r.owner << Args(r.args) << '\n';
    }
    // Absent gold gets its own line, so it cannot be mistaken for a value of 0.
    if (m.gold) {
        o << "gold: side " << m.gold->playerId << " has " << m.gold->value << '\n';
    } else {
        o << "gold: (missing)\n";
    }
    return o.str();
}
