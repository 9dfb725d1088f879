#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace inspect {

// "arena-inspect move encode|decode ...": returns the exit status.
int RunMove(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err);

}  // namespace inspect
