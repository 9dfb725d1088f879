/*
 * Counts the kinds of things that happened in a set of recorded matches, prints them as a table
 * and holds them against an optional list of what should and should not occur. RunCensus reads the
 * arguments and has ReadCensusInputs parse the list, then feed each replay and board log into one
 * Census. Every count carries a second number, the files it was seen in, kept right by a set that
 * lives for one file. Helpers report bad input by throwing, and RunCensus turns that into an exit
 * status.
 */
#include "CensusCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include "InspectText.h"
#include "match/sync/record/MoveMessage.h"

namespace inspect {

namespace {

using F = MoveRecordFormat;
using Kind = F::CollisionType;

constexpr int kBadInput = 1;
constexpr int kBadUsage = 2;
constexpr int kCensusFailed = 3;
constexpr const char* kUsage =
    "usage: arena-inspect replay census [--expect FILE] [--board LOG]... FILE...\n";
// A board line of a match's log: "<time> I [board] KIND: what".
constexpr const char* kBoardMark = " I [board] ";

std::string RecordKind(Kind k) {
    return "record:" + std::string(F::Name(k));
}

// The heroes of a move that jump farther than a launch carries them in one sample.
int32_t JumpingHeroes(const MoveMessage& move) {
    // The bound itself is no jump: a change of (150, 200) has length 250 and does not count, while
    // (151, 200), about 250.6, does.
    const auto jumps = [](float dx, float dy) { return std::hypot(dx, dy) > Census::kRecallJump; };
    // A set, so a hero that jumps in several samples of one move counts once.
    std::set<int32_t> jumped;
    const size_t n = move.samples.size();
    if (n == 2) {
        // Both samples absolute: compare the places themselves.
        for (const auto& last : move.samples[1]) {
            for (const auto& first : move.samples[0]) {
                if (first.id == last.id && jumps(last.x - first.x, last.y - first.y)) {
                    jumped.insert(last.id);
                }
            }
        }
    }
    // The samples in between hold changes since the sample before.
    for (size_t i = 1; i + 1 < n; ++i) {
        // The first and last samples are left out because they hold places, not changes: a hero
        // standing at (600, 400) would pass for one that jumped. The bound is written i + 1 < n
        // because n is unsigned and n - 1 would wrap round for a move without samples.
        for (const auto& e : move.samples[i]) {
            if (jumps(e.x, e.y)) {
                jumped.insert(e.id);
            }
        }
    }
    return static_cast<int32_t>(jumped.size());
}

// The first test that holds decides, so a switch of turn that also carries end_game counts as a
// switch only.
std::string TurnMessageKind(const platform::SocketObject& message) {
    if (ReplayContainer::IsSwitchOfTurn(message)) {
        return "message:switch-of-turn";
    }
    if (message.ContainsKey("end_game")) {
        return "message:end-of-game";
    }
    // The type is checked before the value is read as text, so a turn_param of another type ends
    // up as "message:other".
    if (message.ContainsKey("turn_param") &&
        message.GetType("turn_param") == platform::SocketDataType::Text &&
        message.GetUtfString("turn_param") == "3") {
        return "message:start-of-turn";
    }
    return "message:other";
}

// Table order: the kinds of the match first, in this order, each by its number.
std::tuple<int, int64_t, std::string> SortKey(const std::string& kind) {
    // Kinds are matched by their beginning, so "player-spell:5" does not fall under "spell:". It
    // matches no entry and gets group 10, behind the messages.
    static const char* const kOrder[] = {"spell:", "power:",  "item:",  "level-up", "recall",
                                         "loot",   "respawn", "board:", "record:",  "message:"};
    int group = static_cast<int>(std::size(kOrder));
    for (size_t i = 0; i < std::size(kOrder); ++i) {
        if (kind.rfind(kOrder[i], 0) == 0) {
            group = static_cast<int>(i);
            break;
        }
    }
    const size_t colon = kind.find(':');
    const std::string rest = colon == std::string::npos ? "" : kind.substr(colon + 1);
    int64_t number = 0;
    // A collision record sorts by its type's value, other kinds by the digits after the colon:
    // "spell:9" comes before "spell:10", which text order would reverse. Where the rest starts
    // with no number, as in "board:power:7", from_chars leaves 0 and the text in the last place of
    // the tuple decides.
    if (const auto type = F::CollisionTypeFromName(rest)) {
        number = static_cast<int64_t>(*type);
    } else {
        (void)std::from_chars(rest.data(), rest.data() + rest.size(), number);
    }
    return {group, number, kind};
}

const char* StatusWord(CensusExpectation::Status s) {
    switch (s) {
        case CensusExpectation::Status::Out:
            return "out";
        case CensusExpectation::Status::Gap:
            return "gap";
        case CensusExpectation::Status::Expected:
            break;
    }
    return "";
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot open " + path);
    }
    const std::string bytes = ReadAll(file);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

// The total grows by n, the file tally by one at most per set: three heroes recalled in one move
// give count +3 and files +1, and a later recall in that replay leaves files alone. The caller
// must pass a fresh set for each file.
void Census::Add(const std::string& kind, std::set<std::string>& seenInFile, int64_t n) {
    Count& c = counts_[kind];
    c.count += n;
    if (seenInFile.insert(kind).second) {
        ++c.files;
    }
}

void Census::AddReplay(const ReplayContainer& replay, const std::string& label, std::ostream& err) {
    ++files_;
    std::set<std::string> seen;
    // Object indices of the heroes dead since their last launch.
    std::set<int32_t> dead;
    // The messages have to come in the order of play, since `dead` carries a death from one move
    // to a launch in a later one.
    for (const platform::SocketObject& message : replay.FeedOrder()) {
        if (!MoveMessage::IsMove(message)) {
            Add(TurnMessageKind(message), seen);
            continue;
        }
        std::vector<std::string> warnings;
        const auto move = MoveMessage::Read(message, MoveMessage::Limits{}, warnings);
        // Warnings are told even for a move that could not be read, which then adds to no kind.
        for (const std::string& w : warnings) {
            err << "warning: " << label << ": " << w << '\n';
        }
        if (!move) {
            continue;
        }
        bool launched = false;
        bool died = false;
        for (const F::CollisionInfo& r : move->collisions) {
            Add(RecordKind(r.type), seen);
            switch (r.type) {
                case Kind::HEROES_LEVEL_UP:
                case Kind::SINGLE_HERO_LEVEL_UP:
                    Add("level-up", seen);
                    break;
                case Kind::TIMER_INJECTING:
                    Add("loot", seen);
                    break;
                case Kind::HERO_DEATH:
                    died = true;
                    dead.insert(r.idSrc);
                    break;
                case Kind::SELECTED_HERO:
                    launched = true;
                    // erase tells whether the hero was dead and clears the mark in one step, so
                    // further launches are no respawn until the hero dies again.
                    if (dead.erase(r.idSrc) > 0) {
                        Add("respawn", seen);
                    }
                    break;
                default:
                    break;
            }
        }
        for (const F::SpellInfo& r : move->spells) {
            Add("spell:" + std::to_string(r.idSpell), seen);
        }
        for (const F::ItemInfo& r : move->items) {
            Add("item:" + std::to_string(r.idItem), seen);
        }
        for (const F::EntityInfo& r : move->entities) {
            Add("power:" + std::to_string(r.idEntity), seen);
        }
        for (const F::PlayerSpellInfo& r : move->playerSpells) {
            Add("player-spell:" + std::to_string(r.idSpell), seen);
        }
        // One launch or death record rules out recalls for the whole move, whichever hero it
        // names, so this test has to wait until the loop over the collisions has settled both
        // flags.
        if (!launched && !died) {
            if (const int32_t recalled = JumpingHeroes(*move); recalled > 0) {
                Add("recall", seen, recalled);
            }
        }
    }
}

void Census::AddBoardLog(std::istream& log) {
    // A log has a set of its own and does not raise files_: for "board:" kinds the files column
    // counts logs, while the table's closing line counts replays.
    std::set<std::string> seen;
    std::string line;
    while (std::getline(log, line)) {
        const size_t mark = line.find(kBoardMark);
        if (mark == std::string::npos) {
            continue;
        }
        const size_t start = mark + std::string_view(kBoardMark).size();
        // The search starts behind the mark, so colons in the time are passed over: "12:30 I
        // [board] power 7: gold given" yields "power 7".
        const size_t colon = line.find(':', start);
        if (colon == std::string::npos || colon == start) {
            continue;
        }
        // "power N: ..." is an effect of power N, counted as "board:power:N".
        std::string shown = line.substr(start, colon - start);
        std::replace(shown.begin(), shown.end(), ' ', ':');
        Add("board:" + shown, seen);
    }
}

std::vector<CensusExpectation> ParseCensusExpectations(std::istream& in) {
    std::vector<CensusExpectation> list;
    std::set<std::string> kinds;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines are numbered too, so an error names the line's place in the file.
        ++number;
        const std::string text = Trim(line);
        if (text.empty() || text[0] == '#') {
            continue;
        }
        std::istringstream words(text);
        CensusExpectation e;
        std::string status;
        // Kind and name are one word each, and a missing word leaves its string empty, which the
        // checks below rely on. In "item:4 Potion gap not built yet" the status is "gap" and the
        // rest of the line becomes the reason.
        words >> e.kind >> e.name >> status;
        const auto fail = [&](const std::string& why) {
            throw std::runtime_error("expectation line " + std::to_string(number) + ": " + why);
        };
        if (e.name.empty()) {
            fail("a kind needs a name");
        }
        if (status == "out" || status == "gap") {
            e.status =
                status == "out" ? CensusExpectation::Status::Out : CensusExpectation::Status::Gap;
            std::getline(words, e.reason);
            e.reason = Trim(e.reason);
            if (e.reason.empty()) {
                fail(e.kind + " is listed as " + status + " without a reason");
            }
        } else if (!status.empty()) {
            fail("\"" + status + "\" is neither out nor gap");
        }
        if (!kinds.insert(e.kind).second) {
            fail(e.kind + " is listed twice");
        }
        list.push_back(std::move(e));
    }
    return list;
}

namespace {

// Looks the kind up without adding it, so one that never occurred gives zeros.
Census::Count CountOf(const Census& census, const std::string& kind) {
    const auto it = census.Counts().find(kind);
    return it == census.Counts().end() ? Census::Count{} : it->second;
}

// The expectations' list (none without a file) and the replays and board logs counted into
// the census; a file that cannot be read throws.
std::vector<CensusExpectation> ReadCensusInputs(const std::string& expectFile,
                                                const std::vector<std::string>& files,
                                                const std::vector<std::string>& boardLogs,
                                                Census& census, std::ostream& err) {
    std::vector<CensusExpectation> expected;
    if (!expectFile.empty()) {
        std::ifstream list(expectFile);
        if (!list) {
            throw std::runtime_error("cannot open " + expectFile);
        }
        // The list is parsed before any replay is decoded, so a malformed entry ends the run
        // early.
        expected = ParseCensusExpectations(list);
    }
    for (const std::string& path : files) {
        std::string error;
        const auto replay = ReplayContainer::Decode(ReadFile(path), error);
        if (!replay) {
            throw std::runtime_error(path + " is not a replay container: " + error);
        }
        census.AddReplay(*replay, path, err);
    }
    for (const std::string& path : boardLogs) {
        std::ifstream log(path);
        if (!log) {
            throw std::runtime_error("cannot open " + path);
        }
        census.AddBoardLog(log);
    }
    return expected;
}

// The listed kinds that occurred against the list, each told on `err`.
int CountCensusFailures(const std::vector<const CensusExpectation*>& rows, const Census& census,
                        std::ostream& err) {
    // Both directions fail: an expected kind with count 0, and an out or gap kind that did occur,
    // so an entry has to leave the list once its gap is closed. Kinds that are not listed have no
    // row here and cannot fail the census; without a list the result is 0.
    int failures = 0;
    for (const CensusExpectation* e : rows) {
        const Census::Count c = CountOf(census, e->kind);
        if (e->status == CensusExpectation::Status::Expected && c.count == 0) {
            err << "census: " << e->kind << " (" << e->name << ") never occurred\n";
            ++failures;
        } else if (e->status != CensusExpectation::Status::Expected && c.count > 0) {
            err << "census: " << e->kind << " (" << e->name << ") is listed as "
                << StatusWord(e->status) << " but occurred (" << c.count << " in " << c.files
                << " replays): take it off the list\n";
            ++failures;
        }
    }
    return failures;
}

}  // namespace

int RunCensus(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err) {
    (void)in;
    std::string expectFile;
    std::vector<std::string> files;
    std::vector<std::string> boardLogs;
    for (size_t i = 0; i < args.size(); ++i) {
        // A second --expect, or an option at the end without its value, fails these tests and is
        // refused in the last branch. --board may be repeated.
        if (args[i] == "--expect" && i + 1 < args.size() && expectFile.empty()) {
            expectFile = args[++i];
        } else if (args[i] == "--board" && i + 1 < args.size()) {
            boardLogs.push_back(args[++i]);
        } else if (!args[i].empty() && args[i][0] != '-') {
            files.push_back(args[i]);
        } else {
            err << "arena-inspect: unknown option " << args[i] << '\n' << kUsage;
            return kBadUsage;
        }
    }
    if (files.empty()) {
        err << kUsage;
        return kBadUsage;
    }
    Census census;
    std::vector<CensusExpectation> expected;
    try {
        expected = ReadCensusInputs(expectFile, files, boardLogs, census, err);
    } catch (const std::exception& e) {
        // Nothing has been written to `out` yet, so bad input leaves no partial table.
        err << "arena-inspect: " << OneLine(e.what()) << '\n';
        return kBadInput;
    }

    // The listed kinds in their list's order, then what else occurred, in table order.
    std::vector<const CensusExpectation*> rows;
    std::set<std::string> listed;
    for (const CensusExpectation& e : expected) {
        // The rows point into `expected`, which must not grow or be reassigned from here on.
        rows.push_back(&e);
        listed.insert(e.kind);
    }
    std::vector<std::string> others;
    for (const auto& [kind, count] : census.Counts()) {
        if (listed.count(kind) == 0) {
            others.push_back(kind);
        }
    }
    std::sort(others.begin(), others.end(),
              [](const std::string& a, const std::string& b) { return SortKey(a) < SortKey(b); });
    const auto countOf = [&census](const std::string& kind) { return CountOf(census, kind); };
    out << std::left << std::setw(34) << "kind" << std::setw(24) << "name" << std::right
        << std::setw(8) << "count" << std::setw(7) << "files"
        << "  status\n";
    // setw is a minimum and holds for the next item only, so each cell sets its own, and a kind
    // longer than 34 characters pushes its row to the right.
    const auto row = [&](const std::string& kind, const std::string& name, const std::string& st) {
        const Census::Count c = countOf(kind);
        out << std::left << std::setw(34) << kind << std::setw(24) << name << std::right
            << std::setw(8) << c.count << std::setw(7) << c.files << (st.empty() ? "" : "  ") << st
            << '\n';
    };
    for (const CensusExpectation* e : rows) {
        std::string st = StatusWord(e->status);
        if (!e->reason.empty()) {
            st += ": " + e->reason;
        }
        row(e->kind, e->name, st);
    }
    for (const std::string& kind : others) {
        row(kind, "-", expected.empty() ? "" : "not listed");
    }
    out << census.Files() << " replays\n";

    // The table is already complete on `out`, so a failed census still shows its counts.
    return CountCensusFailures(rows, census, err) > 0 ? kCensusFailed : 0;
}

}  // namespace inspect
