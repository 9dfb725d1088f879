#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace inspect {

// "arena-inspect serializer encode|decode [--raw] [--key-file PATH]": returns the exit status.
int RunSerializer(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err);

}  // namespace inspect
