#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Input.h"

namespace engine {

// The OnMouse* hooks of behaviours on scene objects, for the primary pointer (the left mouse
// button or the first touch), found through the event system's scene raycaster. The UI has its
// turn first: a pointer over a UI raycast target reaches no scene object. Enter and exit follow
// the object under the pointer; down, drag (once a frame while held), up, and up-as-button (the
// release over the object that was pressed) go to the pressed object. Independent of whether an
// event system is enabled; nothing happens without a scene raycaster.
class SceneMouseEvents {
public:
    static void Process(const std::vector<InputEvent>& events);
};

}  // namespace engine
