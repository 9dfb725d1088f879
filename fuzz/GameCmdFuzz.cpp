// libFuzzer target for the match session's dispatcher of the match server's responses
// (Game::HandleCmd), with no scene loaded: the first byte picks the response's name, the second
// the session's state and the game mode, the rest is the typed object as it comes off the
// socket. Whatever the server sends, the dispatcher must neither crash nor let an exception
// out.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/Log.h"
#include "match/api/GameConstants.h"
#include "match/session/Game.h"
#include "platform/socket/wire/SocketObject.h"

namespace {

using GC = GameConstants;

const std::array<const char*, 22> kCommands = {
    GC::RP_WAIT_PLAYER,
    GC::RP_SWITCH_TURN,
    GC::RP_LEAVE,
    GC::RP_PLAYER_READY,
    GC::RP_JSON_REPLAY,
    GC::RP_OPPONENT_FOUND,
    GC::RP_SURRENDER,
    GC::RP_PLAYERS_HEROES,
    GC::RP_START_OPPONENT_TIMER,
    GC::RP_START_GAME,
    GC::RP_END_GAME,
    GC::RP_REPLAY_RETRIEVE,
    GC::RP_START_TEAM_SELECT,
    GC::RP_REPLAY_RESEND,
    GC::RP_TUTORIAL_CONFIG,
    GC::RP_PLAYERS_SWAPPED,
    GC::RP_CHALLENGE_NOT_FOUND,
    GC::RP_MATCH_ERROR,
    GC::RP_MATCH_INTERRUPTED,
    "ping",
    "pong",
    "unknown",
};

const std::array<GC::GAME_MODE, 4> kModes = {GC::GAME_MODE::PVP, GC::GAME_MODE::AI,
                                             GC::GAME_MODE::LOCAL, GC::GAME_MODE::REPLAY};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        core::Log::SetMinimumLevel(core::LogLevel::Error);
        // No scene is loaded: a response that starts the match only asks for it.
        Game::sceneLoader = [](const std::string&, bool) {};
        return true;
    }();
    (void)ready;
    if (size < 2) {
        return 0;
    }
    platform::SocketObject params;
    try {
        params = platform::SocketObject::FromBinary(std::span<const uint8_t>(data + 2, size - 2));
    } catch (const platform::SocketDataError&) {
        return 0;
    }
    GC::GAME_MODE_CURRENT = kModes[(data[1] >> 3) % kModes.size()];
    GC::isTutorial = (data[1] & 0x80) != 0;
    Game game;
    game.currentState = static_cast<GameState>(data[1] % 5);
    game.HandleCmd(kCommands[data[0] % kCommands.size()], params);
    return 0;
}
