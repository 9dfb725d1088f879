// The relay of a match under way: the move streams, their acknowledgements, the catching up
// after a reconnection, and the small reports that go with a turn.
#include <algorithm>

#include "core/Log.h"
#include "server/match/MatchMessages.h"
#include "server/match/MatchState.h"

namespace server {

namespace {
constexpr const char* kLog = "match-server";
// A resend or a retrieval carries no more than this many messages at once.
constexpr size_t kMaxStack = 1024;
}  // namespace

void MatchZone::Move(Match& match, int32_t side, const Params& params) {
    if (match.stage != Stage::Playing) {
        core::Log::Warning(kLog, "match-server: a move before the match started is dropped");
        return;
    }
    TakeMove(match, side, params);
}

// Keeps a message of the side's stream and hands it to the other client as "4". Only the side
// on turn plays: its switch of turn hands the relay to the other side. A message already kept
// (a resend after a reconnection) is not relayed twice.
//
// The other client plays the stream strictly by id, 0, 1, 2...: a hole would stop its playback
// for good. So what goes on is numbered by the relay, in the order it is taken: a message the
// checks drop takes no place in the relayed stream, and the next one that goes on takes the
// place. The sender's own numbering is kept for its questions ("12") and resends ("11").
bool MatchZone::TakeMove(Match& match, int32_t side, const Params& message) {
    Side& s = match.side(side);
    const matchwire::MoveCheck check = matchwire::CheckMove(message, side);
    if (check.error) {
        core::Log::Warning(
            kLog, "match-server: dropped from side " + std::to_string(side) + ": " + *check.error);
        return false;
    }
    if (check.msgId <= s.lastMsgId) {
        return false;
    }
    if (side != match.turn) {
        core::Log::Warning(kLog, "match-server: a move of side " + std::to_string(side) +
                                     " out of its turn is dropped");
        return false;
    }
    if (check.msgId != s.lastMsgId + 1) {
        core::Log::Warning(kLog, "match-server: side " + std::to_string(side) + " skipped from " +
                                     std::to_string(s.lastMsgId) + " to " +
                                     std::to_string(check.msgId) + ": relayed without the gap");
    }
    Params relayed = message;
    relayed.PutInt("msgID", static_cast<int32_t>(s.stream.size()));
    core::Bytes kept;
    try {
        kept = relayed.ToBinary();
        kept.shrink_to_fit();  // the encoder's spare room would be kept for the whole match
    } catch (const platform::SocketDataError& error) {
        core::Log::Warning(
            kLog, "match-server: dropped from side " + std::to_string(side) + ": " + error.what());
        return false;
    }
    if (match.streamBytes + kept.size() > settings_.maxStreamBytes) {
        // The match must still end with a result that can be stored with its replay: the side
        // whose message would carry the streams past their limit gives the match up.
        core::Log::Warning(
            kLog, "match-server: match " + std::to_string(match.id) + ": side " +
                      std::to_string(side) + " would carry the move streams past their limit of " +
                      std::to_string(settings_.maxStreamBytes) + " bytes and loses the match");
        Send(match, Match::Other(side), "6", Params());
        Finish(match, Match::Other(side), "surrender", side);
        return false;
    }
    s.lastMsgId = check.msgId;
    match.streamBytes += kept.size();
    s.stream.push_back(std::move(kept));
    if (check.kind == matchwire::MoveKind::SwitchOfTurn) {
        match.turn = Match::Other(side);
    }
    Send(match, Match::Other(side), "4", relayed);
    if (++match.relayed == settings_.dropAfterMoves) {
        const int32_t receiver = match.side(Match::Other(side)).userId;
        core::Log::Info(kLog, "match-server: dropping the connection of side " +
                                  std::to_string(Match::Other(side)) + " (fault for tests)");
        DropPlayer(receiver);
    }
    return true;
}

void MatchZone::Acknowledge(Match& match, int32_t side, const Params& params) {
    // The id is the last message the client has taken for playback, not the one it just got:
    // -1 until it has taken the first.
    const auto id = matchwire::OptionalInt(params, "receiveMsgID");
    const Side& opponent = match.side(Match::Other(side));
    if (!id || *id < -1 || *id >= static_cast<int64_t>(opponent.stream.size())) {
        core::Log::Warning(kLog, "match-server: an acknowledgement of no message sent");
        return;
    }
    Side& s = match.side(side);
    s.acknowledged = std::max(s.acknowledged, *id);
}

// "9" {"msgIDLast"}: the opponent's messages after that id, as "11" {"retrieve_requests"}
// (the same code as the client's resend, which carries "stack").
void MatchZone::Retrieve(Match& match, int32_t side, const Params& params) {
    const auto last = matchwire::OptionalInt(params, "msgIDLast");
    if (!last || *last < -1) {
        core::Log::Warning(kLog, "match-server: a retrieval without a valid \"msgIDLast\"");
        return;
    }
    core::Log::Info(kLog, "match-server: side " + std::to_string(side) +
                              " retrieves the messages after " + std::to_string(*last));
    // A kept message's place in the stream is its "msgID".
    platform::SocketArray stack;
    const std::vector<core::Bytes>& stream = match.side(Match::Other(side)).stream;
    for (size_t id = static_cast<size_t>(*last + 1); id < stream.size() && stack.Size() < kMaxStack;
         ++id) {
        stack.AddSocketObject(Params::FromBinary(stream[id]));
    }
    Params answer;
    answer.PutSocketArray("retrieve_requests", stack);
    Send(match, side, "11", answer);
}

// "12": the last of the sender's own messages that the server holds, as "13" {"lastMsgId"};
// the client answers with what came after it.
void MatchZone::LastMessageId(Match& match, int32_t side, const Params&) {
    Params answer;
    answer.PutInt("lastMsgId", match.side(side).lastMsgId);
    Send(match, side, "13", answer);
}

// "11" {"stack"}: messages the server lacked, taken in order as if sent one by one.
void MatchZone::Resend(Match& match, int32_t side, const Params& params) {
    if (match.stage != Stage::Playing || !params.ContainsKey("stack") ||
        params.GetType("stack") != platform::SocketDataType::Array) {
        core::Log::Warning(kLog, "match-server: a resend without its stack");
        return;
    }
    const platform::SocketArray stack = params.GetSocketArray("stack");
    for (size_t i = 0; i < stack.Size() && i < kMaxStack && match.stage == Stage::Playing; ++i) {
        if (stack.GetType(i) != platform::SocketDataType::Object) {
            core::Log::Warning(kLog, "match-server: a resent entry that is not a message");
            continue;
        }
        TakeMove(match, side, stack.GetSocketObject(i));
    }
}

void MatchZone::Pause(Match& match, int32_t side, const Params& params) {
    const auto pause = matchwire::OptionalBool(params, "pause");
    if (!pause) {
        core::Log::Warning(kLog, "match-server: a pause without \"pause\"");
        return;
    }
    match.side(side).paused = *pause;
}

// "15" {"isPlayerTower"}: counted from the side on turn only, whose client decides the move
// (the other client sees the same fall in the playback and may report it too).
void MatchZone::TowerDestroyed(Match& match, int32_t side, const Params& params) {
    const auto own = matchwire::OptionalBool(params, "isPlayerTower");
    if (!own || match.stage != Stage::Playing) {
        core::Log::Warning(kLog, "match-server: a tower report without \"isPlayerTower\"");
        return;
    }
    if (side != match.turn) {
        return;
    }
    ++match.side(*own ? Match::Other(side) : side).destroyed;
}

void MatchZone::HeroStat(Match& match, int32_t side, const Params& params) {
    std::string error;
    const auto stat = matchwire::ReadHeroStat(params, &error);
    if (!stat) {
        core::Log::Warning(kLog, "match-server: " + error);
        return;
    }
    Side& owner = match.side(stat->isOwner ? side : Match::Other(side));
    if (std::find(owner.heroIds.begin(), owner.heroIds.end(), stat->heroId) ==
        owner.heroIds.end()) {
        core::Log::Warning(kLog, "match-server: a statistic of a hero of no roster");
        return;
    }
    // Each client reports its own heroes; the other side's figures are its owner's to give.
    if (!stat->isOwner) {
        return;
    }
    auto& figures = owner.heroStats[stat->heroId];
    figures.first += stat->distance;
    figures.second += stat->towerHit;
}

void MatchZone::Swap(Match& match, int32_t side, const Params& params) {
    if (match.stage != Stage::Playing) {
        core::Log::Warning(kLog, "match-server: a swap outside the match is dropped");
        return;
    }
    if (const auto error = matchwire::CheckSwap(params, match.side(side).heroIds)) {
        core::Log::Warning(kLog, "match-server: " + *error);
        return;
    }
    Params swapped;
    swapped.PutIntArray("ids", params.GetIntArray("ids"));
    Send(match, Match::Other(side), "RP_PLAYERS_SWAPPED", swapped);
}

}  // namespace server
