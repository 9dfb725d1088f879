/*
 * Declares the callbacks through which the dispatcher reports a drag, and the two questions it can
 * put to other code: may this be picked up, and may it be dropped here.
 */
#pragma once

#include <vector>

#include "engine/ui/EventData.h"

// The listener and determinator interfaces of the central drag-and-drop dispatcher. Listeners
// register on the manager, on an element or on a receiver; the receiver collections they get
// are copies.
namespace calvex {

class DragAndDropElement;
class DragAndDropManager;
class DragAndDropReceiver;

using DragAndDropReceivers = std::vector<DragAndDropReceiver*>;

// Inherited virtually below, so a listener of several kinds has a single base of this type and
// converts to it without ambiguity.
class IDragAndDropSystemListener {
public:
    virtual ~IDragAndDropSystemListener() = default;
};

// At the start of a drag the list holds at most one receiver, whether or not it would accept the
// element.
class IDragAndDropBeginDragListener : public virtual IDragAndDropSystemListener {
public:
    virtual void OnBeginDrag(DragAndDropManager* manager, DragAndDropElement* element,
                             const DragAndDropReceivers& receiversOverEnter,
                             engine::PointerEventData& eventData) = 0;
};

// The lists split the receivers by change since the last event: newly under the pointer, still
// under it, and just left.
class IDragAndDropDragListener : public virtual IDragAndDropSystemListener {
public:
    virtual void OnDrag(DragAndDropManager* manager, DragAndDropElement* element,
                        const DragAndDropReceivers& receiversOverEnter,
                        const DragAndDropReceivers& receiversOver,
                        const DragAndDropReceivers& receiversOverExit,
                        engine::PointerEventData& eventData) = 0;
};

// receiversOver leaves out dropReceiver, the one that accepted.
class IDragAndDropDropListener : public virtual IDragAndDropSystemListener {
public:
    virtual void OnDrop(DragAndDropManager* manager, DragAndDropElement* element,
                        DragAndDropReceiver* dropReceiver,
                        const DragAndDropReceivers& receiversOver,
                        engine::PointerEventData& eventData) = 0;
};

// Takes the place of OnDrop when no receiver accepts; receiversOver can still hold those that
// refused.
class IDragAndDropCancelListener : public virtual IDragAndDropSystemListener {
public:
    virtual void OnCancelDrag(DragAndDropManager* manager, DragAndDropElement* element,
                              const DragAndDropReceivers& receiversOver,
                              engine::PointerEventData& eventData) = 0;
};

// Whether an element may be picked up now.
class IDragAndDropElementCanDrag {
public:
    virtual ~IDragAndDropElementCanDrag() = default;
    // This answer replaces the element's own test, so it also decides for an element already being
    // dragged.
    virtual bool CanDrag(DragAndDropManager* manager, DragAndDropElement* element) = 0;
};

// Whether a receiver takes the element.
class IDragAndDropReceiverCanReceive {
public:
    virtual ~IDragAndDropReceiverCanReceive() = default;
    virtual bool CanReceiveElement(DragAndDropManager* manager, DragAndDropElement* element,
                                   DragAndDropReceiver* dropReceiver) = 0;
};

}  // namespace calvex
