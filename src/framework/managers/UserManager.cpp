/*
 * Builds the tables for registering, logging in and logging out, sends them along one path and
 * turns the replies into events. The shorter overloads fill in defaults and end in the fullest
 * one, which calls Send. Send marks a request as pending, and the reply handler of that command
 * clears the mark before it notifies listeners. One sender is kept for all three commands, and of
 * the replies only a login's changes the stored user id and captcha.
 */
#include "framework/managers/UserManager.h"

#include "core/Log.h"
#include "core/Statics.h"
#include "framework/managers/Picture.h"
#include "framework/managers/RemoteSender.h"

namespace Ostrel {

namespace {

// Keeps "no info" apart from "empty info": an unset optional becomes null, an empty map an empty
// table.
core::Value InfoValue(const std::optional<std::map<std::string, std::string>>& info) {
    if (!info) {
        return nullptr;
    }
    core::Value table = core::Value::Table();
    for (const auto& [key, text] : *info) {
        table.AsTable()->Set(key, text);
    }
    return table;
}

// The integer under "id"; 0 when the reply has none.
int32_t IdOf(const core::Table& reply) {
    const core::Value* id = reply.Find(std::string_view(UserManager::KeyId));
    return id && id->IsInteger() ? id->AsInt32() : 0;
}

}  // namespace

UserManager& UserManager::Instance() {
    static UserManager instance;
    static const bool registered = [] {
        core::Statics::Register("Ostrel::UserManager", &UserManager::Reset);
        return true;
    }();
    (void)registered;
    return instance;
}

// Also drops the sender, so the next request takes one from the gateway again. The configured
// names, keys and gatewayType are kept.
void UserManager::Reset() {
    SendedRequest = false;
    userId_ = 0;
    _captcha = nullptr;
    _www.reset();
    OnRegister.RemoveAllListeners();
    OnLogin.RemoveAllListeners();
    OnLogout.RemoveAllListeners();
}

// The single way out for every command. The kind counts only while no sender is kept; later
// requests reuse the first sender until Reset.
void UserManager::Send(const std::string& method, const core::Value& table, GatewayType kind,
                       bool carriesPassword, void (*onReply)(const core::Value&)) {
    Instance();
    // Set before the sender is called, since onReply clears it and may run before Call returns.
    SendedRequest = true;
    IRemoteObject& sender = *TakeSender(_www, kind);
    if (carriesPassword && !CarriesSecrets(sender)) {
        // Refused before anything leaves: the caller hears of it as of any failed reply.
        core::Log::Error("framework", std::string(kInsecureTransport) + " (" + method + ")");
        // This text is not a table, so the handler clears the pending flag and raises its event
        // with id 0 and the text as data. The log entry names the method but nothing from the
        // table, which holds the password.
        onReply(core::Value(kInsecureTransport));
        return;
    }
    sender.Call(ServerClass, method, table, RemoteCallback(onReply));
}

void UserManager::Register(const std::string& userName, const std::string& userLogin,
                           const std::string& userPassword,
                           const std::optional<std::map<std::string, std::string>>& info,
                           GatewayType gateway) {
    core::Value table = core::Value::Table();
    table.AsTable()->Set(KeyName, userName);
    table.AsTable()->Set(KeyLogin, userLogin);
    table.AsTable()->Set(KeyPassword, userPassword);
    table.AsTable()->Set(KeyData, InfoValue(info));
    // The true marks a table with a password, which makes Send check the sender before anything
    // goes out.
    Send(RegisterMethod, table, gateway, true, &OnRegisterReply);
}

void UserManager::Register(const std::string& userName, const std::string& userLogin,
                           const std::string& userPassword,
                           const std::optional<std::map<std::string, std::string>>& info) {
    Register(userName, userLogin, userPassword, info, gatewayType);
}

void UserManager::Register(const std::string& userName, const std::string& userLogin,
                           const std::string& userPassword) {
    Register(userName, userLogin, userPassword, std::nullopt, gatewayType);
}

void UserManager::Login(const std::string& login, const std::string& password,
                        const std::string& captcha, const core::Value& data, GatewayType gateway) {
    core::Value table = core::Value::Table();
    table.AsTable()->Set(KeyLogin, login);
    table.AsTable()->Set(KeyPassword, password);
    table.AsTable()->Set(KeyCaptcha, captcha);
    table.AsTable()->Set(KeyData, data);
    Send(LoginMethod, table, gateway, true, &OnLoginReply);
}

void UserManager::Login(const std::string& login, const std::string& password,
                        const std::string& captcha, const core::Value& data) {
    Login(login, password, captcha, data, gatewayType);
}

void UserManager::Login(const std::string& login, const std::string& password,
                        const std::string& captcha) {
    Login(login, password, captcha, nullptr, gatewayType);
}

// Carries no password, so Send skips the transport check. The id is the caller's and is not
// compared with the stored one.
void UserManager::Logout(int32_t userId, const core::Value& data, GatewayType gateway) {
    core::Value table = core::Value::Table();
    table.AsTable()->Set(KeyId, userId);
    table.AsTable()->Set(KeyData, data);
    Send(LogoutMethod, table, gateway, false, &OnLogoutReply);
}

void UserManager::Logout(int32_t userId, const core::Value& data) {
    Logout(userId, data, gatewayType);
}

void UserManager::Logout(int32_t userId) {
    Logout(userId, nullptr, gatewayType);
}

void UserManager::OnRegisterReply(const core::Value& reply) {
    SendedRequest = false;
    if (reply.IsTable()) {
        // Listeners get the whole reply, not just its data entry. The stored user id is untouched,
        // so registering does not log the user in.
        OnRegister.Invoke(IdOf(*reply.AsTable()), reply);
    } else {
        OnRegister.Invoke(0, reply);
    }
}

void UserManager::OnLoginReply(const core::Value& reply) {
    SendedRequest = false;
    // A failed login keeps the stored id and captcha and hands the raw reply to the listeners.
    if (!reply.IsTable()) {
        OnLogin.Invoke(0, reply);
        return;
    }
    const core::Table& table = *reply.AsTable();
    // Stored before the event, so a listener calling UserId() sees the new id. A table without an
    // integer id, such as one that only brings a captcha, sets it to 0.
    userId_ = IdOf(table);
    // Replaced only by a real picture; any other value, or none, leaves the earlier captcha in
    // place.
    if (const core::Value* captcha = table.Find(std::string_view(KeyCaptcha));
        captcha && IsPicture(*captcha)) {
        _captcha = *captcha;
    }
    const core::Value* data = table.Find(std::string_view(KeyData));
    OnLogin.Invoke(userId_, data ? *data : core::Value());
}

void UserManager::OnLogoutReply(const core::Value& reply) {
    SendedRequest = false;
    if (!reply.IsTable()) {
        OnLogout.Invoke(0, reply);
        return;
    }
    const core::Table& table = *reply.AsTable();
    const core::Value* data = table.Find(std::string_view(KeyData));
    // Passes on the id found in the reply, or 0, with the data entry alone, or null when there is
    // none.
    OnLogout.Invoke(IdOf(table), data ? *data : core::Value());
}

}  // namespace Ostrel
