// GameManager's connection: the web gateway's set-up, the login through the account session,
// then the localised texts.

#include "app/shell/GameManager.h"

#include "app/bus/Messenger.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "net/ConnectManager.h"
#include "net/QGateway.h"
#include "platform/Device.h"
#include "platform/Http.h"

namespace {
constexpr const char* kDomain = "app";
}

void GameManager::Connect(core::Value args, bool autoconnect) {
    isConnect = false;
    if (!config) {
        core::Log::Error(kDomain, "GameManager: no site configuration in use, cannot connect");
        return;
    }
    // Every https request of the site trusts the site's authorities, as its sockets do.
    platform::SetTrustedAuthorityFile(config->tls_ca_file);
    QGateway::InitGateway(config->url_root, config->gateway_folder, config->gateway_file,
                          config->gateway_debug_app_name);
    if (args.IsNull()) {
        args = core::Value::Table();
    }
    if (autoconnect) {
        StartCoroutineConnect(std::move(args));
    }
}

std::string GameManager::LoginFailure() const {
    engine::Ref<ConnectManager> session = connectManager;
    if (!session) {
        session = gameObject()->GetComponent<ConnectManager>();
    }
    return session ? session->GetFailure() : std::string();
}

void GameManager::StartCoroutineConnect(core::Value args) {
    // One connection at a time: a new one replaces a routine still waiting.
    if (connectRoutine_) {
        StopCoroutine(connectRoutine_);
    }
    connectRoutine_ = StartCoroutine(CoroutineConnect(std::move(args)));
}

engine::Routine GameManager::CoroutineConnect(core::Value args) {
    playerID = -1;
    connecting = true;
    core::Log::Info(kDomain, "GameManager : CoroutineConnect");
    if (!args.IsTable()) {
        args = core::Value::Table();
    }
    // The system language is what the server records; a caller's own "lang" gives way.
    args.AsTable()->Set("lang", platform::Device::SystemLanguage());

    engine::Ref<ConnectManager> session = connectManager;
    if (!session) {
        session = gameObject()->GetComponent<ConnectManager>();
    }
    if (!session) {
        core::Log::Error(kDomain, "GameManager: no account session to log in with");
        connecting = false;
        co_return;
    }
    session->Connect(args, false);
    while (session && session->IsConnecting()) {
        co_await engine::NextFrame();
    }
    if (!session || !session->IsConnected()) {
        connecting = false;
        co_return;
    }

    playerLang = retrieveLang(session->GetResult());
    playerID = session->GetPlayerID();
    Messenger::Broadcast(ON_LANG_RECEIVED, playerLang);

    if (textManagerUI) {
        TextManager::LoadText(textManagerDB, playerLang, config ? config->url_root : "", playerID);
        while (TextManager::IsRetrieving()) {
            co_await engine::NextFrame();
        }
    }
    isConnect = true;
    Messenger::Broadcast(ON_GAMEMANAGER_CONNECTED, playerID);
    connecting = false;
}
