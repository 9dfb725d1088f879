#pragma once

#include <functional>
#include <string>

#include "core/Callback.h"
#include "core/Value.h"

// The web gateway's commands for the parts of the game below it (the analytics, the texts, the
// timers). The gateway installs itself here; without it a command is dropped, as the gateway
// drops one it cannot send.
class WebCommands {
public:
    using Reply = core::Callback<const core::Value&>;
    using Execute = std::function<void(const std::string& action, core::Value args, Reply reply)>;

    // The gateway's send (args: a table, or null) and whether it can send now.
    static void Install(Execute execute, std::function<bool()> ready);

    // Sends "Section_command" with its arguments; reply: called with the answer, may be null.
    static void Send(const std::string& action, core::Value args, Reply reply);
    // The gateway is set up and has a live sender.
    static bool Ready();
};
