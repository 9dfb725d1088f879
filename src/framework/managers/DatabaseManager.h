#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "serializer/OstrelPlugins.h"

namespace Ostrel {

// Calls a named stored procedure of the framework server ("DatabaseManager" "Call"). Only the
// procedures of a compiled list may be named, and values travel apart from the name in
// "bindparam"; the server maps each name to a fixed statement with bound values.
class DatabaseManager {
public:
    static inline std::string keySql = "sql";
    static inline std::string keyBind = "bindparam";
    static inline std::string keyResultClass = "resultclass";

    // The procedures the server offers.
    static constexpr std::array<std::string_view, 3> kAllowedProcedures = {
        "scores.add", "scores.best", "scores.top"};
    static constexpr const char* kRefused = "DatabaseManager: procedure not allowed: ";

    static DatabaseManager& Instance();
    static DatabaseManager& GetInstance() { return Instance(); }

    // A name of the form [A-Za-z_][A-Za-z0-9_.]* that is on the compiled list.
    static bool IsAllowedProcedure(std::string_view procedureName);

    // A name that is not allowed sends nothing: the callback gets the refusal text at once.
    static void Call(const std::string& procedureName, const std::string& bindType,
                     const std::vector<core::Value>& bindparam, const std::string& resultClass,
                     RemoteCallback callback);
    template <class... Values>
    static void Call(const std::string& procedureName, const std::string& bindType,
                     const std::string& resultClass, RemoteCallback callback,
                     Values&&... bindparam) {
        Call(procedureName, bindType, std::vector<core::Value>{core::Value(bindparam)...},
             resultClass, std::move(callback));
    }
};

}  // namespace Ostrel
