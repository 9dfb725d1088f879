#pragma once

#include <map>
#include <mutex>
#include <string>

#include "core/Reflectable.h"
#include "framework/managers/MemberTable.h"

namespace Ostrel {

// The process-wide registry of the objects that managers act on by name ("targets") and of the
// members of those objects that may be used by name, keyed "target.member". Additions and
// lookups run on the main thread; removals hold MembersLock.
class BaseManager {
public:
    // Registers or replaces a target and exposes its members marked AccessAllow(true).
    static void AddTarget(const std::string& targetName, core::ObjectPtr newTarget);
    static void RemoveTarget(const std::string& targetName);
    // Registers or replaces a target and exposes one member by name, marks not consulted.
    static void AddMember(const std::string& targetName, core::ObjectPtr targetObject,
                          const std::string& memberName);
    static void RemoveMember(const std::string& targetName, const std::string& memberName);
    // Drops the member keys of a target; the target stays.
    static void RemoveMembers(const std::string& targetName);

    static void Reset();

protected:
    BaseManager() = default;

    // Throws DuplicateKeyError on a key that is already present (the keys added before stay).
    static void FillMembers(const std::string& targetName, const core::ObjectPtr& target);

    static inline std::map<std::string, core::ObjectPtr> Targets;
    static inline std::map<std::string, MemberPtr> Members;
    static inline std::mutex MembersLock;

private:
    static void Touch();
};

}  // namespace Ostrel
