#pragma once

#include <optional>
#include <string>
#include <vector>

// The client's command line. Parse never exits: it returns the options or an error text.
struct CommandLine {
    std::string site = "local";  // local | test | prod
    bool headless = true;
    bool fast = false;
    int frames = -1;  // -1: run until the client stops by itself
    std::string dataDir;
    bool help = false;

    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
