#include "framework/managers/DatabaseManager.h"

#include <algorithm>

#include "core/Log.h"
#include "serializer/Gateway.h"

namespace Ostrel {

namespace {

bool WellFormed(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    const auto letter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    if (!letter(name.front())) {
        return false;
    }
    return std::all_of(name.begin(), name.end(),
                       [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '.'; });
}

}  // namespace

DatabaseManager& DatabaseManager::Instance() {
    static DatabaseManager instance;
    return instance;
}

bool DatabaseManager::IsAllowedProcedure(std::string_view procedureName) {
    return WellFormed(procedureName) &&
           std::find(kAllowedProcedures.begin(), kAllowedProcedures.end(), procedureName) !=
               kAllowedProcedures.end();
}

void DatabaseManager::Call(const std::string& procedureName, const std::string& bindType,
                           const std::vector<core::Value>& bindparam,
                           const std::string& resultClass, RemoteCallback callback) {
    if (!IsAllowedProcedure(procedureName)) {
        core::Log::Error("framework", kRefused + procedureName);
        if (callback) {
            callback(core::Value(kRefused + procedureName));
        }
        return;
    }
    core::Value binds = core::Value::List();
    binds.AsList()->Add(bindType);
    for (const core::Value& value : bindparam) {
        binds.AsList()->Add(value);
    }
    core::Value table = core::Value::Table();
    table.AsTable()->Set(keySql, procedureName);
    table.AsTable()->Set(keyBind, binds);
    table.AsTable()->Set(keyResultClass, resultClass);
    // Taken at every call: the default kind may change between calls.
    Gateway::GetSender()->Call(core::Value("DatabaseManager"), "Call", table, std::move(callback));
}

}  // namespace Ostrel
