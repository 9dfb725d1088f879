#pragma once

// Engine-internal: which of the frame's per-behaviour hooks a class overrides. A frame walks only
// the behaviours whose class overrides a hook, so that thousands of behaviours with an Update
// alone cost one walk a frame, not three. The same bits say whether a class handles a press of
// the mouse on its object, which lets the scene's press finder tell a pressable trigger (a spawn
// point, a camp) from one that only senses bodies (vision, shot ranges).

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
    // Not a frame hook: OnMouseDown, OnMouseUp or OnMouseUpAsButton.
    kPressHook = 8,
};

// Records on a new behaviour of class T the hooks T overrides (defined in Behaviour.h).
template <class T>
void NoteFrameHooks(T& behaviour);

}  // namespace engine::detail
