#include "framework/managers/CommandManager.h"

#include "core/Reflect.h"
#include "core/Statics.h"
#include "core/TypeName.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/ULog.h"

namespace Ostrel {

namespace {

bool Exposed(const MemberInfo& m) {
    const std::optional<AccessAllow> mark = m.Mark();
    return mark && mark->Allow && (m.Kind == MemberKind::Field || m.Kind == MemberKind::Property) &&
           m.CanRead() && m.CanWrite();
}

std::string TextForm(const core::Reflectable& object) {
    const core::ReflectClass* cls = core::Reflect::FindByObject(object);
    return cls ? cls->Name() : core::DemangledName(typeid(object));
}

void Warn(const std::string& text) {
    ULog::Log(text, ULogType::Warning);
}

}  // namespace

// --- MemberRegistry ---

void MemberRegistry::AddKey(const std::string& key, Entry entry) {
    if (!Members.emplace(key, std::move(entry)).second) {
        throw DuplicateKeyError("A duplicate key : " + key + ".");
    }
}

void MemberRegistry::AddTarget(const std::string& targetName, core::ObjectPtr newTarget) {
    auto it = Targets.find(targetName);
    if (it != Targets.end()) {
        RemoveMembers(targetName);
        it->second = newTarget;
    } else {
        Targets.emplace(targetName, newTarget);
    }
    FillMembers(targetName, newTarget);
}

void MemberRegistry::FillMembers(const std::string& targetName, const core::ObjectPtr& target) {
    if (!target) {
        return;
    }
    for (const MemberPtr& m : MemberTable::Of(*target)) {
        if (Exposed(*m)) {
            AddKey(targetName + "." + m->Name, Entry{m, true});
        }
    }
}

void MemberRegistry::AddMember(const std::string& targetName, core::ObjectPtr targetObject,
                               const std::string& memberName) {
    Targets[targetName] = targetObject;
    MemberPtr member = targetObject ? MemberTable::Find(*targetObject, memberName) : nullptr;
    if (!member) {
        ULog::Log("Member " + memberName + " not find in " + targetName + " (" +
                  (targetObject ? TextForm(*targetObject) : std::string("null")) + ")");
        return;
    }
    AddKey(targetName + "." + memberName, Entry{std::move(member), false});
}

void MemberRegistry::RemoveTarget(const std::string& targetName) {
    auto it = Targets.find(targetName);
    if (it == Targets.end()) {
        return;
    }
    RemoveMembers(targetName);
    Targets.erase(it);
}

void MemberRegistry::RemoveMember(const std::string& targetName, const std::string& memberName) {
    const std::string key = targetName + "." + memberName;
    if (Members.count(key) != 0) {
        std::lock_guard lock(lock_);
        Members.erase(key);
    }
}

void MemberRegistry::RemoveMembers(const std::string& targetName) {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : Members) {
        if (key == targetName + "." + entry.member->Name) {
            keys.push_back(key);
        }
    }
    std::lock_guard lock(lock_);
    for (const std::string& key : keys) {
        Members.erase(key);
    }
}

void MemberRegistry::Clear() {
    std::lock_guard lock(lock_);
    Members.clear();
    Targets.clear();
}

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

void CommandManager::Reset() {
    registry_.Clear();
    _commands = std::make_shared<std::map<int32_t, std::shared_ptr<UCommand>>>();
    received_.clear();
}

void CommandManager::AddTarget(const std::string& targetName, core::ObjectPtr newTarget) {
    Instance();
    registry_.AddTarget(targetName, std::move(newTarget));
}
void CommandManager::RemoveTarget(const std::string& targetName) {
    registry_.RemoveTarget(targetName);
}
void CommandManager::AddMember(const std::string& targetName, core::ObjectPtr targetObject,
                               const std::string& memberName) {
    Instance();
    registry_.AddMember(targetName, std::move(targetObject), memberName);
}
void CommandManager::RemoveMember(const std::string& targetName, const std::string& memberName) {
    registry_.RemoveMember(targetName, memberName);
}
void CommandManager::RemoveMembers(const std::string& targetName) {
    registry_.RemoveMembers(targetName);
}
bool CommandManager::TargetExists(const std::string& targetName) {
    return registry_.Targets.count(targetName) != 0;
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
    if (!newCommands) {
        return;
    }
    if (replace) {
        _commands = newCommands;
        return;
    }
    for (const auto& [id, command] : *newCommands) {
        if (!_commands->emplace(id, command).second) {
            throw DuplicateKeyError("A duplicate key : " + std::to_string(id) + ".");
        }
    }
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
    const auto target = registry_.Targets.find(command->target);
    if (target == registry_.Targets.end()) {
        Warn("CommandManager:Execute:Target Not Find " + command->target);
        return {};
    }
    try {
        const std::string key = command->target + "." + command->member;
        const auto found = registry_.Members.find(key);
        const bool received = IsReceived(*command);
        if (found == registry_.Members.end() || (received && !found->second.allowedByMark)) {
            for (const auto& [registered, entry] : registry_.Members) {
                Warn("CommandManager:Execute:Member " + registered + ":" + entry.member->Name);
            }
            Warn("CommandManager:Execute:Member Not Find " + command->member);
            return {};
        }
        if (!target->second) {
            throw MemberAccessError("the target is null");
        }
        core::Reflectable& object = *target->second;
        const MemberInfo& member = *found->second.member;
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
