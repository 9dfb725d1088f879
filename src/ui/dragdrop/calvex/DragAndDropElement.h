#pragma once

#include "ui/dragdrop/ListenerList.h"
#include "ui/dragdrop/calvex/DragAndDropListenable.h"
#include "ui/dragdrop/calvex/DragAndDropListeners.h"

namespace calvex {

class DragAndDropManager;

// Something the manager can pick up (a UI object or a 3D collider's object). It only keeps
// whether it is being dragged: the manager sends "_OnBeginDrag" and "_OnEndDrag" to its object.
class DragAndDropElement : public DragAndDropListenable {
public:
    void SetDragDeterminator(IDragAndDropElementCanDrag* dragDeterminator) {
        this->dragDeterminator = dragDeterminator;
    }
    // The determinator's answer when there is one, else whether it is not being dragged (so an
    // element is never picked up twice at once).
    bool CanDrag(DragAndDropManager* manager);
    bool IsDraging() const { return draging; }

    void _OnBeginDrag() { draging = true; }
    void _OnEndDrag() { draging = false; }
    // The manager ends drags itself.
    void CancelDrag() {}

    const engine::MethodTable& Methods() const override;

private:
    WeakListener<IDragAndDropElementCanDrag> dragDeterminator;
    bool draging = false;
};

}  // namespace calvex
