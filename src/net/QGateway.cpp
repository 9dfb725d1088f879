/*
 * Takes a web command from its name and argument table to the sender, and brings the reply back
 * through per-key listeners to the caller's callback. InitGateway has to run first: it sets up
 * Ostrel::Gateway and fetches the sender, and until then commands return without effect.
 * ExecuteWithCallback adds the common fields, _ExecuteWithCallback posts, and Dispatch runs when
 * the result arrives, sharing one stop flag with StopCallbackProcess. While the program loads, the
 * same path is also installed behind WebCommands.
 */
#include "net/QGateway.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "app/WebCommands.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "engine/Object.h"
#include "net/WebGatewayPlugin.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Prefs.h"
#include "serializer/Gateway.h"
#include "serializer/PluginManager.h"

namespace {

constexpr const char* kDomain = "net";

// The default of appVersionSource. It is called only for a command whose table has no "version"
// yet, so a caller that supplies one needs no GameManager.
int32_t GameManagerVersion() {
    GameManager* manager = GameManager::instance().get();
    if (!manager) {
        throw std::logic_error("QGateway: no GameManager gives the application version");
    }
    return manager->GetAppVersion();
}

void RegisterReset() {
    // The function-local static makes the registration happen once, however often Instance() runs.
    // The registered function puts the statics back to their starting values, so a static added to
    // the class needs a line here too.
    static const bool registered = [] {
        core::Statics::Register("QGateway", [] {
            QGateway::instance.reset();
            QGateway::internetAvailable = false;
            QGateway::testDeviceID.clear();
            QGateway::appVersionSource = &GameManagerVersion;
        });
        return true;
    }();
    (void)registered;
}

// The production site is the one GameManager runs on when that is its production record.
bool IsProductionSite() {
    // Without a GameManager or a config the answer is no, and _InitGateway then gives no warning.
    GameManager* manager = GameManager::instance().get();
    return manager && manager->config && manager->config == manager->configSiteProd;
}

// The parts below the gateway send through WebCommands: it is the gateway from the start.
const bool kWebCommandsInstalled = [] {
    // Runs during static initialisation, so the lambdas must not touch QGateway until they are
    // called. The second one answers yes once InitGateway has fetched a sender.
    WebCommands::Install(
        [](const std::string& action, core::Value args, WebCommands::Reply reply) {
            QGateway::ExecuteWithCallback(action, std::move(args), std::move(reply));
        },
        [] { return QGateway::instance && QGateway::instance->_www; });
    return true;
}();

}  // namespace

bool QGateway::internetAvailable = false;
std::string QGateway::testDeviceID;
std::unique_ptr<QGateway> QGateway::instance;
std::function<int32_t()> QGateway::appVersionSource = &GameManagerVersion;

// Creates the gateway on first use, whereas ExecuteWithCallback only tests the pointer. A listener
// or device id set before InitGateway is therefore kept, because InitGateway goes on with the same
// object.
QGateway& QGateway::Instance() {
    RegisterReset();
    if (!instance) {
        instance = std::make_unique<QGateway>();
    }
    return *instance;
}

void QGateway::InitGateway(const std::string& host, const std::string& folder,
                           const std::string& file, const std::string& debugAppName) {
    Instance()._InitGateway(host, folder, file, debugAppName);
    internetAvailable = true;
}

void QGateway::_InitGateway(const std::string& host, const std::string& folder,
                            const std::string& file, const std::string& debugAppName) {
    Ostrel::Gateway::AppName = debugAppName;
    Ostrel::Gateway::Init(host, folder, file, Ostrel::GatewayType::Www);
    if (IsProductionSite() && host.rfind("https://", 0) != 0) {
        // Every command carries the device token: anything but TLS exposes it.
        core::Log::Warning(kDomain,
                           "QGateway: the production web root is not https; commands and the "
                           "device token would travel in clear");
    }
    // A second InitGateway reuses the plugin made by the first. Its object is kept across scene
    // loads, because the sender must outlive the scene that set it up.
    if (!_wwwPlugin) {
        _wwwPlugin = std::make_shared<WebGatewayPlugin>();
        engine::DontDestroyOnLoad(_wwwPlugin->gameObject());
    }
    // Keeps a repeated InitGateway from adding a second plugin under the same key.
    if (!Ostrel::Gateway::PluginExists(WebGatewayPlugin::kKey)) {
        Ostrel::PluginManager::AddPlugin(_wwwPlugin);
    }
    // Comes last because the sender is looked up by the key of the plugin added above. Until this
    // assignment _www is null, and SenderAlive() has every command dropped.
    _www = Ostrel::Gateway::GetSender(WebGatewayPlugin::kKey);
}

GatewayCommand GatewayCommand::FromName(const std::string& name) {
    // For "User_getInfo_2" the first "_" is at 4 and the second at 12, so the target is "User" and
    // the method is the 12 - 4 - 1 = 7 characters from 5, "getInfo". Without a second "_" the
    // method runs to the end of the name.
    const size_t first = name.find('_');
    if (first == std::string::npos) {
        throw std::invalid_argument("QGateway: the command \"" + name + "\" is not Class_method");
    }
    const size_t second = name.find('_', first + 1);
    return GatewayCommand{name.substr(0, first),
                          name.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                             : second - first - 1)};
}

void QGateway::ExecuteWithCallback(const std::string& action, core::Value args,
                                   Ostrel::RemoteCallback callback) {
    if (!instance || !instance->SenderAlive()) {
        return;  // dropped before the first InitGateway, whatever the name
    }
    ExecuteWithCallback(GatewayCommand::FromName(action), std::move(args), std::move(callback));
}

void QGateway::ExecuteWithCallback(const GatewayCommand& command, core::Value args,
                                   Ostrel::RemoteCallback callback) {
    if (!instance) {
        return;
    }
    QGateway& self = *instance;
    if (!self.SenderAlive()) {
        return;  // before the first InitGateway: dropped, never answered
    }
    // Looked up for the first command and then cached. If no id is stored yet, "-1" is cached and
    // sent until SetDeviceID replaces it.
    if (!self.deviceID) {
        self.deviceID = GetDeviceID();
    }
    if (!self.device) {
        self.device = platform::Device::PlatformName();
    }
    if (args.IsNull()) {
        args = core::Value::Table();
    } else if (!args.IsTable()) {
        throw std::invalid_argument("QGateway: the arguments of " + command.Name() +
                                    " must be a key-value table");
    }
    core::Table& table = *args.AsTable();
    // These two overwrite whatever the caller put under the same keys, while a "version" given by
    // the caller is kept.
    table.Set("device", *self.device);
    table.Set("device_id", *self.deviceID);
    if (!table.Contains("version")) {
        table.Set("version", appVersionSource());
    }
    self._ExecuteWithCallback(command, args, std::move(callback));
}

// The shared pointer keeps the C++ object in memory, but the engine can still mark it destroyed,
// so a non-null _www is not enough. A sender that is not an engine object counts as alive as long
// as the pointer is set.
bool QGateway::SenderAlive() const {
    if (!_www) {
        return false;
    }
    auto* object = dynamic_cast<engine::Object*>(_www.get());
    return !object || !object->IsDestroyed();
}

void QGateway::_ExecuteWithCallback(const GatewayCommand& command, const core::Value& args,
                                    Ostrel::RemoteCallback callback) {
    if (!SenderAlive()) {
        return;
    }
    // The reply looks up the static instance instead of capturing this, since the gateway may have
    // been reset in the meantime. In that case no listener runs, but the caller still gets the
    // result.
    _www->Call(core::Value(command.target), command.method, args,
               Ostrel::RemoteCallback([callback](const core::Value& result) {
                   if (QGateway::instance) {
                       QGateway::instance->Dispatch(result, callback);
                   } else if (callback) {
                       callback(result);
                   }
               }));
}

void QGateway::Dispatch(const core::Value& result, const Ostrel::RemoteCallback& callback) {
    // Cleared at the start, so a stop requested outside a dispatch or during an earlier one does
    // not cut this reply short.
    stopImmediatlyAfterCallback = false;
    if (result.IsTable()) {
        // A snapshot: listeners may change the table they are handed.
        const std::vector<core::Table::Entry> entries(result.AsTable()->begin(),
                                                      result.AsTable()->end());
        for (const auto& [key, value] : entries) {
            if (!key.IsText()) {
                continue;
            }
            // Looked up anew for each entry, so a listener that an earlier one added or removed
            // during this reply is already taken into account.
            auto it = responseListeners.find(key.AsText());
            if (it == responseListeners.end()) {
                continue;
            }
            QGatewayResponseCallback listener = it->second;  // it may replace itself
            listener(value);
            // Leaves the whole method, so the caller's callback is skipped as well. With listeners
            // on "a" and "b", a stop from the listener of "a" means neither that of "b" nor the
            // callback runs.
            if (stopImmediatlyAfterCallback) {
                return;
            }
        }
    }
    if (callback) {
        callback(result);
    }
}

void QGateway::SetResponseCallbackListener(const std::string& responseKey,
                                           QGatewayResponseCallback listenerCallback) {
    if (responseKey.empty()) {
        throw std::invalid_argument(
            "QGateway : Bad responseKey when adding a ResponseCallbackListener, key=[" +
            responseKey + "]");
    }
    QGateway& self = Instance();
    // A key has one listener at most: setting another replaces the earlier one.
    if (listenerCallback) {
        self.responseListeners[responseKey] = std::move(listenerCallback);
    } else {
        self.responseListeners.erase(responseKey);
    }
}

// Works only when called from inside a listener, because Dispatch reads the flag right after each
// listener returns.
void QGateway::StopCallbackProcess() {
    Instance().stopImmediatlyAfterCallback = true;
}

std::string QGateway::GetDeviceIDKey() {
    // In a development build each gateway host has its own stored id, so moving to another server
    // does not overwrite the id used on the first.
    if (platform::Device::isDevelopmentBuild()) {
        return "device_id_" + Ostrel::Gateway::Host;
    }
    return "device_id";
}

std::string QGateway::GetDeviceID() {
    // "-1" stands for "no id yet" in both branches. The second branch serves a build with
    // USE_PLAYERPREFS off, where the id lives only in memory.
    if (USE_PLAYERPREFS) {
        const std::string key = GetDeviceIDKey();
        return platform::Prefs::HasKey(key) ? platform::Prefs::GetString(key) : "-1";
    }
    return instance && instance->deviceID ? *instance->deviceID : "-1";
}

void QGateway::SetDeviceID(const std::string& token) {
    // The cached id is replaced first, so the next command carries the new token even when saving
    // fails. Such a failure is logged and not passed on to the caller.
    Instance().deviceID = token;
    if (USE_PLAYERPREFS) {
        platform::Prefs::SetString(GetDeviceIDKey(), token);
        try {
            platform::Prefs::Save();
        } catch (const std::exception& e) {
            core::Log::Error(
                kDomain, std::string("QGateway: the device id could not be saved: ") + e.what());
        }
    }
}

void QGateway::registerTEST() {
    if (testDeviceID.empty() || !platform::Device::isDevelopmentBuild()) {
        core::Log::Warning(kDomain, "QGateway: no test device id in this build");
        return;
    }
    // Changes only the stored id. A command caches the id it reads, so this has to run before the
    // first command for the test id to be sent.
    platform::Prefs::SetString(GetDeviceIDKey(), testDeviceID);
}

std::string QGateway::GetDevice() {
    return instance && instance->device ? *instance->device : std::string();
}
