/*
 * Sorts each listener by dynamic_cast into the lists of the interfaces it implements, so that
 * dispatch can walk one list without testing types.
 */
#include "ui/dragdrop/calvex/DragAndDropListenable.h"

namespace calvex {

void DragAndDropListenable::RegisterDragAndDropListener(IDragAndDropSystemListener* listener) {
    if (listener == nullptr)
        return;
    listeners_.Add(listener);
    if (auto* l = dynamic_cast<IDragAndDropBeginDragListener*>(listener))
        beginDragListeners_.Add(l);
    if (auto* l = dynamic_cast<IDragAndDropDragListener*>(listener))
        dragListeners_.Add(l);
    if (auto* l = dynamic_cast<IDragAndDropDropListener*>(listener))
        dropListeners_.Add(l);
    if (auto* l = dynamic_cast<IDragAndDropCancelListener*>(listener))
        cancelListeners_.Add(l);
}

// Repeats the casts made at registration, so the listener must still be alive here. Each call
// removes one entry per list: a listener registered twice stays registered once after the first
// call.
void DragAndDropListenable::UnregisterDragAndDropListener(IDragAndDropSystemListener* listener) {
    if (listener == nullptr)
        return;
    listeners_.Remove(listener);
    if (auto* l = dynamic_cast<IDragAndDropBeginDragListener*>(listener))
        beginDragListeners_.Remove(l);
    if (auto* l = dynamic_cast<IDragAndDropDragListener*>(listener))
        dragListeners_.Remove(l);
    if (auto* l = dynamic_cast<IDragAndDropDropListener*>(listener))
        dropListeners_.Remove(l);
    if (auto* l = dynamic_cast<IDragAndDropCancelListener*>(listener))
        cancelListeners_.Remove(l);
}

}  // namespace calvex
