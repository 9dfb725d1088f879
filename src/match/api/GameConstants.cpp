#include "match/api/GameConstants.h"

#include "core/Statics.h"

GameConstants::GAME_MODE GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
bool GameConstants::isTutorial = false;

namespace {

[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("GameConstants", [] {
        GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
        GameConstants::isTutorial = false;
    });
    return true;
}();

}  // namespace
