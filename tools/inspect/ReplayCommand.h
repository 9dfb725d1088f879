#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace inspect {

// "arena-inspect replay decode [--base64] [--json] [FILE]": returns the exit status.
int RunReplay(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err);

}  // namespace inspect
