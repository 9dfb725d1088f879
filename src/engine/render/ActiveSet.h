#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/Statics.h"
#include "core/TypeName.h"
#include "engine/Ref.h"

namespace engine {

// The enabled components of one kind that a frame hook steps (animators, audio sources,
// particle systems, trails), in the order they were enabled. Components add themselves in
// OnEnable and leave in OnDisable; handles to destroyed ones read null and are skipped.
//
// Adding and removing cost the same however many are enabled (pooled objects come and go many
// times a second): each member's slot is found through a table, a removed one leaves a hole,
// and the holes are closed, in order, once they make up half of the slots.
template <class T>
class ActiveSet {
public:
    static void Add(T* item) {
        State& s = Items();
        auto found = s.slots.find(item);
        if (found != s.slots.end()) {
            if (s.items[found->second].get() == item)
                return;
            // The address of a destroyed member, now another object's: its slot is a hole.
            s.items[found->second].reset();
            ++s.holes;
            s.slots.erase(found);
        }
        s.slots.emplace(item, s.items.size());
        s.items.emplace_back(item);
    }
    static void Remove(T* item) {
        State& s = Items();
        auto found = s.slots.find(item);
        if (found == s.slots.end())
            return;
        s.items[found->second].reset();
        ++s.holes;
        s.slots.erase(found);
        if (s.holes * 2 > s.items.size())
            Close(s);
    }
    // A copy, so that stepping may enable or disable components.
    // The holes are left where they are (they close once they make up half the slots).
    static std::vector<Ref<T>> Snapshot() {
        const State& s = Items();
        std::vector<Ref<T>> live;
        live.reserve(s.items.size() - s.holes);
        for (const Ref<T>& r : s.items) {
            if (r.get() != nullptr)
                live.push_back(r);
        }
        return live;
    }
    // Members, destroyed ones included until they are removed.
    static std::size_t Count() { return Items().slots.size(); }

private:
    struct State {
        std::vector<Ref<T>> items;  // members in order, holes among them
        std::unordered_map<const T*, std::size_t> slots;
        std::size_t holes = 0;
    };

    static void Close(State& s) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < s.items.size(); ++i) {
            T* live = s.items[i].get();
            if (live == nullptr)
                continue;  // a hole, or a destroyed member that never left
            s.slots[live] = kept;
            if (kept != i)
                s.items[kept] = std::move(s.items[i]);
            ++kept;
        }
        s.items.resize(kept);
        // Destroyed members that never left are gone from the list: forget their slots too.
        for (auto it = s.slots.begin(); it != s.slots.end();) {
            if (it->second >= kept || s.items[it->second].get() != it->first)
                it = s.slots.erase(it);
            else
                ++it;
        }
        s.holes = 0;
    }

    static State& Items() {
        static State state;
        static const bool registered = [] {
            core::Statics::Register("engine::ActiveSet<" + core::DemangledName(typeid(T)) + ">",
                                    [] { state = State{}; });
            return true;
        }();
        (void)registered;
        return state;
    }
};

}  // namespace engine
