/*
 * Converts one message from standard input between its binary form, as hexadecimal text or raw
 * bytes, and its JSON form, or lists it readably. RunMove parses the options and picks Encode or
 * Decode, and both go through a platform::SocketObject. Check reads the message as a move; its
 * result is used only for the listing, elsewhere it just adds warnings. Exceptions thrown on the
 * way end in RunMove as one error line and status 1.
 */
#include "MoveCommand.h"

#include <iostream>
#include <optional>
#include <stdexcept>

#include "InspectText.h"
#include "core/HexText.h"
#include "match/sync/record/MoveListing.h"
#include "match/sync/record/MoveMessage.h"

namespace inspect {

namespace {

constexpr int kBadInput = 1;
constexpr int kBadUsage = 2;
constexpr const char* kUsage =
    "usage: arena-inspect move encode [--raw]\n"
    "       arena-inspect move decode [--raw|--json] [--list]\n";

struct Options {
    bool raw = false;   // bytes themselves rather than hexadecimal text
    bool json = false;  // decode: the input is the JSON form
    bool list = false;  // decode: the readable listing rather than the JSON form
};

platform::SocketObject ReadObject(const Options& o, std::istream& in) {
    const std::string input = ReadAll(in);
    if (o.json) {
        return platform::SocketObject::FromJson(input);
    }
    const std::vector<uint8_t> bytes =
        o.raw ? std::vector<uint8_t>(input.begin(), input.end()) : core::hextext::Parse(input);
    return platform::SocketObject::FromBinary(bytes);
}

// The reader's findings go to standard error; the message is still shown.
std::optional<MoveMessage> Check(const platform::SocketObject& message, std::ostream& err) {
    std::vector<std::string> warnings;
    auto move = MoveMessage::Read(message, MoveMessage::Limits{}, warnings);
    for (const std::string& w : warnings) {
        err << "warning: " << w << '\n';
    }
    return move;
}

int Encode(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
    const platform::SocketObject message = platform::SocketObject::FromJson(ReadAll(in));
    // Only for the warnings: the message is encoded as given, even when Check returns no move.
    if (MoveMessage::IsMove(message)) {
        Check(message, err);
    }
    const std::vector<uint8_t> bytes = message.ToBinary();
    // Raw output gets no newline, since that byte would become part of the message for whoever
    // reads it.
    if (o.raw) {
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    } else {
        out << core::hextext::Format(bytes) << '\n';
    }
    return 0;
}

int Decode(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
    const platform::SocketObject message = ReadObject(o, in);
    if (!o.list) {
        if (MoveMessage::IsMove(message)) {
            Check(message, err);
        }
        // Prints the message as it was read, not the move Check made of it, so the warnings take
        // nothing out of the JSON.
        out << message.ToJson() << '\n';
        return 0;
    }
    if (!MoveMessage::IsMove(message)) {
        // Turn messages carry a handful of plain keys: their JSON form is their listing.
        out << "turn message " << message.ToJson() << '\n';
        return 0;
    }
    // The listing needs the parsed move, so an unreadable one is an error here, while the JSON
    // path above prints it all the same. The warnings are already out when this throws.
    const auto move = Check(message, err);
    if (!move) {
        throw std::runtime_error("not a readable move message");
    }
    out << ListMove(*move);
    return 0;
}

}  // namespace

int RunMove(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
    if (args.empty() || (args[0] != "encode" && args[0] != "decode")) {
        err << kUsage;
        return kBadUsage;
    }
    const bool decode = args[0] == "decode";
    Options o;
    // encode knows only --raw: "move encode --json" falls through to the last branch and returns
    // 2.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--raw") {
            o.raw = true;
        } else if (decode && args[i] == "--json") {
            o.json = true;
        } else if (decode && args[i] == "--list") {
            o.list = true;
        } else {
            err << "arena-inspect: unknown option " << args[i] << '\n' << kUsage;
            return kBadUsage;
        }
    }
    // Both options say what the input is, so only one can hold. This can happen only with decode,
    // as encode never sets json.
    if (o.raw && o.json) {
        err << "arena-inspect: --raw and --json exclude each other\n";
        return kBadUsage;
    }
    try {
        return decode ? Decode(o, in, out, err) : Encode(o, in, out, err);
    } catch (const std::exception& e) {
        err << "arena-inspect: " << OneLine(e.what()) << '\n';
        return kBadInput;
    }
}

}  // namespace inspect
