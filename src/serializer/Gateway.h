#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/Value.h"
#include "serializer/OstrelPlugins.h"

namespace Ostrel {

enum class GatewayType : int32_t { Www = 0, Socket = 1, File = 2 };

// "Www", "Socket", "File": the sender key of each kind (other values: their number).
std::string GatewayTypeName(GatewayType type);

struct GatewayData {
    GatewayType TypeGateway = GatewayType::Www;
    std::string Host;
    std::string Path;
    std::string File;
    int32_t Port = 0;
    core::Value Data;  // its text form, when not empty, becomes the session key
};

// The process-wide settings of the web gateway and the registry of senders by key. Main thread
// only; every field goes back to its initial value on core::Statics::ResetAll.
class Gateway {
public:
    static std::string AppParameter;  // "u_app_param": form field of the application name
    static std::string AppName;
    static std::string KeyName;  // "PHPSESSID": the session cookie
    static std::string Key;      // its value from the last reply that set it
    static constexpr const char* ClassKey = "t";
    static constexpr const char* MethodKey = "m";
    static std::string Host;
    static std::string Path;
    static std::string File;
    static int32_t port;
    static std::map<std::string, std::shared_ptr<IRemoteObject>> Gateways;

    static void Init(const GatewayData& data);
    static void Init(GatewayType gatewayType);
    // The base path of the framework's resource service; the default sender becomes File.
    static void Init(const std::string& path);
    // Re-targets every registered sender; the default sender becomes Www.
    static void Init(const std::string& host, const std::string& path, const std::string& gateFile);
    // Registered senders are not touched.
    static void Init(const std::string& host, const std::string& path, const std::string& gateFile,
                     GatewayType type);

    // Throw GatewayException "The key : {0} not find." for a key nothing registered.
    static std::shared_ptr<IRemoteObject> GetSender(const std::string& key);
    static std::shared_ptr<IRemoteObject> GetSender(GatewayType gatewayType);
    static std::shared_ptr<IRemoteObject> GetSender();

    static bool PluginHandler(const PluginPtr& plugin);
    static bool PluginRemove(const PluginPtr& plugin);
    static bool PluginExists(const std::string& key);

    static bool Debug();
    static void Debug(bool on);
    static GatewayType DefaultGateway();

private:
    static GatewayType _defaultGateway;
    static void Retarget();
};

}  // namespace Ostrel
