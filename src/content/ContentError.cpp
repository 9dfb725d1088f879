/*
 * Turns a list of content problems into one exception whose text gives their count, then each on
 * its own indented line.
 */
#include "content/ContentError.h"

#include <utility>

namespace content {

namespace {

std::string Describe(const std::vector<Problem>& problems) {
    std::string text = "game content: " + std::to_string(problems.size()) + " problem(s)";
    for (const Problem& problem : problems) {
        text += "\n  " + problem.ToText();
    }
    return text;
}

}  // namespace

std::string Problem::ToText() const {
    std::string text = file;
    if (!entry.empty()) {
        text += ": " + entry;
    }
    return text + ": " + message;
}

// The base class is initialised before problems_, so Describe reads the list before it is moved
// from.
ContentError::ContentError(std::vector<Problem> problems)
    : std::runtime_error(Describe(problems)), problems_(std::move(problems)) {}

}  // namespace content
