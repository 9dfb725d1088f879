// libFuzzer target for the match server's checks of what a client sends into a match: the
// move-stream messages it relays (both sides' view), the swap, the hero statistics and the end
// report's flags, read from typed-object bytes as they come off the socket. A check may refuse
// anything; what it lets through must be of the shape it promises, and the other client's move
// reader must take a relayed move without failing.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "match/sync/record/MoveMessage.h"
#include "platform/socket/wire/SocketObject.h"
#include "server/match/MatchMessages.h"

namespace mw = server::matchwire;
using platform::SocketDataType;
using platform::SocketObject;

namespace {

void CheckRelayed(const SocketObject& message, int32_t side) {
    const mw::MoveCheck check = mw::CheckMove(message, side);
    if (check.error) {
        return;
    }
    if (check.msgId < 0 || mw::OptionalInt(message, "msgID") != check.msgId ||
        message.ContainsKey("end_game")) {
        std::abort();
    }
    if (check.kind == mw::MoveKind::Move) {
        if (message.GetType("zipped") != SocketDataType::Array ||
            message.GetSocketArray("zipped").Size() != mw::kSectionCount) {
            std::abort();
        }
        std::vector<std::string> warnings;
        (void)MoveMessage::Read(message, MoveMessage::Limits{16, 8}, warnings);
    } else if (check.kind == mw::MoveKind::SwitchOfTurn &&
               mw::OptionalInt(message, "player_turn") != (side == 1 ? 2 : 1)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SocketObject params;
    try {
        params = SocketObject::FromBinary(std::span<const uint8_t>(data, size));
    } catch (const platform::SocketDataError&) {
        return 0;
    }
    CheckRelayed(params, 1);
    CheckRelayed(params, 2);

    const std::vector<int32_t> roster = {11, 12, 13, 14};
    if (!mw::CheckSwap(params, roster)) {
        const std::vector<int32_t> ids = params.GetIntArray("ids");
        if (ids.empty() || ids.size() > roster.size()) {
            std::abort();
        }
        for (int32_t id : ids) {
            if (std::count(ids.begin(), ids.end(), id) != 1 ||
                std::find(roster.begin(), roster.end(), id) == roster.end()) {
                std::abort();
            }
        }
    }

    std::string error;
    if (const auto stat = mw::ReadHeroStat(params, &error)) {
        if (stat->distance < 0 || stat->towerHit < 0) {
            std::abort();
        }
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }

    for (const char* key : {"winner", "opponentLeave", "pause", "isPlayerTower"}) {
        const auto flag = mw::OptionalBool(params, key);
        if (flag && params.GetType(key) != SocketDataType::Bool) {
            std::abort();
        }
    }
    for (const char* key : {"receiveMsgID", "msgIDLast", "mode", "challenge_id"}) {
        const auto value = mw::OptionalInt(params, key);
        if (value && params.GetInt(key) != *value) {
            std::abort();
        }
    }
    return 0;
}
