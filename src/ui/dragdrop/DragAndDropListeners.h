#pragma once

// The one-operation listener interfaces of the element-and-container drag and drop: the element
// side (what happens to the dragged element) and the container side (what a drop target sees).

class DragAndDropContainer;
class DragAndDropElement;

class IDragAndDropElementBeginDrag {
public:
    virtual ~IDragAndDropElementBeginDrag() = default;
    virtual void OnBeginDrag() = 0;
};

// Each drag step, with the container under the pointer (null when none).
class IDragAndDropElementDrag {
public:
    virtual ~IDragAndDropElementDrag() = default;
    virtual void OnDrag(DragAndDropContainer* receiverContainer) = 0;
};

// After an accepted drop.
class IDragAndDropElementDrop {
public:
    virtual ~IDragAndDropElementDrop() = default;
    virtual void OnDrop(DragAndDropContainer* receiverContainer) = 0;
};

// After the drag was cancelled (the element is back where it was).
class IDragAndDropElementCancel {
public:
    virtual ~IDragAndDropElementCancel() = default;
    virtual void OnCancel() = 0;
};

class IDragAndDropContainerDragOverEnter {
public:
    virtual ~IDragAndDropContainerDragOverEnter() = default;
    virtual void OnDragOverEnter(DragAndDropElement* dragAndDropElement) = 0;
};

class IDragAndDropContainerDragOver {
public:
    virtual ~IDragAndDropContainerDragOver() = default;
    virtual void OnDragOver(DragAndDropElement* dragAndDropElement) = 0;
};

// Also sent when the element is dropped on the container.
class IDragAndDropContainerDragOverExit {
public:
    virtual ~IDragAndDropContainerDragOverExit() = default;
    virtual void OnDragOverExit(DragAndDropElement* dragAndDropElement) = 0;
};

// True accepts the dropped element.
class IDragAndDropContainerReceiveDrop {
public:
    virtual ~IDragAndDropContainerReceiveDrop() = default;
    virtual bool OnReceiveDrop(DragAndDropElement* dragAndDropElement) = 0;
};
