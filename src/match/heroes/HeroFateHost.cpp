/*
 * Keeps one process-wide pointer to a host it does not own; Host reads it silently, while Required
 * logs an error on null and still returns null.
 */
#include "match/heroes/HeroFateHost.h"

#include "core/Log.h"

namespace herofate {
namespace {
HeroFateHost* installed = nullptr;
}  // namespace

HeroFateHost* Host() {
    return installed;
}

void SetHost(HeroFateHost* host) {
    installed = host;
}

HeroFateHost* Required(const char* asking) {
    if (installed == nullptr) {
        core::Log::Error("heroes", std::string(asking) + ": no fate host handed over");
    }
    return installed;
}

}  // namespace herofate
