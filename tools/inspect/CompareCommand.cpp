/*
 * Compares the turn lines that two runs of a match printed and reports the first place where they
 * part. RunCompare reads both outputs, TurnLines keeps the lines that tell the state of the match,
 * and CompareTurnLines pairs them by position. Columns splits a differing pair into named values,
 * so that the report can point at one hero's life instead of two long lines. Later differences are
 * only counted.
 */
#include "CompareCommand.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "InspectText.h"

namespace inspect {

namespace {

constexpr int kBadInput = 1;
constexpr int kBadUsage = 2;
constexpr int kTheyDiffer = 4;
constexpr const char* kUsage = "usage: arena-inspect replay compare PLAYED REPLAYED\n";

using Column = std::pair<std::string, std::string>;  // name, value

// "a/b" as the two sides' columns.
void AddSides(std::vector<Column>& columns, const std::string& what, const std::string& value) {
    const size_t slash = value.find('/');
    if (slash == std::string::npos) {
        columns.emplace_back(what, value);
        return;
    }
    // "gold 120/80" gives "gold side 1" with 120 and "gold side 2" with 80.
    columns.emplace_back(what + " side 1", value.substr(0, slash));
    columns.emplace_back(what + " side 2", value.substr(slash + 1));
}

// A hero "id:life/level@x,y" as its life, level and place.
void AddHero(std::vector<Column>& columns, const std::string& token) {
    const size_t colon = token.find(':');
    // Each mark is searched from the one before it, so the three are found in order.
    // "3:450/2@10,20" gives "hero 3 life" 450, "hero 3 level" 2 and "hero 3 place" 10,20. If a
    // mark is missing, the token is kept whole and a difference in it still shows.
    const size_t slash = token.find('/', colon == std::string::npos ? 0 : colon);
    const size_t at = token.find('@', slash == std::string::npos ? 0 : slash);
    if (colon == std::string::npos || slash == std::string::npos || at == std::string::npos) {
        columns.emplace_back("hero " + token, token);
        return;
    }
    const std::string hero = "hero " + token.substr(0, colon);
    columns.emplace_back(hero + " life", token.substr(colon + 1, slash - colon - 1));
    columns.emplace_back(hero + " level", token.substr(slash + 1, at - slash - 1));
    columns.emplace_back(hero + " place", token.substr(at + 1));
}

// The turn a line tells ("turn 8 PLAYER_1", or the result line itself) and its columns by
// name; a line of another layout is one column, "line".
std::pair<std::string, std::vector<Column>> Columns(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) {
        w.push_back(word);
    }
    std::vector<Column> columns;
    if (w.size() < 3 || w[0] != "turn") {
        columns.emplace_back("line", line);
        return {line, columns};
    }
    const std::string turn = w[0] + " " + w[1] + " " + w[2];
    std::string section;
    int tower = 0;
    for (size_t i = 3; i < w.size(); ++i) {
        // A section word adds no column; it decides how the words after it are read until the next
        // one. In "towers 900 850" the values become "tower 1" and "tower 2", numbered by place
        // since they carry no id.
        if (w[i] == "gold" || w[i] == "heroes" || w[i] == "towers" || w[i] == "cores") {
            section = w[i];
        } else if (section == "gold" || section == "cores") {
            AddSides(columns, section == "gold" ? "gold" : "core", w[i]);
        } else if (section == "heroes") {
            AddHero(columns, w[i]);
        } else if (section == "towers") {
            columns.emplace_back("tower " + std::to_string(++tower), w[i]);
        } else {
            columns.emplace_back("word " + std::to_string(i + 1), w[i]);
        }
    }
    return {turn, columns};
}

std::string ReadFileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot open " + path);
    }
    return ReadAll(file);
}

}  // namespace

std::vector<std::string> TurnLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        line = Trim(line);
        if (line.rfind("turn ", 0) == 0) {
            lines.push_back(line);
            continue;
        }
        // The result up to its "after": the run's length in seconds that follows is its own.
        const size_t over = line.find("match over: ");
        // The 6 characters of " after" are kept and what stands before the result is cut: "12:30
        // match over: PLAYER_1 wins after 312 s" becomes "match over: PLAYER_1 wins after".
        const size_t after = line.find(" after", over == std::string::npos ? 0 : over);
        if (over != std::string::npos && after != std::string::npos) {
            lines.push_back(line.substr(over, after + 6 - over));
        }
    }
    return lines;
}

std::optional<TurnDifference> CompareTurnLines(const std::vector<std::string>& played,
                                               const std::vector<std::string>& replayed) {
    std::optional<TurnDifference> first;
    // Runs to the end of the longer list, so lines that one run lacks count as differences.
    // Pairing is by index: an extra line in one run shifts the pairs behind it.
    const size_t n = std::max(played.size(), replayed.size());
    size_t differing = 0;
    for (size_t i = 0; i < n; ++i) {
        const bool inPlayed = i < played.size();
        const bool inReplayed = i < replayed.size();
        if (inPlayed && inReplayed && played[i] == replayed[i]) {
            continue;
        }
        ++differing;
        if (first) {
            continue;
        }
        TurnDifference d;
        d.line = i + 1;
        if (!inPlayed || !inReplayed) {
            // Without a counterpart there is nothing to split, so the turn is taken from the side
            // that has the line.
            d.turn = Columns(inPlayed ? played[i] : replayed[i]).first;
            d.column = "line";
            d.played = inPlayed ? played[i] : "(no line)";
            d.replayed = inReplayed ? replayed[i] : "(no line)";
            first = d;
            continue;
        }
        const auto [turnA, a] = Columns(played[i]);
        const auto [turnB, b] = Columns(replayed[i]);
        d.turn = turnA;
        // Once the turns differ, the columns belong to different moments of the match and are not
        // compared.
        if (turnA != turnB) {
            d.column = "turn";
            d.played = turnA;
            d.replayed = turnB;
            first = d;
            continue;
        }
        for (size_t c = 0; c < std::max(a.size(), b.size()); ++c) {
            // Fills in for the side with fewer columns. Its empty name matches no real column, so
            // the else branch below tells a missing "hero 3 life" as "(none)" against "hero 3 life
            // 450".
            const Column none{"", "(none)"};
            const Column& x = c < a.size() ? a[c] : none;
            const Column& y = c < b.size() ? b[c] : none;
            if (x == y) {
                continue;
            }
            if (x.first == y.first) {
                d.column = x.first;
                d.played = x.second;
                d.replayed = y.second;
            } else {
                // The lines do not hold the same columns (a hero one of them lacks).
                d.column = x.first.empty() ? y.first : x.first;
                d.played = x.first.empty() ? x.second : x.first + " " + x.second;
                d.replayed = y.first.empty() ? y.second : y.first + " " + y.second;
            }
            break;
        }
        first = d;
    }
    if (first) {
        // Set last, since the loop goes on past the first difference to count the rest.
        first->differingLines = differing;
    }
    return first;
}

int RunCompare(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err) {
    (void)in;
    if (args.size() != 2 || args[0].empty() || args[0][0] == '-' || args[1].empty() ||
        args[1][0] == '-') {
        err << kUsage;
        return kBadUsage;
    }
    std::vector<std::string> played;
    std::vector<std::string> replayed;
    try {
        played = TurnLines(ReadFileText(args[0]));
        replayed = TurnLines(ReadFileText(args[1]));
    } catch (const std::exception& e) {
        err << "arena-inspect: " << OneLine(e.what()) << '\n';
        return kBadInput;
    }
    // Without this, two files that hold no turn lines would agree on 0 lines. An empty replayed
    // side is no such case, as every played line then differs.
    if (played.empty()) {
        err << "compare: " << args[0] << " holds no turn line\n";
        return kBadInput;
    }
    const std::optional<TurnDifference> d = CompareTurnLines(played, replayed);
    if (!d) {
        out << "the " << played.size() << " turn lines agree\n";
        return 0;
    }
    err << "compare: first difference at line " << d->line << " (" << d->turn << "), " << d->column
        << ": played " << d->played << ", replayed " << d->replayed << "; " << d->differingLines
        << " of " << std::max(played.size(), replayed.size()) << " lines differ\n";
    // The line number counts from 1 among the kept turn lines, not in the file. One run may lack
    // that line: with 40 played and 38 replayed, a first difference at 39 prints the played line
    // only.
    if (d->line <= played.size()) {
        err << "  played:   " << played[d->line - 1] << '\n';
    }
    if (d->line <= replayed.size()) {
        err << "  replayed: " << replayed[d->line - 1] << '\n';
    }
    return kTheyDiffer;
}

}  // namespace inspect
