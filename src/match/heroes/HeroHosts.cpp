/*
 * Keeps the three host pointers in one shared set, replaced together by Install and read through
 * Contact, Abilities and Control. A getter whose pointer is null logs the asking step and still
 * returns null, so callers must check.
 */
#include "match/heroes/HeroHosts.h"

#include <string>

#include "core/Log.h"

namespace herohosts {
namespace {

struct Installed {
    HeroContactHost* contact = nullptr;
    HeroAbilitiesHost* abilities = nullptr;
    HeroControlHost* control = nullptr;
};

Installed& Slots() {
    static Installed installed;
    return installed;
}

template <class Host>
Host* Required(Host* host, const char* kind, const char* asking) {
    if (host == nullptr) {
        core::Log::Error("heroes", std::string(asking) + ": no hero " + kind + " host handed over");
    }
    return host;
}

}  // namespace

// Overwrites all three slots at once: a null passed for one clears it, whatever was installed
// there before.
void Install(HeroContactHost* contact, HeroAbilitiesHost* abilities, HeroControlHost* control) {
    Slots() = Installed{contact, abilities, control};
}

HeroContactHost* Contact(const char* asking) {
    return Required(Slots().contact, "contact", asking);
}

HeroAbilitiesHost* Abilities(const char* asking) {
    return Required(Slots().abilities, "abilities", asking);
}

HeroControlHost* Control(const char* asking) {
    return Required(Slots().control, "control", asking);
}

}  // namespace herohosts
