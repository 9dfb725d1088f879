/*
 * Runs the replay commands: census and compare are passed on to their own functions, decode is
 * done here. Decode takes the bytes from a file or standard input, undoes base64 if asked, and
 * decodes the container. It then prints the container as JSON, or as a listing with the first
 * player, both players and the stream sizes. ListFeed ends the listing by walking the messages in
 * feed order and working out the sending side as it goes.
 */
#include "ReplayCommand.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "CensusCommand.h"
#include "CompareCommand.h"
#include "InspectText.h"
#include "core/Base64.h"
#include "match/sync/record/MoveListing.h"
#include "match/sync/record/MoveMessage.h"
#include "match/sync/record/ReplayContainer.h"

namespace inspect {

namespace {

constexpr int kBadInput = 1;
constexpr int kBadUsage = 2;
constexpr const char* kUsage =
    "usage: arena-inspect replay decode [--base64] [--json] [FILE]\n"
    "       arena-inspect replay census [--expect FILE] FILE...\n"
    "       arena-inspect replay compare PLAYED REPLAYED\n";

struct Options {
    bool base64 = false;  // the input is the base64 text of the web reply
    bool json = false;    // the container's JSON form rather than the listing
    std::string file;     // standard input when empty
};

std::string ReadInput(const Options& o, std::istream& in) {
    if (o.file.empty()) {
        return ReadAll(in);
    }
    // Binary mode keeps the bytes unchanged on platforms that translate line ends in text files.
    std::ifstream file(o.file, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot open " + o.file);
    }
    return ReadAll(file);
}

// When has is false, info is not looked at and the player is shown as "(none)".
void ListPlayer(std::ostream& out, int side, const ReplayContainer::PlayerInfo& info, bool has) {
    out << "player " << side << ": ";
    if (!has) {
        out << "(none)\n";
        return;
    }
    out << info.nickname << " (id " << info.playerDbId << ", score " << info.score << ")\n";
}

// The feed as the replay plays it: each message with its place, the side that sent it, and
// its listing; every entry the reader drops is named on standard error.
void ListFeed(const ReplayContainer& c, std::ostream& out, std::ostream& err) {
    // The side is not read from the messages but tracked: it starts with the first player and
    // changes after each message that switches the turn. With first player 2 and a switch in the
    // second message, the first three messages show sides 2, 2 and 1.
    int side = c.firstPlayer;
    for (const platform::SocketObject& message : c.FeedOrder()) {
        const int32_t id = message.GetInt(MoveMessage::kMsgIdKey);
        out << "message " << id << " side " << side << ": ";
        if (MoveMessage::IsMove(message)) {
            // A fresh list for each message, so that a warning is printed once and under the id it
            // belongs to.
            std::vector<std::string> warnings;
            const auto move = MoveMessage::Read(message, MoveMessage::Limits{}, warnings);
            for (const std::string& w : warnings) {
                err << "warning: message " << id << ": " << w << '\n';
            }
            if (move) {
                out << "move\n" << ListMove(*move);
            } else {
                // An unreadable move does not end the listing; the messages after it are still
                // shown.
                out << "unreadable move\n";
            }
        } else {
            out << "turn message " << message.ToJson() << '\n';
        }
        // Done after printing, so the switching message itself still counts for the side whose
        // turn it ends. It stands outside the branches above so that it applies to moves and turn
        // messages alike.
        if (ReplayContainer::IsSwitchOfTurn(message)) {
            side = side == 1 ? 2 : 1;
        }
    }
}

int Decode(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::string input = ReadInput(o, in);
    // Only base64 text is trimmed, to drop things like a newline at the end of the file. In binary
    // input a last byte that looks like white space may be data, so it stays.
    const std::vector<uint8_t> bytes = o.base64 ? core::DecodeBase64(Trim(input))
                                                : std::vector<uint8_t>(input.begin(), input.end());
    std::string error;
    const auto container = ReplayContainer::Decode(bytes, error);
    if (!container) {
        throw std::runtime_error("not a replay container: " + error);
    }
    if (o.json) {
        out << container->ToSocketObject().ToJson() << '\n';
        return 0;
    }
    out << "first player " << container->firstPlayer << ", start gold " << container->startGold
        << '\n';
    ListPlayer(out, 1, container->player1Info, container->hasPlayer1Info);
    ListPlayer(out, 2, container->player2Info, container->hasPlayer2Info);
    out << "streams: " << container->replayPlayer1.size() << " messages of side 1, "
        << container->replayPlayer2.size() << " of side 2\n";
    ListFeed(*container, out, err);
    return 0;
}

}  // namespace

int RunReplay(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err) {
    // Both commands get the arguments after their own name and parse them themselves, so they are
    // picked out before the option loop for decode.
    if (!args.empty() && args[0] == "census") {
        return RunCensus(std::vector<std::string>(args.begin() + 1, args.end()), in, out, err);
    }
    if (!args.empty() && args[0] == "compare") {
        return RunCompare(std::vector<std::string>(args.begin() + 1, args.end()), in, out, err);
    }
    if (args.empty() || args[0] != "decode") {
        err << kUsage;
        return kBadUsage;
    }
    Options o;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--base64") {
            o.base64 = true;
        } else if (args[i] == "--json") {
            o.json = true;
        } else if (!args[i].empty() && args[i][0] != '-' && o.file.empty()) {
            // Takes one file name at most: "decode a b" reports b as an unknown option and returns
            // 2. A name that starts with a dash has to be given with a path, as in ./-name.
            o.file = args[i];
        } else {
            err << "arena-inspect: unknown option " << args[i] << '\n' << kUsage;
            return kBadUsage;
        }
    }
    try {
        return Decode(o, in, out, err);
    } catch (const std::exception& e) {
        err << "arena-inspect: " << OneLine(e.what()) << '\n';
        return kBadInput;
    }
}

}  // namespace inspect
