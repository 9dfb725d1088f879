/*
 * Turns the messages of a dragged element into calls on typed listeners. Each handler unpacks the
 * element from the message value and walks the one list for that event. The drop handler also
 * answers: it calls AcceptElement on the element, which is how the element learns that it may
 * settle. The method table at the end ties the message names to the handlers.
 */
#include "ui/dragdrop/DragAndDropContainer.h"

#include "ui/dragdrop/DragAndDropElement.h"

void DragAndDropContainer::AddDragListener(IDragAndDropContainerDragOver* listener) {
    AddTo(dragListeners, listener);
}
void DragAndDropContainer::AddDropListener(IDragAndDropContainerReceiveDrop* listener) {
    AddTo(dropListeners, listener);
}
void DragAndDropContainer::AddDragEnterListener(IDragAndDropContainerDragOverEnter* listener) {
    AddTo(dragEnterListeners, listener);
}
void DragAndDropContainer::AddDragExitListener(IDragAndDropContainerDragOverExit* listener) {
    AddTo(dragExitListeners, listener);
}
void DragAndDropContainer::RemoveDragListener(IDragAndDropContainerDragOver* listener) {
    RemoveFrom(dragListeners, listener);
}
void DragAndDropContainer::RemoveDropListener(IDragAndDropContainerReceiveDrop* listener) {
    RemoveFrom(dropListeners, listener);
}
void DragAndDropContainer::RemoveDragEnterListener(IDragAndDropContainerDragOverEnter* listener) {
    RemoveFrom(dragEnterListeners, listener);
}
void DragAndDropContainer::RemoveDragExitListener(IDragAndDropContainerDragOverExit* listener) {
    RemoveFrom(dragExitListeners, listener);
}

void DragAndDropContainer::OnElementDragOverEnter(const core::Value& dragAndDropElementObject) {
    DragAndDropElement* element = DragAndDropElement::FromValue(dragAndDropElementObject);
    // The list is null until a listener was added, so the test comes before the walk.
    if (dragEnterListeners)
        dragEnterListeners->ForEach([element](auto& l) { l.OnDragOverEnter(element); });
}

void DragAndDropContainer::OnElementDragOver(const core::Value& dragAndDropElementObject) {
    DragAndDropElement* element = DragAndDropElement::FromValue(dragAndDropElementObject);
    if (dragListeners)
        dragListeners->ForEach([element](auto& l) { l.OnDragOver(element); });
}

void DragAndDropContainer::OnElementDragOverExit(const core::Value& dragAndDropElementObject) {
    DragAndDropElement* element = DragAndDropElement::FromValue(dragAndDropElementObject);
    if (dragExitListeners)
        dragExitListeners->ForEach([element](auto& l) { l.OnDragOverExit(element); });
}

void DragAndDropContainer::OnElementDrop(const core::Value& dragAndDropElementObject) {
    DragAndDropElement* element = DragAndDropElement::FromValue(dragAndDropElementObject);
    // DragAndDropElement sends the drop only when this list exists, so its message gets here only
    // with an empty list. A container that never had a drop listener receives no drop message from
    // it.
    if (!dropListeners || dropListeners->empty()) {
        if (element != nullptr)
            element->AcceptElement();
        return;
    }
    dropListeners->ForEach([this, element](IDragAndDropContainerReceiveDrop& listener) {
        // A refusal returns false, which lets the next listener be asked.
        if (!listener.OnReceiveDrop(element))
            return false;
        if (element != nullptr)
            element->AcceptElement();
        // With listeners answering false, true, true, the second ends the round while
        // consumeEventOnAcceptDrop is set; otherwise the third is asked too. Accepting twice just
        // sets the same flag again.
        return consumeEventOnAcceptDrop;
    });
}

const engine::MethodTable& DragAndDropContainer::Methods() const {
    // Built once, starting from a copy of the base class's table. The names must match the strings
    // DragAndDropElement sends: it sends them with DontRequireReceiver, so a mismatch would leave
    // the handler uncalled.
    static const engine::MethodTable table =
        engine::MethodTable(&engine::UIBehaviour::Methods())
            .Add("OnElementDragOverEnter", &DragAndDropContainer::OnElementDragOverEnter)
            .Add("OnElementDragOver", &DragAndDropContainer::OnElementDragOver)
            .Add("OnElementDragOverExit", &DragAndDropContainer::OnElementDragOverExit)
            .Add("OnElementDrop", &DragAndDropContainer::OnElementDrop);
    return table;
}
