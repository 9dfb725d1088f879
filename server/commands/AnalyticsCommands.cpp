// "Analytics_logActivity" and "Analytics_logItemGame": the client's usage reports; and
// "Analytics_receive", "Analytics_receiveResources" and "Analytics_endgame": a match's
// telemetry. All are sent without waiting for an answer. The local server has no analytics
// store: it checks the report and acknowledges it, so that a client's report never reads as a
// failure or an unknown command.

#include "core/TextForm.h"
#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"

namespace server {

namespace {

// Activities are short names ("LoadScene", "ShowScene"); their parameter is a text form.
constexpr TextRule kActivityRule{1, 64, false};
constexpr TextRule kParamsRule{0, 4096, true};
constexpr TextRule kNumberRule{1, 20, false};

Reply LogActivity(CommandContext& c) {
    (void)c.Text("activity", kActivityRule);
    if (c.args().Find("activity_params") != nullptr) {
        (void)c.Text("activity_params", kParamsRule);
    }
    return Reply::Plain(DataTable({{"success", true}}));
}

// Both numbers travel as decimal texts.
Reply LogItemGame(CommandContext& c) {
    int64_t gameId = 0;
    int32_t itemClientId = 0;
    if (!core::TryParseInt64(c.Text("gameID", kNumberRule), gameId)) {
        throw CommandError("Bad argument \"gameID\": not a decimal number");
    }
    if (!core::TryParseInt32(c.Text("itemClientID", kNumberRule), itemClientId)) {
        throw CommandError("Bad argument \"itemClientID\": not a decimal number");
    }
    return Reply::Plain(DataTable({{"success", true}}));
}

// A match's report names its match by "game_id" (its low 32 bits; 0 on one device).
Reply MatchReport(CommandContext& c) {
    (void)c.Int("game_id");
    return Reply::Data(DataTable({}));
}

}  // namespace

void RegisterAnalyticsCommands(Gateway& gateway) {
    // Reports may come before the login answered (a scene change at start-up).
    const CommandSpec open{ReplyForm::Plain, false};
    gateway.Register("Analytics", "logActivity", LogActivity, open);
    gateway.Register("Analytics", "logItemGame", LogItemGame, open);
    // A match's telemetry goes through the typed gateway (its envelope answers).
    const CommandSpec typed{ReplyForm::Envelope, false};
    gateway.Register("Analytics", "receive", MatchReport, typed);
    gateway.Register("Analytics", "receiveResources", MatchReport, typed);
    gateway.Register("Analytics", "endgame", MatchReport, typed);
}

}  // namespace server
