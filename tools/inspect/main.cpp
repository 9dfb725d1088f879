// arena-inspect: look inside the wire formats.
#include <iostream>
#include <string>
#include <vector>

#include "MoveCommand.h"
#include "ReplayCommand.h"
#include "SerializerCommand.h"

// Picks the command by the first argument and removes that word, so each command finds its own
// subcommand in front: "arena-inspect move decode --raw" reaches RunMove as "decode", "--raw".
// What the command returns becomes the exit status.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "serializer") {
        args.erase(args.begin());
        return inspect::RunSerializer(args, std::cin, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "move") {
        args.erase(args.begin());
        return inspect::RunMove(args, std::cin, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "replay") {
        args.erase(args.begin());
        return inspect::RunReplay(args, std::cin, std::cout, std::cerr);
    }
    std::cerr << "usage: arena-inspect serializer encode|decode [--raw] [--key-file PATH]\n"
                 "       arena-inspect move encode|decode [--raw|--json] [--list]\n"
                 "       arena-inspect replay decode [--base64] [--json] [FILE]\n"
                 "       arena-inspect replay census [--expect FILE] FILE...\n"
                 "       arena-inspect replay compare PLAYED REPLAYED\n";
    // The same status the commands return for bad usage, so scripts can tell it from 1, which they
    // return for bad input.
    return 2;
}
