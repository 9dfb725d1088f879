#pragma once

#include "core/Statics.h"

namespace core {

// The process-wide slot of a not-owned object of type T that a part of the program installs
// for another (a host, a set of hooks): null until one is installed, and null again when the
// single instances are reset (core::Statics, under `name`). One slot per type.
template <class T>
T*& InstalledSlot(const char* name) {
    static T* installed = [name] {
        Statics::Register(name, [] { InstalledSlot<T>(nullptr) = nullptr; });
        return static_cast<T*>(nullptr);
    }();
    return installed;
}

}  // namespace core
