/*
 * Stores one member list per published class and performs reads, writes and calls through the
 * accessors kept in each member. Publishing opens a list that the builder then fills through Put,
 * and lookups by object choose the list of its class or of a published base. Members are shared
 * pointers to const objects, so a derived class can list its base's members without copying them.
 */
#include "framework/managers/MemberTable.h"

#include <map>

#include "core/Statics.h"

namespace Ostrel {

namespace {

struct Published {
    std::function<bool(const core::Reflectable&)> isA;
    std::vector<MemberPtr> members;
    size_t order = 0;
};

struct State {
    std::map<std::type_index, Published> classes;
    size_t next = 0;
};

State& Table() {
    static State state = [] {
        core::Statics::Register("Ostrel::MemberTable", [] { MemberTable::Clear(); });
        return State{};
    }();
    return state;
}

// Gives lookups that return a reference something lasting to refer to when nothing was published.
const std::vector<MemberPtr>& None() {
    static const std::vector<MemberPtr> none;
    return none;
}

}  // namespace

core::Value MemberInfo::GetValue(const core::Reflectable& target) const {
    // The accessor is tested as well as the kind, so a write-only property gives this error and
    // not std::bad_function_call.
    if (Kind == MemberKind::Method || Kind == MemberKind::Event || !getter) {
        throw MemberAccessError("the member " + Name + " cannot be read");
    }
    return getter(&target);
}

void MemberInfo::SetValue(core::Reflectable& target, const core::Value& value) const {
    if (Kind == MemberKind::Method || Kind == MemberKind::Event || !setter) {
        throw MemberAccessError("the member " + Name + " cannot be written");
    }
    setter(&target, value);
}

core::Value MemberInfo::Invoke(core::Reflectable& target,
                               const std::vector<core::Value>& args) const {
    if (Kind != MemberKind::Method || !caller) {
        throw MemberAccessError("the member " + Name + " is not a method");
    }
    return caller(&target, args);
}

std::vector<MemberPtr>& MemberTable::Start(std::type_index type,
                                           std::function<bool(const core::Reflectable&)> isA) {
    State& s = Table();
    // Map entries do not move when others are added, so the builder may keep a pointer to this
    // list until Clear.
    Published& p = s.classes[type];
    p.isA = std::move(isA);
    p.members.clear();
    // Publishing again also makes the class the latest, which counts when Of compares bases.
    p.order = ++s.next;
    return p.members;
}

const std::vector<MemberPtr>& MemberTable::OfTypeIndex(std::type_index type) {
    const State& s = Table();
    auto it = s.classes.find(type);
    return it == s.classes.end() ? None() : it->second.members;
}

const std::vector<MemberPtr>& MemberTable::Of(const core::Reflectable& object) {
    const State& s = Table();
    auto it = s.classes.find(typeid(object));
    if (it != s.classes.end()) {
        return it->second.members;
    }
    // A class that did not publish itself shows what its nearest published base shows; bases
    // publish before the classes that copy them, so the latest match is the nearest.
    const Published* best = nullptr;
    // With Unit published first and Hero, derived from it, second, an unpublished class derived
    // from Hero matches both and gets Hero's list, as 2 > 1. The result is not cached, so each
    // such lookup tests all the classes.
    for (const auto& [type, p] : s.classes) {
        if (p.isA && p.isA(object) && (!best || p.order > best->order)) {
            best = &p;
        }
    }
    return best ? best->members : None();
}

MemberPtr MemberTable::Find(const core::Reflectable& object, std::string_view name) {
    for (const MemberPtr& m : Of(object)) {
        if (m->Name == name) {
            return m;
        }
    }
    return nullptr;
}

void MemberTable::Clear() {
    Table().classes.clear();
}

void MemberTable::Put(std::vector<MemberPtr>& list, MemberPtr member) {
    for (MemberPtr& m : list) {
        // Keeping names unique lets Find stop at its first match. The replacement takes the old
        // position, and the base's own list keeps its member.
        if (m->Name == member->Name) {
            m = std::move(member);  // a redeclaration hides the base's, marks included
            return;
        }
    }
    list.push_back(std::move(member));
}

}  // namespace Ostrel
