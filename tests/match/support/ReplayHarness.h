#pragma once

#include <vector>

#include "match/support/TwoClientHarness.h"
#include "match/sync/record/MoveMessage.h"

namespace matchtest {

// The viewer of a stored replay: the moves of a match as the server keeps them (their wire
// form), read back through the checked reader as any stored input is, and played on a client
// that decides nothing. Record a match with the two-client fixture's deciding client, then:
//
//   WatchReplay(moves);
//   EXPECT_EQ(ReadClientState(), live);
class ReplayFixture : public TwoClientFixture {
protected:
    // Each move through its stored form and back; what the reader drops is gone.
    static std::vector<MoveMessage> Stored(const std::vector<MoveMessage>& moves);
    // Loads the viewer (a replay, side 2's view) and plays the stored moves on it.
    void WatchReplay(const std::vector<MoveMessage>& moves, float settleSeconds = 2.0f);
};

}  // namespace matchtest
