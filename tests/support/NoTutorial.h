#pragma once

// For the tests whose clients boot new accounts on the shipped content to reach the lobby or a
// match: the shipped content takes a new account into the tutorial first, so their server has
// it off, in process (ServerOptions::defineOverrides) or as `arena-server` (its options).

#include <string>
#include <vector>

#include "content/DefineOverrides.h"

namespace testsupport {

inline std::vector<content::DefineOverride> NoTutorialDefines() {
    return {{"TUTORIAL_ENABLED", "false"}};
}

inline const std::vector<std::string> kNoTutorial = {"--define", "TUTORIAL_ENABLED=false"};

// kNoTutorial, then `extra`.
inline std::vector<std::string> NoTutorialAnd(const std::vector<std::string>& extra) {
    std::vector<std::string> args = kNoTutorial;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

}  // namespace testsupport
