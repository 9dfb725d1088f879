#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "core/Reflectable.h"
#include "framework/managers/MemberTable.h"

namespace Ostrel {

// The rules of a registry of targets and of their members reachable by name, over maps that
// a manager owns: BaseManager's shared registry and the command manager's own one.
class MemberRegistry {
public:
    using TargetMap = std::map<std::string, core::ObjectPtr>;
    using MemberMap = std::map<std::string, MemberPtr>;

    // markedKeys, when given, records the keys that a mark exposed (AddTarget), apart from
    // those exposed by name (AddMember).
    MemberRegistry(TargetMap& targets, MemberMap& members, std::mutex& lock,
                   std::set<std::string>* markedKeys = nullptr)
        : targets_(targets), members_(members), lock_(lock), markedKeys_(markedKeys) {}

    // Registers or replaces a target and exposes its members marked AccessAllow(true).
    void AddTarget(const std::string& targetName, core::ObjectPtr newTarget);
    // Throws DuplicateKeyError on a key that is already present (the keys added before stay).
    void FillMembers(const std::string& targetName, const core::ObjectPtr& target);
    // Registers or replaces a target and exposes one member by name, marks not consulted.
    void AddMember(const std::string& targetName, core::ObjectPtr targetObject,
                   const std::string& memberName);
    void RemoveTarget(const std::string& targetName);
    void RemoveMember(const std::string& targetName, const std::string& memberName);
    void RemoveMembers(const std::string& targetName);
    void Clear();

private:
    void AddKey(const std::string& key, MemberPtr member, bool marked);
    void Forget(const std::string& key);

    TargetMap& targets_;
    MemberMap& members_;
    std::mutex& lock_;
    std::set<std::string>* markedKeys_;
};

}  // namespace Ostrel
