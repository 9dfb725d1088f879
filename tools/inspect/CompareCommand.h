#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace inspect {

// The turn lines a run printed ("turn ..." and its "match over: ... after" result), in order:
// every other line of the run's output is left out.
std::vector<std::string> TurnLines(const std::string& output);

// Where two runs' turn lines first part: the line's place, the turn it tells ("turn 8
// PLAYER_1", or the result), the column ("hero 6 life", "gold side 1", "tower 3", "core side 2",
// "line" when the lines do not even share a layout) and each run's value there.
struct TurnDifference {
    size_t line = 0;
    std::string turn;
    std::string column;
    std::string played;
    std::string replayed;
    size_t differingLines = 0;  // of all lines, counting those only one run has
};

// Empty when both runs printed the same lines.
std::optional<TurnDifference> CompareTurnLines(const std::vector<std::string>& played,
                                               const std::vector<std::string>& replayed);

// "arena-inspect replay compare PLAYED REPLAYED": the two runs' outputs, their turn lines held
// against each other whole; returns the exit status (4 when they differ, with the first
// differing turn and column on standard error).
int RunCompare(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace inspect
