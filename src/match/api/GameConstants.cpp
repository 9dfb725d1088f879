/*
 * Holds the match's process-wide flags and registers a reset that returns them to their starting
 * values.
 */
#include "match/api/GameConstants.h"

#include "core/Statics.h"

GameConstants::GAME_MODE GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
bool GameConstants::IS_CHALLENGE = false;
bool GameConstants::IS_RANKED = false;
bool GameConstants::isTutorial = false;
bool GameConstants::oneDeviceMatch = false;
std::vector<std::string> GameConstants::RANDOM_OCTOPUS_INDEX;

namespace {

[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("GameConstants", [] {
        // These values repeat the initialisers above; a new flag, or a changed default, has to be
        // written in both places.
        GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
        GameConstants::IS_CHALLENGE = false;
        GameConstants::IS_RANKED = false;
        GameConstants::isTutorial = false;
        GameConstants::oneDeviceMatch = false;
        GameConstants::RANDOM_OCTOPUS_INDEX.clear();
    });
    return true;
}();

}  // namespace
