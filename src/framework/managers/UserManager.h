/*
 * Holds the entry points and the shared state of the account requests, all static, so the whole
 * program sees one user. Commands return nothing; their outcome arrives through the event of the
 * same command. Listeners have to be added before a command is called, because a refused password
 * is answered before the call returns.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/Event.h"
#include "core/Value.h"
#include "serializer/Gateway.h"

namespace Ostrel {

// The framework's account client: register, log in (with a captcha) and log out through the
// server class "UserManager". Passwords go only to a sender that may carry them (https, or
// the local server on loopback); they are never stored or logged.
class UserManager {
public:
    // These names are read anew for each request and reply, so a changed key applies to both
    // directions from then on.
    static inline std::string ServerClass = "UserManager";
    static inline std::string RegisterMethod = "Register";
    static inline std::string LoginMethod = "Login";
    static inline std::string LogoutMethod = "Logout";
    static inline std::string KeyName = "username";
    static inline std::string KeyLogin = "login";
    static inline std::string KeyPassword = "pass";
    static inline std::string KeyCaptcha = "captcha";
    static inline std::string KeyData = "data";
    static inline std::string KeyId = "id";
    // Used by the overloads that take no gateway.
    static inline GatewayType gatewayType = GatewayType::Www;

    // Reaches OnRegister or OnLogin as the data, with id 0, when the sender may not carry a
    // password.
    static constexpr const char* kInsecureTransport =
        "UserManager: passwords are sent only over https";

    // True from sending until the reply handler runs. The commands do not consult it, so a caller
    // that wants one request at a time must check it.
    static inline bool SendedRequest = false;

    // val: the user id (0 when the reply is not a table); data: see each command.
    using UserEvent = core::Event<int32_t, const core::Value&>;
    // The data here is the entire reply. OnLogin and OnLogout pass the reply's data entry instead,
    // or the entire reply when it is not a table.
    static inline UserEvent OnRegister;
    static inline UserEvent OnLogin;
    static inline UserEvent OnLogout;

    static UserManager& Instance();
    static UserManager& GetInstance() { return Instance(); }

    // Null until a login reply brings a picture, then the latest one until Reset.
    static const core::Value& captchaTexture() { return _captcha; }
    // The id from the last login reply that was a table, 0 before that.
    static int32_t UserId() { return userId_; }

    static void Register(const std::string& userName, const std::string& userLogin,
                         const std::string& userPassword,
                         const std::optional<std::map<std::string, std::string>>& info,
                         GatewayType gateway);
    static void Register(const std::string& userName, const std::string& userLogin,
                         const std::string& userPassword,
                         const std::optional<std::map<std::string, std::string>>& info);
    // Sends null as the info.
    static void Register(const std::string& userName, const std::string& userLogin,
                         const std::string& userPassword);

    static void Login(const std::string& login, const std::string& password,
                      const std::string& captcha, const core::Value& data, GatewayType gateway);
    static void Login(const std::string& login, const std::string& password,
                      const std::string& captcha, const core::Value& data);
    static void Login(const std::string& login, const std::string& password,
                      const std::string& captcha);

    static void Logout(int32_t userId, const core::Value& data, GatewayType gateway);
    static void Logout(int32_t userId, const core::Value& data);
    static void Logout(int32_t userId);

    // Removes the listeners as well, so they must be added again afterwards.
    static void Reset();

private:
    // onReply receives either the server's answer or, on a refusal, the text of
    // kInsecureTransport.
    static void Send(const std::string& method, const core::Value& table, GatewayType kind,
                     bool carriesPassword, void (*onReply)(const core::Value&));
    static void OnRegisterReply(const core::Value& reply);
    static void OnLoginReply(const core::Value& reply);
    static void OnLogoutReply(const core::Value& reply);

    static inline int32_t userId_ = 0;
    static inline core::Value _captcha;
    // Empty until the first request, then shared by all commands.
    static inline std::shared_ptr<IRemoteObject> _www;
};

}  // namespace Ostrel
