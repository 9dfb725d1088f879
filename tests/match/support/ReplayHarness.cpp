/*
 * Sends recorded moves through their socket form and plays the ones that read back on a freshly
 * started client in replay mode.
 */
#include "match/support/ReplayHarness.h"

#include <optional>
#include <string>

#include "platform/socket/wire/SocketObject.h"

namespace matchtest {

std::vector<MoveMessage> ReplayFixture::Stored(const std::vector<MoveMessage>& moves) {
    std::vector<MoveMessage> stored;
    for (const MoveMessage& move : moves) {
        std::vector<std::string> warnings;
        std::optional<MoveMessage> read = MoveMessage::Read(move.ToSocketObject(), {}, warnings);
        if (read) {
            stored.push_back(std::move(*read));
        }
    }
    return stored;
}

void ReplayFixture::WatchReplay(const std::vector<MoveMessage>& moves, float settleSeconds) {
    const std::vector<MoveMessage> stored = Stored(moves);
    StartWatcher(GAME_MODE::REPLAY);
    // Replay also expects that this client sent no move and is not recording afterwards.
    Replay(stored, settleSeconds);
}

}  // namespace matchtest
