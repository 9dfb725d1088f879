#pragma once

// Engine-internal: which of the frame's per-behaviour hooks a class overrides. A frame walks only
// the behaviours whose class overrides a hook, so that thousands of behaviours with an Update
// alone cost one walk a frame, not three.

#include <cstdint>

namespace engine {
class Behaviour;
}

namespace engine::detail {

enum FrameHook : uint8_t {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
};

// Records on a new behaviour of class T the hooks T overrides (defined in Behaviour.h).
template <class T>
void NoteFrameHooks(T& behaviour);

}  // namespace engine::detail
