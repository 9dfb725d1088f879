#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class Transform;
}

// The match's list of indexed objects (the synchronisation hub's list: move records name
// objects by their index in it), as the pools read it. The hub registers its reader when the
// match scene starts; until one is registered the list is empty.
class SynchronizedObjects {
public:
    using CountReader = std::function<int32_t()>;
    using EntryReader = std::function<engine::Transform*(int32_t index)>;

    static int32_t Count();
    // The entry at index, or null when the index is outside the list or the entry is gone.
    static engine::Transform* At(int32_t index);

    // Either reader null removes both. Reset with the statics.
    static void SetSource(CountReader count, EntryReader entry);
};
