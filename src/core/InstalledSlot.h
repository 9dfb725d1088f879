#pragma once

#include <memory>
#include <string>

#include "core/Log.h"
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

// The process-wide slot of an owned object of type T that a part of the program installs for
// the others (a screen, a set of links, a side of a screen): empty until one is installed, and
// emptied again when the single instances are reset (core::Statics, under `name`). One slot per
// type.
template <class T>
std::shared_ptr<T>& OwnedSlot(const char* name) {
    static std::shared_ptr<T> slot;
    static const bool registered = [name] {
        Statics::Register(name, [] { slot.reset(); });
        return true;
    }();
    (void)registered;
    return slot;
}

// The base of an interface that one part of the program installs for the others to call: T
// names its slot (T::kInstalledName, also the name the error gives) and its log domain
// (T::kLogDomain).
template <class T>
class Installable {
public:
    // The installed object; null, logged as an error naming `asker`, when none is.
    static T* Required(const char* asker) {
        T* installed = InstalledSlot<T>(T::kInstalledName);
        if (installed == nullptr) {
            Log::Error(T::kLogDomain,
                       std::string(asker) + ": no " + T::kInstalledName + " is installed");
        }
        return installed;
    }
    // Not owned; Install(nullptr) when it goes.
    static void Install(T* object) { InstalledSlot<T>(T::kInstalledName) = object; }
};

}  // namespace core
