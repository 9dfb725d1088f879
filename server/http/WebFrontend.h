#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>

#include "server/gateway/Gateway.h"
#include "server/gateway/Sessions.h"
#include "server/http/GatewayForm.h"
#include "server/http/HttpServer.h"
#include "server/http/StaticFiles.h"

namespace server {

// The maintenance switches, as the status poll reports them and the "maintenance" section
// pushes them.
struct MaintenanceFlags {
    bool all = false;
    bool game = false;
    bool social = false;
    bool mainmenu = false;
    bool webaccess = false;
    bool Any() const { return all || game || social || mainmenu || webaccess; }
};

// The site's HTTP side: the gateway's POST page and the GET pages the client reads.
//   POST <gatewayPath>                      a command (multipart form, Serializer body)
//   GET  /i18n/toXML.php?lang=<code>        the texts page: <static>/i18n/<code>.xml, else
//                                           <textsDir>/<code>.xml
//   GET  /pullinfo.php?pid=<id>[&status=1]  the player's event flags (and the status as JSON)
//   GET  /pictures/<category>/<file>        <static>/pictures/<category>/<file>
class WebFrontend {
public:
    struct Settings {
        std::string gatewayPath = "/gateway/gateway.php";
        std::string staticDir;
        // Searched for the texts page after <static>/i18n (the content's texts folder).
        std::string textsDir;
        FormLimits limits;
        // A fault for tests: every gateway command is answered this much later (a loaded
        // server's late answers).
        std::chrono::milliseconds answerDelay{0};
    };

    WebFrontend(Gateway& gateway, Storage& storage, Settings settings);

    // The answer to one request (an unknown page is a 404 text).
    HttpResponse Serve(const HttpRequest& request);

    void SetMaintenance(const MaintenanceFlags& flags);
    MaintenanceFlags maintenance() const;
    // Sees every well-formed gateway form before it runs (tests of the client's form).
    void SetFormObserver(std::function<void(const GatewayForm&)> observer);
    Sessions& sessions() { return sessions_; }

private:
    HttpResponse ServeGateway(const HttpRequest& request);

    Gateway& gateway_;
    Storage& storage_;
    Settings settings_;
    StaticFiles files_;
    Sessions sessions_;
    mutable std::mutex mutex_;
    MaintenanceFlags maintenance_;
    std::function<void(const GatewayForm&)> observer_;
};

}  // namespace server
