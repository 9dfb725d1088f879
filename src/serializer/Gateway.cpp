/*
 * Holds the gateway settings and hands out senders by key. Plug-ins add their senders to the
 * registry, and each gets the current host, path and file at that moment. Later changes reach
 * registered senders only through the Init forms that call Retarget. A lookup without arguments
 * goes from the default type to its name and then to the registry.
 */
#include "serializer/Gateway.h"

#include "core/Format.h"
#include "core/Statics.h"
#include "core/TextForm.h"
#include "serializer/FrameworkManagers.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/Serializer.h"

namespace Ostrel {

std::string Gateway::AppParameter = "u_app_param";
std::string Gateway::AppName;
std::string Gateway::KeyName = "PHPSESSID";
std::string Gateway::Key;
std::string Gateway::Host;
std::string Gateway::Path;
std::string Gateway::File;
int32_t Gateway::port = 0;
std::map<std::string, std::shared_ptr<IRemoteObject>> Gateway::Gateways;
GatewayType Gateway::_defaultGateway = GatewayType::Www;

namespace {
const bool kRegistered = [] {
    core::Statics::Register("Ostrel::Gateway", [] {
        Gateway::AppParameter = "u_app_param";
        Gateway::AppName.clear();
        Gateway::KeyName = "PHPSESSID";
        Gateway::Key.clear();
        Gateway::Host.clear();
        Gateway::Path.clear();
        Gateway::File.clear();
        Gateway::port = 0;
        Gateway::Gateways.clear();
        // The default type is private, so the reset goes through this overload, which changes
        // nothing else.
        Gateway::Init(GatewayType::Www);
    });
    return true;
}();
}  // namespace

std::string GatewayTypeName(GatewayType type) {
    switch (type) {
        case GatewayType::Www:
            return "Www";
        case GatewayType::Socket:
            return "Socket";
        case GatewayType::File:
            return "File";
    }
    // A number outside the enum still gives a usable key, such as "7" for 7.
    return std::to_string(static_cast<int32_t>(type));
}

// Pushes the current settings into every sender, so the static fields must be assigned before the
// call. Host and path are joined as they stand, with no separator added.
void Gateway::Retarget() {
    for (auto& [key, sender] : Gateways) {
        sender->Host(Host + Path);
        sender->File(File);
    }
}

void Gateway::Init(const GatewayData& data) {
    (void)kRegistered;
    // Null data or an empty text form keeps the session key already held.
    if (!data.Data.IsNull()) {
        std::string key = core::ToText(data.Data);
        if (!key.empty()) {
            Key = std::move(key);
        }
    }
    Host = data.Host;
    Path = data.Path;
    File = data.File;
    // Only the socket type takes the port; the others leave the earlier value. Socket and File
    // also skip the retargeting, so registered senders keep their old address although the static
    // fields have changed.
    if (data.TypeGateway == GatewayType::Socket) {
        port = data.Port;
    } else if (data.TypeGateway != GatewayType::File) {
        Retarget();
    }
    _defaultGateway = data.TypeGateway;
}

void Gateway::Init(GatewayType gatewayType) {
    _defaultGateway = gatewayType;
}

void Gateway::Init(const std::string& path) {
    ResourcePaths::BasePath = path;
    _defaultGateway = GatewayType::File;
}

void Gateway::Init(const std::string& host, const std::string& path, const std::string& gateFile) {
    Host = host;
    Path = path;
    File = gateFile;
    Retarget();
    _defaultGateway = GatewayType::Www;
}

// Unlike the three-text overload, this stores the settings without passing them on; senders
// registered afterwards pick them up.
void Gateway::Init(const std::string& host, const std::string& path, const std::string& gateFile,
                   GatewayType type) {
    Host = host;
    Path = path;
    File = gateFile;
    _defaultGateway = type;
}

std::shared_ptr<IRemoteObject> Gateway::GetSender(const std::string& key) {
    auto it = Gateways.find(key);
    if (it == Gateways.end()) {
        throw GatewayException(core::Format("The key : {0} not find.", key));
    }
    return it->second;
}

// A sender is found by type only if its plug-in registered under exactly that name: Socket looks
// up "Socket".
std::shared_ptr<IRemoteObject> Gateway::GetSender(GatewayType gatewayType) {
    return GetSender(GatewayTypeName(gatewayType));
}

std::shared_ptr<IRemoteObject> Gateway::GetSender() {
    return GetSender(_defaultGateway);
}

// A null plug-in is accepted and changes nothing. One of the wrong kind, one without a sender and
// one with a taken key all throw, leaving the registry unchanged.
bool Gateway::PluginHandler(const PluginPtr& plugin) {
    if (!plugin) {
        return true;
    }
    auto* gatewayPlugin = dynamic_cast<IGatewayPlugin*>(plugin.get());
    if (!gatewayPlugin) {
        throw InvalidCastError("Unable to cast the plug-in " + plugin->ToString() +
                               " to IGatewayPlugin.");
    }
    const std::string key = gatewayPlugin->Key();
    std::shared_ptr<IRemoteObject> sender = gatewayPlugin->Gateway();
    if (!sender) {
        throw GatewayException("Gateway is null in plugin.");
    }
    sender->Host(Host + Path);
    sender->File(File);
    // try_emplace does not replace an existing entry, so the first sender under a key stays.
    if (!Gateways.try_emplace(key, std::move(sender)).second) {
        throw GatewayException(core::Format("A duplicate key : {0}.", key));
    }
    return true;
}

// Removal goes by the plug-in's key. A null plug-in, another kind of plug-in or an unknown key
// removes nothing, and the answer is still true.
bool Gateway::PluginRemove(const PluginPtr& plugin) {
    if (auto* gatewayPlugin = dynamic_cast<IGatewayPlugin*>(plugin.get())) {
        Gateways.erase(gatewayPlugin->Key());
    }
    return true;
}

bool Gateway::PluginExists(const std::string& key) {
    return Gateways.contains(key);
}

// The debug switch is kept by Serializer; these two only forward to it.
bool Gateway::Debug() {
    return Serializer::debug();
}
void Gateway::Debug(bool on) {
    Serializer::debug(on);
}
GatewayType Gateway::DefaultGateway() {
    return _defaultGateway;
}

}  // namespace Ostrel
