#pragma once

#include "engine/Behaviour.h"

// Content that can be put to sleep while it is not shown (the children of a paged grid's other
// pages): a concrete kind drops what it draws in OnVirtualize and rebuilds it in
// OnUnvirtualiaze. It starts virtualized, so nothing is built until a page shows it.
class VirtualizableElement : public engine::Behaviour {
public:
    bool IsVirtualized() const { return virtualized; }
    // Each does nothing when the element is already in that state.
    void Virtualize();
    void Unvirtualize();

protected:
    virtual void OnVirtualize() = 0;
    virtual void OnUnvirtualiaze() = 0;

private:
    bool virtualized = true;
};
