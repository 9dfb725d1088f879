/*
 * Checks the shape of what clients send to a match and turns login, team and statistic parameters
 * into typed values. A getter is called only after the key's or entry's presence and type have
 * been tested, so malformed input ends as a refusal text or an empty optional. CheckMove is the
 * way in for the move stream: it settles which body a message carries, then passes a move on to
 * CheckSections, which has CheckEntries test each list. No state is kept between calls; ids, turns
 * and rosters are the caller's to compare.
 */
#include "server/match/MatchMessages.h"

#include <algorithm>

namespace server::matchwire {

namespace {

using platform::SocketDataType;
using platform::SocketObject;

// One move moves heroes for a few seconds: far more than that is not a real figure.
constexpr int32_t kMaxStatDistance = 1'000'000;
constexpr int32_t kMaxStatTowerHits = 1'000;

// The presence test comes first, so the type of an absent key is never asked for. The type must
// match exactly: an Int does not pass as a Float.
bool Has(const SocketObject& o, const char* key, SocketDataType type) {
    return o.ContainsKey(key) && o.GetType(key) == type;
}

// For figures that may arrive whole or with a fraction: 3 as an Int passes, and so does 2.5 as a
// Float or a Double.
bool IsNumber(const SocketObject& o, const char* key) {
    return Has(o, key, SocketDataType::Float) || Has(o, key, SocketDataType::Double) ||
           Has(o, key, SocketDataType::Int);
}

std::optional<std::string> CheckEntries(const platform::SocketArray& entries, size_t section,
                                        SocketDataType type, size_t limit) {
    // The count is tested before the types, so an oversized list is refused without being walked.
    // The limit itself is allowed (512 of 512 passes, 513 does not), and so is an empty list.
    if (entries.Size() > limit) {
        return "section " + std::to_string(section) + " holds " + std::to_string(entries.Size()) +
               " entries";
    }
    for (size_t e = 0; e < entries.Size(); ++e) {
        if (entries.GetType(e) != type) {
            return "an entry of section " + std::to_string(section) + " is not " +
                   (type == SocketDataType::Object ? "an object" : "a list");
        }
    }
    return std::nullopt;
}

// Samples: a list per sample time of one object per hero; records: lists of objects; the
// last section: the sender's gold, one object.
std::optional<std::string> CheckSections(const SocketObject& message) {
    if (!Has(message, "zipped", SocketDataType::Array)) {
        return "a move without its sections";
    }
    const platform::SocketArray sections = message.GetSocketArray("zipped");
    // The exact count makes every index used below valid.
    if (sections.Size() != kSectionCount) {
        return "a move with " + std::to_string(sections.Size()) + " sections";
    }
    // Runs over sections 0 to 5, the ones that have a place in kSectionLimits; the seventh is an
    // object and is tested after the loop.
    for (size_t s = 0; s + 1 < kSectionCount; ++s) {
        if (sections.GetType(s) != SocketDataType::Array) {
            return "section " + std::to_string(s) + " is not a list";
        }
        const platform::SocketArray entries = sections.GetSocketArray(s);
        const SocketDataType type = s == 0 ? SocketDataType::Array : SocketDataType::Object;
        if (auto error = CheckEntries(entries, s, type, kSectionLimits[s])) {
            return error;
        }
        if (s == 0) {
            // Section 0 is nested, so its inner lists need their own check. Together the two
            // limits allow at most 512 * 16 = 8192 hero samples in a move.
            for (size_t t = 0; t < entries.Size(); ++t) {
                if (auto error = CheckEntries(entries.GetSocketArray(t), 0, SocketDataType::Object,
                                              kMaxSampledHeroes)) {
                    return error;
                }
            }
        }
    }
    if (sections.GetType(kSectionCount - 1) != SocketDataType::Object) {
        return "the gold section is not an object";
    }
    return std::nullopt;
}

}  // namespace

Search ReadSearch(const SocketObject& login) {
    Search search;
    search.bot = OptionalBool(login, "BOT").value_or(false);
    // Ranked wins over a challenge: "mode" 1 with "challenge_id" 7 gives kind "ranked" and leaves
    // challengeId at 0. With "mode" absent, the same id gives "challenge_7", a kind that only
    // searches for that challenge share.
    if (OptionalInt(login, "mode").value_or(0) == 1) {
        search.kind = "ranked";
    } else if (const auto challenge = OptionalInt(login, "challenge_id");
               challenge && *challenge != 0) {
        search.kind = "challenge_" + std::to_string(*challenge);
        search.challengeId = *challenge;
    } else {
        search.kind = "classic";
    }
    return search;
}

TeamSelection ReadTeamSelection(const SocketObject& params) {
    constexpr int32_t kHeroes = 4;
    TeamSelection selection;
    if (!params.ContainsKey("heroes")) {
        return selection;
    }
    if (params.GetType("heroes") != SocketDataType::Object) {
        selection.error = "a team selection whose heroes are no object";
        return selection;
    }
    const SocketObject heroes = params.GetSocketObject("heroes");
    std::vector<int32_t> ids;
    for (int32_t h = 1; h <= kHeroes; ++h) {
        const auto id = OptionalInt(heroes, "heroID" + std::to_string(h));
        // A missing id, an id that is no Int and a repeated one are refused alike: 5, 9, 5, 2
        // stops at the third. The ids reach the selection only once all four are in, so it never
        // holds part of a team.
        if (!id || std::find(ids.begin(), ids.end(), *id) != ids.end()) {
            selection.error = "a team selection without four distinct hero ids";
            return selection;
        }
        ids.push_back(*id);
    }
    selection.heroIds = std::move(ids);
    return selection;
}

std::optional<bool> OptionalBool(const SocketObject& params, const std::string& key) {
    if (!params.ContainsKey(key) || params.GetType(key) != SocketDataType::Bool) {
        return std::nullopt;
    }
    return params.GetBool(key);
}

std::optional<int32_t> OptionalInt(const SocketObject& params, const std::string& key) {
    if (!params.ContainsKey(key) || params.GetType(key) != SocketDataType::Int) {
        return std::nullopt;
    }
    return params.GetInt(key);
}

// The caller must test error before kind: a faulty switch of turn comes back with kind
// SwitchOfTurn and an error both set.
MoveCheck CheckMove(const SocketObject& message, int32_t side) {
    MoveCheck check;
    const auto id = OptionalInt(message, "msgID");
    // Negative ids are refused because -1 stands for "no message yet" in the side's counters.
    if (!id || *id < 0) {
        check.error = "a message without a valid \"msgID\"";
        return check;
    }
    check.msgId = *id;
    if (message.ContainsKey("end_game")) {
        check.error = "an end-of-game message, which only the server writes";
        return check;
    }
    const bool hasParam = message.ContainsKey("turn_param");
    // Any "zipped" key makes the message a move, whatever its type; CheckSections then refuses one
    // that is not an array. With a turn parameter beside it the message would have two bodies.
    if (message.ContainsKey("zipped")) {
        check.error = hasParam ? std::optional<std::string>("a move with a turn parameter")
                               : CheckSections(message);
        return check;
    }
    if (!Has(message, "turn_param", SocketDataType::Text)) {
        check.error = "a message with neither a move nor a turn parameter";
        return check;
    }
    const std::string param = message.GetUtfString("turn_param");
    if (param == "3") {
        check.kind = MoveKind::StartOfTurn;
        return check;
    }
    if (param != "0") {
        // The text is the client's own, so only its first 16 bytes are repeated.
        check.error = "an unknown turn parameter \"" + param.substr(0, 16) + "\"";
        return check;
    }
    check.kind = MoveKind::SwitchOfTurn;
    const auto next = OptionalInt(message, "player_turn");
    const char* goldKey = side == 1 ? "p1_gold" : "p2_gold";
    // Side 1 must name 2 and side 2 must name 1. The relay flips its turn without reading
    // "player_turn", so this test keeps the value the other client receives in step with the
    // server's.
    if (!next || *next != (side == 1 ? 2 : 1)) {
        check.error = "a switch of turn that does not hand the turn to the other side";
    } else if (!IsNumber(message, "timer_bonus") || !OptionalInt(message, "nblevelUp") ||
               !OptionalInt(message, goldKey)) {
        check.error = std::string("a switch of turn without its bonus, level-ups or ") + goldKey;
    }
    return check;
}

std::optional<std::string> CheckSwap(const SocketObject& params,
                                     const std::vector<int32_t>& rosterHeroIds) {
    if (!Has(params, "ids", SocketDataType::IntArray)) {
        return "a swap without its ids";
    }
    const std::vector<int32_t> ids = params.GetIntArray("ids");
    if (ids.empty() || ids.size() > 4) {
        return "a swap of " + std::to_string(ids.size()) + " heroes";
    }
    // Each hero found is struck from a copy of the roster, so an id counts only once: with roster
    // 3, 8, 11, 20 the swap 8, 8 fails at the second 8. The order of the ids is free.
    std::vector<int32_t> left = rosterHeroIds;
    for (int32_t id : ids) {
        auto it = std::find(left.begin(), left.end(), id);
        if (it == left.end()) {
            return "a swap naming hero " + std::to_string(id) + " of no place in the roster";
        }
        left.erase(it);
    }
    return std::nullopt;
}

// Writes to error only when it returns nothing, and needs a valid pointer for that.
std::optional<HeroStat> ReadHeroStat(const SocketObject& params, std::string* error) {
    const auto owner = OptionalBool(params, "is_owner");
    const auto hero = OptionalInt(params, "hero_id");
    const auto distance = OptionalInt(params, "distance");
    const auto towers = OptionalInt(params, "tower_hit");
    if (!owner || !hero || !distance || !towers) {
        *error = "a hero statistic without its four fields";
        return std::nullopt;
    }
    // Both ceilings are inclusive and hold for a single report; the match adds the reports up in
    // 64-bit sums.
    if (*distance < 0 || *distance > kMaxStatDistance || *towers < 0 ||
        *towers > kMaxStatTowerHits) {
        *error = "a hero statistic out of range";
        return std::nullopt;
    }
    return HeroStat{*owner, *hero, *distance, *towers};
}

}  // namespace server::matchwire
