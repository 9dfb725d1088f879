/*
 * Answers a status poll by looking one player up under the database mutex and formatting the
 * event-flag word as bare text or as JSON. It writes nothing back to the player.
 */
#include "server/http/PullInfoPage.h"

#include <mutex>

#include "core/Json.h"
#include "core/TextForm.h"

namespace server {

PullInfoPage::Answer PullInfoPage::Serve(std::string_view pid, std::string_view status) const {
    int32_t id = 0;
    if (!core::TryParseInt32(pid, id) || id <= 0) {
        return Answer{400, "Bad Request", "text/plain; charset=utf-8"};
    }
    int32_t flags = 0;
    {
        // The lock spans only the lookup and the copy into a local, so the reply is built without
        // holding up other users of the database.
        std::lock_guard lock(storage_.database().mutex());
        if (auto player = storage_.players().Find(id)) {
            flags = player->eventFlags;
        }
    }
    // Just the exact text "1" selects JSON: "", "0" and "true" get the bare number.
    if (status != "1") {
        return Answer{200, std::to_string(flags), "text/plain; charset=utf-8"};
    }
    const MaintenanceFlags& m = maintenance_;
    const core::Value reply =
        core::Value::Table({{"event", flags},
                            {"maintenance", core::Value::Table({{"all", m.all},
                                                                {"game", m.game},
                                                                {"social", m.social},
                                                                {"mainmenu", m.mainmenu},
                                                                {"webaccess", m.webaccess}})}});
    return Answer{200, core::ToJson(reply), "application/json"};
}

}  // namespace server
