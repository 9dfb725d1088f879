#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/Value.h"
#include "framework/managers/MemberRegistry.h"
#include "framework/managers/MemberTable.h"
#include "framework/managers/Models.h"

namespace Ostrel {

// Runs commands on named objects: writes a value into a field or property, or calls a method.
// Commands made from outside data (MarkReceived) reach only members that their class marks
// AccessAllow(true) and that AddTarget exposed.
class CommandManager {
public:
    static CommandManager& Instance();
    static CommandManager& GetInstance() { return Instance(); }

    static void AddTarget(const std::string& targetName, core::ObjectPtr newTarget);
    static void RemoveTarget(const std::string& targetName);
    static void AddMember(const std::string& targetName, core::ObjectPtr targetObject,
                          const std::string& memberName);
    static void RemoveMember(const std::string& targetName, const std::string& memberName);
    static void RemoveMembers(const std::string& targetName);
    static bool TargetExists(const std::string& targetName);

    static void AddCommand(const std::shared_ptr<UCommand>& newCommand);
    // replace: the manager shares the given map itself. Otherwise a held id throws
    // DuplicateKeyError (the entries added before it stay).
    static void AddCommands(
        const std::shared_ptr<std::map<int32_t, std::shared_ptr<UCommand>>>& newCommands,
        bool replace);
    static bool CommandExists(int32_t commandId);
    static void RemoveCommand(int32_t commandId);

    static core::Value Execute(const std::shared_ptr<UCommand>& command);
    static core::Value Execute(int32_t commandId);
    static std::vector<core::Value> Execute(
        const std::vector<std::shared_ptr<UCommand>>& inCommand);
    static std::vector<core::Value> Execute(const std::vector<int32_t>& inCommandIds);
    static void Parse() {}

    // Marks a command as made from received or parsed data.
    static void MarkReceived(const std::shared_ptr<UCommand>& command);
    static bool IsReceived(const UCommand& command);

    static void Reset();

private:
    // The manager's own registry, apart from BaseManager's, with the keys a mark exposed.
    static MemberRegistry Registry();
    static inline std::map<std::string, core::ObjectPtr> Targets;
    static inline std::map<std::string, MemberPtr> Members;
    static inline std::set<std::string> MarkedKeys;
    static inline std::mutex MembersLock;
    static inline std::shared_ptr<std::map<int32_t, std::shared_ptr<UCommand>>> _commands =
        std::make_shared<std::map<int32_t, std::shared_ptr<UCommand>>>();
    static inline std::mutex commandsLock_;
    static inline std::map<const UCommand*, std::weak_ptr<UCommand>> received_;
};

}  // namespace Ostrel
