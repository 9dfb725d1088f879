#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/LocalServer.h"

namespace server {

struct CommandLine {
    std::string address = "127.0.0.1";
    int port = 8080;
    ServerOptions options;
    bool help = false;
    std::string error;  // set when the arguments are not usable
};

// Parses the arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace server
