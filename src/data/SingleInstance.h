#pragma once

#include <memory>

#include "core/Statics.h"

// The single instance of a server-fed table: created on first access, kept for the whole run,
// and put back to a fresh one by core::Statics::ResetAll (tests). References taken before a
// reset must not be used after it.
template <class T>
T& SingleInstance(const char* name) {
    static std::unique_ptr<T> instance;
    static const bool registered = [name] {
        core::Statics::Register(name, [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    if (!instance) {
        instance = std::make_unique<T>();
    }
    return *instance;
}
