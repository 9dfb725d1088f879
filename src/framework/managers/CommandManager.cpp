#include "framework/managers/CommandManager.h"

#include "core/Statics.h"
#include "framework/managers/SharedMaps.h"
#include "serializer/ULog.h"

namespace Ostrel {

namespace {

void Warn(const std::string& text) {
    ULog::Log(text, ULogType::Warning);
}

}  // namespace

// --- CommandManager ---

CommandManager& CommandManager::Instance() {
    static CommandManager instance;
    static const bool registered = [] {
        core::Statics::Register("Ostrel::CommandManager", &CommandManager::Reset);
        return true;
    }();
    (void)registered;
    return instance;
}

MemberRegistry CommandManager::Registry() {
    return MemberRegistry(Targets, Members, MembersLock, &MarkedKeys);
}

void CommandManager::Reset() {
    Registry().Clear();
    _commands = std::make_shared<std::map<int32_t, std::shared_ptr<UCommand>>>();
    received_.clear();
}

void CommandManager::AddTarget(const std::string& targetName, core::ObjectPtr newTarget) {
    Instance();
    Registry().AddTarget(targetName, std::move(newTarget));
}
void CommandManager::RemoveTarget(const std::string& targetName) {
    Registry().RemoveTarget(targetName);
}
void CommandManager::AddMember(const std::string& targetName, core::ObjectPtr targetObject,
                               const std::string& memberName) {
    Instance();
    Registry().AddMember(targetName, std::move(targetObject), memberName);
}
void CommandManager::RemoveMember(const std::string& targetName, const std::string& memberName) {
    Registry().RemoveMember(targetName, memberName);
}
void CommandManager::RemoveMembers(const std::string& targetName) {
    Registry().RemoveMembers(targetName);
}
bool CommandManager::TargetExists(const std::string& targetName) {
    return Targets.count(targetName) != 0;
}

void CommandManager::AddCommand(const std::shared_ptr<UCommand>& newCommand) {
    Instance();
    if (newCommand) {
        (*_commands)[newCommand->id] = newCommand;
    }
}

void CommandManager::AddCommands(
    const std::shared_ptr<std::map<int32_t, std::shared_ptr<UCommand>>>& newCommands,
    bool replace) {
    Instance();
    AddEntries(_commands, newCommands, replace);
}

bool CommandManager::CommandExists(int32_t commandId) {
    return _commands->count(commandId) != 0;
}

void CommandManager::RemoveCommand(int32_t commandId) {
    std::lock_guard lock(commandsLock_);
    _commands->erase(commandId);
}

void CommandManager::MarkReceived(const std::shared_ptr<UCommand>& command) {
    Instance();
    if (command) {
        received_[command.get()] = command;
    }
}

bool CommandManager::IsReceived(const UCommand& command) {
    const auto found = received_.find(&command);
    // A command made at the address of a dead one stays received: the safe side.
    return found != received_.end();
}

core::Value CommandManager::Execute(const std::shared_ptr<UCommand>& command) {
    if (!command) {
        return {};
    }
    const auto target = Targets.find(command->target);
    if (target == Targets.end()) {
        Warn("CommandManager:Execute:Target Not Find " + command->target);
        return {};
    }
    try {
        const std::string key = command->target + "." + command->member;
        const auto found = Members.find(key);
        const bool received = IsReceived(*command);
        if (found == Members.end() || (received && !MarkedKeys.count(key))) {
            for (const auto& [registered, member] : Members) {
                Warn("CommandManager:Execute:Member " + registered + ":" + member->Name);
            }
            Warn("CommandManager:Execute:Member Not Find " + command->member);
            return {};
        }
        if (!target->second) {
            throw MemberAccessError("the target is null");
        }
        core::Reflectable& object = *target->second;
        const MemberInfo& member = *found->second;
        if (member.Kind == MemberKind::Method) {
            try {
                return member.Invoke(object, command->parameters);
            } catch (const std::exception& e) {
                ULog::Log(std::string("CommandManager:Execute:Method \n") + e.what(),
                          ULogType::Error);
                return {};
            }
        }
        member.SetValue(object, command->value);
    } catch (const std::exception& e) {
        ULog::Log(std::string("CommandManager:Execute:Error \n") + e.what(), ULogType::Error);
    }
    return {};
}

core::Value CommandManager::Execute(int32_t commandId) {
    const auto found = _commands->find(commandId);
    if (found == _commands->end()) {
        Warn("CommandManager:Execute:Command id " + std::to_string(commandId) + " Not Find ");
        return {};
    }
    // Held by a copy: the command may remove itself.
    const std::shared_ptr<UCommand> command = found->second;
    return Execute(command);
}

std::vector<core::Value> CommandManager::Execute(
    const std::vector<std::shared_ptr<UCommand>>& inCommand) {
    std::vector<core::Value> results;
    results.reserve(inCommand.size());
    for (const auto& command : inCommand) {
        results.push_back(Execute(command));
    }
    return results;
}

std::vector<core::Value> CommandManager::Execute(const std::vector<int32_t>& inCommandIds) {
    std::vector<core::Value> results;
    results.reserve(inCommandIds.size());
    for (const int32_t id : inCommandIds) {
        results.push_back(Execute(id));
    }
    return results;
}

}  // namespace Ostrel
