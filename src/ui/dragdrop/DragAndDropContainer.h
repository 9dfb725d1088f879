#pragma once

#include <memory>

#include "core/Value.h"
#include "engine/ui/UIBehaviour.h"
#include "ui/dragdrop/DragAndDropListeners.h"
#include "ui/dragdrop/ListenerList.h"

// A drop target for DragAndDropElement. The element reaches it by the named messages
// "OnElementDragOverEnter", "OnElementDragOver", "OnElementDragOverExit" and "OnElementDrop"
// (any other component of the object with a method of that name gets them too); the container
// passes them to its listeners and decides whether a dropped element is accepted. A listener
// list exists only from its first addition, and the element sends a message only to a
// container that has the matching list.
class DragAndDropContainer : public engine::UIBehaviour {
public:
    bool consumeEventOnAcceptDrop = true;  // the first listener that accepts ends the round

    void AddDragListener(IDragAndDropContainerDragOver* listener);
    void AddDropListener(IDragAndDropContainerReceiveDrop* listener);
    void AddDragEnterListener(IDragAndDropContainerDragOverEnter* listener);
    void AddDragExitListener(IDragAndDropContainerDragOverExit* listener);
    void RemoveDragListener(IDragAndDropContainerDragOver* listener);
    void RemoveDropListener(IDragAndDropContainerReceiveDrop* listener);
    void RemoveDragEnterListener(IDragAndDropContainerDragOverEnter* listener);
    void RemoveDragExitListener(IDragAndDropContainerDragOverExit* listener);

    // The lists themselves; null until the first addition.
    ListenerList<IDragAndDropContainerDragOver>* GetDragOverListener() const {
        return dragListeners.get();
    }
    ListenerList<IDragAndDropContainerReceiveDrop>* GetDropListener() const {
        return dropListeners.get();
    }
    ListenerList<IDragAndDropContainerDragOverEnter>* GetDragEnterListener() const {
        return dragEnterListeners.get();
    }
    ListenerList<IDragAndDropContainerDragOverExit>* GetDragExitListener() const {
        return dragExitListeners.get();
    }

    // The message handlers; the argument counts only when it holds a DragAndDropElement
    // (listeners get null otherwise).
    void OnElementDragOverEnter(const core::Value& dragAndDropElementObject);
    void OnElementDragOver(const core::Value& dragAndDropElementObject);
    void OnElementDragOverExit(const core::Value& dragAndDropElementObject);
    // Accepts the element when there is no drop listener; otherwise each listener that returns
    // true accepts it (the first one ends the round with consumeEventOnAcceptDrop).
    void OnElementDrop(const core::Value& dragAndDropElementObject);

    const engine::MethodTable& Methods() const override;

private:
    std::unique_ptr<ListenerList<IDragAndDropContainerDragOver>> dragListeners;
    std::unique_ptr<ListenerList<IDragAndDropContainerReceiveDrop>> dropListeners;
    std::unique_ptr<ListenerList<IDragAndDropContainerDragOverEnter>> dragEnterListeners;
    std::unique_ptr<ListenerList<IDragAndDropContainerDragOverExit>> dragExitListeners;
};
