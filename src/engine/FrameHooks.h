#pragma once

// Engine-internal: which of the frame's per-behaviour hooks a class overrides. A frame walks only
// the behaviours whose class overrides a hook, so that thousands of behaviours with an Update
// alone cost one walk a frame, not three. The same bits say whether a class handles a press of
// the mouse on its object, which lets the scene's press finder tell a pressable trigger (a spawn
// point, a camp) from one that only senses bodies (vision, shot ranges), and which physics
// callbacks it listens to, so that contacts reach only the behaviours that have a use for them.

#include <cstdint>

namespace engine {
class Behaviour;
}

namespace engine::detail {

enum FrameHook : uint16_t {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
    // Not a frame hook: OnMouseDown, OnMouseUp or OnMouseUpAsButton.
    kPressHook = 8,
    // The physics callbacks, one bit each: most classes that listen at all want the enter and
    // the exit, and a stay reported every step to a class without one would cost a call.
    kCollisionEnterHook = 16,
    kCollisionStayHook = 32,
    kCollisionExitHook = 64,
    kTriggerEnterHook = 128,
    kTriggerStayHook = 256,
    kTriggerExitHook = 512,
    kAllPhysicsHooks = kCollisionEnterHook | kCollisionStayHook | kCollisionExitHook |
                       kTriggerEnterHook | kTriggerStayHook | kTriggerExitHook,
};

// Records on a new behaviour of class T the hooks T overrides (defined in Behaviour.h).
template <class T>
void NoteFrameHooks(T& behaviour);

}  // namespace engine::detail
