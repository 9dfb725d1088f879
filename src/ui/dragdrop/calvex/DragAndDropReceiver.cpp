/*
 * Answers whether an element may be dropped on a receiver, asking the optional determinator and
 * accepting everything without one.
 */
#include "ui/dragdrop/calvex/DragAndDropReceiver.h"

namespace calvex {

// The determinator is held weakly, so once it is gone the receiver accepts every element again.
bool DragAndDropReceiver::CanReceiveElement(DragAndDropManager* manager,
                                            DragAndDropElement* element) {
    if (IDragAndDropReceiverCanReceive* determinator = canReceiveDeterminator.get())
        return determinator->CanReceiveElement(manager, element, this);
    return true;
}

}  // namespace calvex
