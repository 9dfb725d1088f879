#pragma once

#include <string>
#include <string_view>

#include "server/http/WebFrontend.h"
#include "server/storage/Storage.h"

namespace server {

// The status poll (GET /pullinfo.php?pid=<id>[&status=1]): the player's event-flag word as
// decimal text, or with status=1 the JSON {"event": word, "maintenance": {"all", "game",
// "social", "mainmenu", "webaccess"}} with boolean flags. An unknown player reads 0 (the page
// tells nothing about which ids exist); an id that is not a positive 32-bit integer is 400.
// Polling never clears a flag: reading what it announces does.
class PullInfoPage {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType;
    };

    PullInfoPage(Storage& storage, const MaintenanceFlags& maintenance)
        : storage_(storage), maintenance_(maintenance) {}

    // pid and status are the query's values ("" when absent).
    Answer Serve(std::string_view pid, std::string_view status) const;

private:
    Storage& storage_;
    MaintenanceFlags maintenance_;
};

}  // namespace server
