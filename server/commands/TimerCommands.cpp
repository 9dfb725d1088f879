// "TimerManager_loadTimer": the value of the lobby's countdown widget. The local server has one
// timer for everybody, the daily one: the seconds left until the next midnight UTC, out of a
// full day.

#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"

namespace server {

namespace {

constexpr int32_t kDay = 86400;

Reply LoadTimer(CommandContext& c) {
    const int64_t now = c.now();
    const int64_t intoDay = ((now % kDay) + kDay) % kDay;
    const int32_t left = static_cast<int32_t>(kDay - intoDay);
    return Reply::Plain(DataTable({{"time", left}, {"maxTime", kDay}}));
}

}  // namespace

void RegisterTimerCommands(Gateway& gateway) {
    // Asked for by screens before and after login alike.
    gateway.Register("TimerManager", "loadTimer", LoadTimer, CommandSpec{ReplyForm::Plain, false});
}

}  // namespace server
