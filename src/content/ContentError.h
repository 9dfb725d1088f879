#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace content {

// One fault of the game content: the file, the entry in it ("hero 113", "define SOCKET_X",
// "entry 4" when the entry has no usable id) and what is wrong.
struct Problem {
    std::string file;
    std::string entry;
    std::string message;

    // "heroes.json: hero 113: levels: needs the levels 1 to 10, has 9"
    std::string ToText() const;
};

// Content that cannot be read or does not validate; what() lists every problem, one a line.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::vector<Problem> problems);
    const std::vector<Problem>& problems() const { return problems_; }

private:
    std::vector<Problem> problems_;
};

}  // namespace content
