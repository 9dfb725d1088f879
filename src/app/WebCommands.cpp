/*
 * Holds one pair of functions and forwards to it; before Install, Send does nothing and Ready
 * returns false.
 */
#include "app/WebCommands.h"

#include <utility>

namespace {

struct Installed {
    WebCommands::Execute execute;
    std::function<bool()> ready;
};

// Wiring of the code, kept across resets of the statics.
Installed& TheGateway() {
    static Installed gateway;
    return gateway;
}

}  // namespace

void WebCommands::Install(Execute execute, std::function<bool()> ready) {
    // Both functions are replaced together, so a second Install leaves nothing of the first pair
    // in use.
    TheGateway() = Installed{std::move(execute), std::move(ready)};
}

void WebCommands::Send(const std::string& action, core::Value args, Reply reply) {
    if (const Installed& gateway = TheGateway(); gateway.execute) {
        gateway.execute(action, std::move(args), std::move(reply));
    }
}

bool WebCommands::Ready() {
    const Installed& gateway = TheGateway();
    return gateway.ready && gateway.ready();
}
