#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/Callback.h"
#include "core/JsonNode.h"
#include "core/Value.h"
#include "serializer/OstrelPlugins.h"

class WebGatewayPlugin;

// A web command's two fields as they travel: "t" the class, "m" the method.
struct GatewayCommand {
    std::string target;
    std::string method;

    // From "Class_method": the class is the text before the first "_", the method the text from
    // there to the next "_" (what follows a second "_" is not sent). Throws std::invalid_argument
    // for a name without "_".
    static GatewayCommand FromName(const std::string& name);
    // "Class_method", for messages.
    std::string Name() const { return target + "_" + method; }
};

// The listener of one reply key: gets the value found under its key in a reply.
using QGatewayResponseCallback = core::Callback<const core::Value&>;

// The single entry point of web commands: "Class_method" plus a key-value table of arguments,
// posted through the sender "QGWwwObject", the reply handed to one callback. Every command
// carries "device", "device_id" and "version". Any reply may also carry server-pushed sections:
// each string key of a reply table with a listener goes to that listener, in the table's order,
// before the caller's callback; a listener may stop the rest (StopCallbackProcess).
//
// A result that is not a table is a failure (an error text); callers treat it so. Main thread.
class QGateway {
public:
    static constexpr bool USE_PLAYERPREFS = true;
    static bool internetAvailable;
    // The test device id of the build's settings (26 upper-case hexadecimal characters); empty
    // in release builds.
    static std::string testDeviceID;

    static std::unique_ptr<QGateway> instance;
    static QGateway& Instance();

    // Sets the application name and the framework's address, makes the sender once; the sender
    // keeps the address it got the first time. Warns when the production site is not https.
    static void InitGateway(const std::string& host, const std::string& folder,
                            const std::string& file, const std::string& debugAppName);
    void _InitGateway(const std::string& host, const std::string& folder, const std::string& file,
                      const std::string& debugAppName);

    // args: a table (changed in place) or null. Dropped silently before the instance or the
    // sender exists. Throws std::invalid_argument for a name without "_" or arguments that are
    // not a table, and Ostrel::EncodeError for arguments the format cannot carry.
    static void ExecuteWithCallback(const std::string& action, core::Value args,
                                    Ostrel::RemoteCallback callback);
    // The same with the command's fields given apart (the typed commands' form).
    static void ExecuteWithCallback(const GatewayCommand& command, core::Value args,
                                    Ostrel::RemoteCallback callback);
    void _ExecuteWithCallback(const GatewayCommand& command, const core::Value& args,
                              Ostrel::RemoteCallback callback);

    // A null listener removes the key's listener. An empty key throws std::invalid_argument.
    static void SetResponseCallbackListener(const std::string& responseKey,
                                            QGatewayResponseCallback listenerCallback);
    static void StopCallbackProcess();

    static std::string GetDeviceID();
    static std::string GetDeviceIDKey();
    // Stores the login token as the device id (and saves the preferences: losing it would
    // lose the account).
    static void SetDeviceID(const std::string& token);
    static void registerTEST();
    // The platform name sent in "device"; empty before the first command.
    static std::string GetDevice();
    static void IsInternet(bool internet) { internetAvailable = internet; }

    // The application's integer version sent as "version": GameManager's by default.
    static std::function<int32_t()> appVersionSource;

    // JSON conversions (node types of core::JsonNode). Unsupported kinds throw
    // std::invalid_argument "unexpected type : <type>".
    static core::JsonNode SerializeHashtable(const core::Table& table);
    static core::JsonNode SerializeArray(const core::List& list);
    static core::JsonNode SerializeData(const core::Value& value);
    static core::Value UnserializeJsonObject(const core::JsonNode* object);
    static core::Value UnserializeJsonArray(const core::JsonNode* array);
    static core::Value UnserializeJsonData(const core::JsonNode* node);

    // Hands a result to the listeners of its keys, then to the callback (tests call it too).
    void Dispatch(const core::Value& result, const Ostrel::RemoteCallback& callback);

    std::shared_ptr<WebGatewayPlugin> _wwwPlugin;
    std::shared_ptr<Ostrel::IRemoteObject> _www;
    std::optional<std::string> device;
    std::optional<std::string> deviceID;
    std::map<std::string, QGatewayResponseCallback> responseListeners;
    bool stopImmediatlyAfterCallback = false;

private:
    bool SenderAlive() const;
};
