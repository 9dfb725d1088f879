#pragma once

#include "ui/dragdrop/ListenerList.h"
#include "ui/dragdrop/calvex/DragAndDropListenable.h"
#include "ui/dragdrop/calvex/DragAndDropListeners.h"

namespace calvex {

class DragAndDropElement;
class DragAndDropManager;

// Somewhere an element can be dropped.
class DragAndDropReceiver : public DragAndDropListenable {
public:
    void SetReceiveDeterminator(IDragAndDropReceiverCanReceive* receiveDeterminator) {
        canReceiveDeterminator = receiveDeterminator;
    }
    // The determinator's answer when there is one, else true.
    bool CanReceiveElement(DragAndDropManager* manager, DragAndDropElement* element);

private:
    WeakListener<IDragAndDropReceiverCanReceive> canReceiveDeterminator;
};

}  // namespace calvex
