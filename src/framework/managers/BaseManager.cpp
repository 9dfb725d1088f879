#include "framework/managers/BaseManager.h"

#include <vector>

#include "core/Reflect.h"
#include "core/Statics.h"
#include "core/TypeName.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/ULog.h"

namespace Ostrel {

namespace {

// Only the members FillMembers may expose: a readable and writable field or property whose own
// first mark allows it.
bool Exposed(const MemberInfo& m) {
    std::optional<AccessAllow> mark = m.Mark();
    if (!mark || !mark->Allow) {
        return false;
    }
    if (m.Kind != MemberKind::Field && m.Kind != MemberKind::Property) {
        return false;
    }
    return m.CanRead() && m.CanWrite();
}

std::string TextForm(const core::Reflectable& object) {
    const core::ReflectClass* cls = core::Reflect::FindByObject(object);
    return cls ? cls->Name() : core::DemangledName(typeid(object));
}

}  // namespace

void BaseManager::Touch() {
    static const bool registered = [] {
        core::Statics::Register("Ostrel::BaseManager", [] { BaseManager::Reset(); });
        return true;
    }();
    (void)registered;
}

void BaseManager::Reset() {
    std::lock_guard<std::mutex> lock(MembersLock);
    Members.clear();
    Targets.clear();
}

void BaseManager::AddKey(const std::string& key, MemberPtr member) {
    if (!Members.emplace(key, std::move(member)).second) {
        throw DuplicateKeyError("A duplicate key : " + key + ".");
    }
}

void BaseManager::AddTarget(const std::string& targetName, core::ObjectPtr newTarget) {
    Touch();
    auto it = Targets.find(targetName);
    if (it != Targets.end()) {
        RemoveMembers(targetName);
        it->second = newTarget;
    } else {
        Targets.emplace(targetName, newTarget);
    }
    FillMembers(targetName, newTarget);
}

void BaseManager::FillMembers(const std::string& targetName, const core::ObjectPtr& target) {
    Touch();
    if (!target) {
        return;
    }
    for (const MemberPtr& m : MemberTable::Of(*target)) {
        if (Exposed(*m)) {
            AddKey(targetName + "." + m->Name, m);
        }
    }
}

void BaseManager::AddMember(const std::string& targetName, core::ObjectPtr targetObject,
                            const std::string& memberName) {
    Touch();
    Targets[targetName] = targetObject;
    MemberPtr member = targetObject ? MemberTable::Find(*targetObject, memberName) : nullptr;
    if (!member) {
        if (ULog::UseDebug) {
            ULog::Log("Member " + memberName + " not find in " + targetName + " (" +
                      (targetObject ? TextForm(*targetObject) : std::string("null")) + ")");
        }
        return;
    }
    AddKey(targetName + "." + memberName, std::move(member));
}

void BaseManager::RemoveTarget(const std::string& targetName) {
    auto it = Targets.find(targetName);
    if (it == Targets.end()) {
        return;
    }
    RemoveMembers(targetName);
    Targets.erase(it);
}

void BaseManager::RemoveMember(const std::string& targetName, const std::string& memberName) {
    const std::string key = targetName + "." + memberName;
    if (Members.count(key) != 0) {
        std::lock_guard<std::mutex> lock(MembersLock);
        Members.erase(key);
    }
}

void BaseManager::RemoveMembers(const std::string& targetName) {
    std::vector<std::string> keys;
    for (const auto& [key, member] : Members) {
        if (key == targetName + "." + member->Name) {
            keys.push_back(key);
        }
    }
    std::lock_guard<std::mutex> lock(MembersLock);
    for (const std::string& key : keys) {
        Members.erase(key);
    }
}

}  // namespace Ostrel
