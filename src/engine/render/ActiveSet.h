#pragma once

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Statics.h"
#include "core/TypeName.h"
#include "engine/Ref.h"

namespace engine {

// The enabled components of one kind that a frame hook steps (animators, audio sources,
// particle systems, trails), in the order they were enabled. Components add themselves in
// OnEnable and leave in OnDisable; handles to destroyed ones read null and are skipped.
template <class T>
class ActiveSet {
public:
    static void Add(T* item) {
        auto& items = Items();
        if (std::find(items.begin(), items.end(), Ref<T>(item)) == items.end())
            items.emplace_back(item);
    }
    static void Remove(T* item) {
        auto& items = Items();
        items.erase(std::remove_if(
                        items.begin(), items.end(),
                        [item](const Ref<T>& r) { return r.get() == item || r.get() == nullptr; }),
                    items.end());
    }
    // A copy, so that stepping may enable or disable components.
    static std::vector<Ref<T>> Snapshot() { return Items(); }
    static std::size_t Count() { return Items().size(); }

private:
    static std::vector<Ref<T>>& Items() {
        static std::vector<Ref<T>> items;
        static const bool registered = [] {
            core::Statics::Register("engine::ActiveSet<" + core::DemangledName(typeid(T)) + ">",
                                    [] { items.clear(); });
            return true;
        }();
        (void)registered;
        return items;
    }
};

}  // namespace engine
