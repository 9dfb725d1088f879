/*
 * Maintains the "target.member" keys through which managers reach members, working on maps it only
 * refers to. Adding a target fills in its marked members from the published member table, while
 * adding by name exposes a single member without looking at marks. Removal finds a target's keys
 * by rebuilding them from the member names, and keeps the marked-key set in step with the member
 * map.
 */
#include "framework/managers/MemberRegistry.h"

#include <vector>

#include "core/Reflect.h"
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
    // A const field has no setter and a property may lack an accessor, so neither is exposed even
    // when marked.
    return m.CanRead() && m.CanWrite();
}

std::string TextForm(const core::Reflectable& object) {
    const core::ReflectClass* cls = core::Reflect::FindByObject(object);
    return cls ? cls->Name() : core::DemangledName(typeid(object));
}

}  // namespace

void MemberRegistry::AddKey(const std::string& key, MemberPtr member, bool marked) {
    // emplace leaves an existing entry untouched, so the first registration survives the throw,
    // and the key is marked only after it was really added.
    if (!members_.emplace(key, std::move(member)).second) {
        throw DuplicateKeyError("A duplicate key : " + key + ".");
    }
    if (markedKeys_ && marked) {
        markedKeys_->insert(key);
    }
}

// Takes no lock itself: its callers already hold lock_, and a std::mutex must not be locked twice
// by one thread.
void MemberRegistry::Forget(const std::string& key) {
    members_.erase(key);
    if (markedKeys_) {
        markedKeys_->erase(key);
    }
}

void MemberRegistry::AddTarget(const std::string& targetName, core::ObjectPtr newTarget) {
    auto it = targets_.find(targetName);
    if (it != targets_.end()) {
        // The old keys must go before the refill, or members of the same name would throw
        // DuplicateKeyError. Members added by name under this target go as well.
        RemoveMembers(targetName);
        it->second = newTarget;
    } else {
        targets_.emplace(targetName, newTarget);
    }
    FillMembers(targetName, newTarget);
}

void MemberRegistry::FillMembers(const std::string& targetName, const core::ObjectPtr& target) {
    if (!target) {
        return;
    }
    for (const MemberPtr& m : MemberTable::Of(*target)) {
        if (Exposed(*m)) {
            AddKey(targetName + "." + m->Name, m, true);
        }
    }
}

void MemberRegistry::AddMember(const std::string& targetName, core::ObjectPtr targetObject,
                               const std::string& memberName) {
    // The target is registered even when the member is not found. Keys already under this name
    // stay, so repeated calls can add members one by one; repeating a member throws
    // DuplicateKeyError.
    targets_[targetName] = targetObject;
    MemberPtr member = targetObject ? MemberTable::Find(*targetObject, memberName) : nullptr;
    if (!member) {
        if (ULog::UseDebug) {
            ULog::Log("Member " + memberName + " not find in " + targetName + " (" +
                      (targetObject ? TextForm(*targetObject) : std::string("null")) + ")");
        }
        return;
    }
    AddKey(targetName + "." + memberName, std::move(member), false);
}

void MemberRegistry::RemoveTarget(const std::string& targetName) {
    auto it = targets_.find(targetName);
    if (it == targets_.end()) {
        return;
    }
    RemoveMembers(targetName);
    targets_.erase(it);
}

void MemberRegistry::RemoveMember(const std::string& targetName, const std::string& memberName) {
    const std::string key = targetName + "." + memberName;
    if (members_.count(key) != 0) {
        std::lock_guard<std::mutex> lock(lock_);
        Forget(key);
    }
}

void MemberRegistry::RemoveMembers(const std::string& targetName) {
    std::vector<std::string> keys;
    for (const auto& [key, member] : members_) {
        // Comparing the whole key keeps dotted target names apart: removing "a" leaves "a.b.c"
        // alone when its member is "c", since that rebuilds to "a.c". Keys are gathered first
        // because Forget erases from the map being walked.
        if (key == targetName + "." + member->Name) {
            keys.push_back(key);
        }
    }
    std::lock_guard<std::mutex> lock(lock_);
    for (const std::string& key : keys) {
        Forget(key);
    }
}

void MemberRegistry::Clear() {
    std::lock_guard<std::mutex> lock(lock_);
    members_.clear();
    targets_.clear();
    if (markedKeys_) {
        markedKeys_->clear();
    }
}

}  // namespace Ostrel
