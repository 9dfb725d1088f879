#include "framework/managers/BaseManager.h"

#include "core/Statics.h"
#include "framework/managers/MemberRegistry.h"

namespace Ostrel {

namespace {

MemberRegistry Shared(std::map<std::string, core::ObjectPtr>& targets,
                      std::map<std::string, MemberPtr>& members, std::mutex& lock) {
    return MemberRegistry(targets, members, lock);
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
    Shared(Targets, Members, MembersLock).Clear();
}

void BaseManager::AddTarget(const std::string& targetName, core::ObjectPtr newTarget) {
    Touch();
    Shared(Targets, Members, MembersLock).AddTarget(targetName, std::move(newTarget));
}

void BaseManager::FillMembers(const std::string& targetName, const core::ObjectPtr& target) {
    Touch();
    Shared(Targets, Members, MembersLock).FillMembers(targetName, target);
}

void BaseManager::AddMember(const std::string& targetName, core::ObjectPtr targetObject,
                            const std::string& memberName) {
    Touch();
    Shared(Targets, Members, MembersLock)
        .AddMember(targetName, std::move(targetObject), memberName);
}

void BaseManager::RemoveTarget(const std::string& targetName) {
    Shared(Targets, Members, MembersLock).RemoveTarget(targetName);
}

void BaseManager::RemoveMember(const std::string& targetName, const std::string& memberName) {
    Shared(Targets, Members, MembersLock).RemoveMember(targetName, memberName);
}

void BaseManager::RemoveMembers(const std::string& targetName) {
    Shared(Targets, Members, MembersLock).RemoveMembers(targetName);
}

}  // namespace Ostrel
