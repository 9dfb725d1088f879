#pragma once

#include <filesystem>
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
    bool noContent = false;  // --no-content: the built-in rules, even where content is found
    std::string error;       // set when the arguments are not usable
};

// Parses the arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
// Without --content (nor --no-content): the shipped content folder, found as the client finds
// its own (content::FindContentFolder: next to the executable or above it, the working folder,
// then `sourceDir`), which also serves the static pages unless --static was given. Nothing
// changes when there is none: the built-in rules.
void UseShippedContent(CommandLine& line, const std::filesystem::path& sourceDir);
std::string HelpText();

}  // namespace server
