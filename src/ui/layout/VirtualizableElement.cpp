/*
 * Flips the flag before calling the hook, so a hook calling the same method again returns at once.
 */
#include "ui/layout/VirtualizableElement.h"

void VirtualizableElement::Virtualize() {
    if (virtualized)
        return;
    virtualized = true;
    OnVirtualize();
}

void VirtualizableElement::Unvirtualize() {
    if (!virtualized)
        return;
    virtualized = false;
    OnUnvirtualiaze();
}
