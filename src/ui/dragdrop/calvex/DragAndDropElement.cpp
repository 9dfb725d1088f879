/*
 * Decides whether an element may be picked up and publishes its drag messages by name, chained to
 * the base class's method table.
 */
#include "ui/dragdrop/calvex/DragAndDropElement.h"

namespace calvex {

bool DragAndDropElement::CanDrag(DragAndDropManager* manager) {
    if (IDragAndDropElementCanDrag* determinator = dragDeterminator.get())
        return determinator->CanDrag(manager, this);
    return !draging;
}

const engine::MethodTable& DragAndDropElement::Methods() const {
    // These names must match the strings the manager passes to SendMessage.
    static const engine::MethodTable table =
        engine::MethodTable(&DragAndDropListenable::Methods())
            .Add("_OnBeginDrag", &DragAndDropElement::_OnBeginDrag)
            .Add("_OnEndDrag", &DragAndDropElement::_OnEndDrag);
    return table;
}

}  // namespace calvex
