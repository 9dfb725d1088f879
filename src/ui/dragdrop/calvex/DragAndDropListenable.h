#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "ui/dragdrop/ListenerList.h"
#include "ui/dragdrop/calvex/DragAndDropListeners.h"

namespace calvex {

// What the manager, the elements and the receivers share: listeners registered on them, kept
// in one list of all and one list per interface they implement.
class DragAndDropListenable : public engine::Behaviour {
public:
    // Appends to the list of all and to every list whose interface the listener implements.
    void RegisterDragAndDropListener(IDragAndDropSystemListener* listener);
    // Takes it out of all of them.
    void UnregisterDragAndDropListener(IDragAndDropSystemListener* listener);

    // Copies: dispatch runs over copies too, so a listener may register or unregister during a
    // callback.
    std::vector<IDragAndDropSystemListener*> GetDragAndDropListeners() const {
        return listeners_.Snapshot();
    }
    std::vector<IDragAndDropBeginDragListener*> GetDragAndDropBeginListeners() const {
        return beginDragListeners_.Snapshot();
    }
    std::vector<IDragAndDropDragListener*> GetDragAndDropDragListeners() const {
        return dragListeners_.Snapshot();
    }
    std::vector<IDragAndDropDropListener*> GetDragAndDropDropListeners() const {
        return dropListeners_.Snapshot();
    }
    std::vector<IDragAndDropCancelListener*> GetDragAndDropCancelListeners() const {
        return cancelListeners_.Snapshot();
    }

    // For the manager's dispatch.
    const ListenerList<IDragAndDropBeginDragListener>& beginDragListeners() const {
        return beginDragListeners_;
    }
    const ListenerList<IDragAndDropDragListener>& dragListeners() const { return dragListeners_; }
    const ListenerList<IDragAndDropDropListener>& dropListeners() const { return dropListeners_; }
    const ListenerList<IDragAndDropCancelListener>& cancelListeners() const {
        return cancelListeners_;
    }

private:
    ListenerList<IDragAndDropSystemListener> listeners_;
    ListenerList<IDragAndDropBeginDragListener> beginDragListeners_;
    ListenerList<IDragAndDropDragListener> dragListeners_;
    ListenerList<IDragAndDropDropListener> dropListeners_;
    ListenerList<IDragAndDropCancelListener> cancelListeners_;
};

}  // namespace calvex
