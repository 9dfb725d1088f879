#pragma once

#include <string>

#include "content/GameContent.h"
#include "core/Value.h"
#include "server/rules/GameRules.h"

namespace server {

// The parts of the content the rules read, as one table by file stem ("defines", "heroes",
// "items", "team_roles", "starter", "shop", "leagues"); the defines are unwrapped to KEY -> value.
core::Table RulesTables(const content::GameContent& content);

// The rules of the content folder, read and validated by the content library: a
// content::ContentError (naming every faulty file and entry) or a std::runtime_error means the
// server must not start.
GameRules LoadRules(const std::string& dir);

}  // namespace server
