#pragma once

#include <memory>

#include "core/Statics.h"

namespace core {

// The slot of the one implementation of an interface that the process installs (screens, links,
// a side of a screen): empty until one is installed, and emptied again by Statics::ResetAll
// under the given name. One slot per interface type.
template <class T>
std::shared_ptr<T>& InstalledSlot(const char* name) {
    static std::shared_ptr<T> slot;
    static const bool registered = [name] {
        Statics::Register(name, [] { slot.reset(); });
        return true;
    }();
    (void)registered;
    return slot;
}

}  // namespace core
