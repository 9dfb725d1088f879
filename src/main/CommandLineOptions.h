#pragma once

#include <string>
#include <vector>

#include "main/CommandLine.h"

// The table of the client's options, which both CommandLine::Parse and the help text read.
namespace commandline {

// What the options read beyond the command line itself.
struct Parsing {
    bool tutorialModeGiven = false;
};

// Reads an option's value (or notes a switch) into the command line; the error text, empty on
// success.
using Read = std::string (*)(CommandLine& cl, Parsing& parsing, const std::string& value);

// One line of the help: the option as written and what it does (lines joined by "\n").
struct Help {
    const char* usage;
    const char* text;
};

struct Option {
    const char* flag;
    bool takesValue;
    Read read;
    std::vector<Help> help;
};

// Every option, in the order of the help.
const std::vector<Option>& Options();

}  // namespace commandline
