/*
 * Stores the current hub in one unowned pointer that starts null; the first access also registers
 * a callback with Statics that clears it again.
 */
#include "match/api/TutorialGameListener.h"

#include "core/Statics.h"

namespace {

TutorialGameHub*& Installed() {
    static TutorialGameHub* installed = [] {
        core::Statics::Register("TutorialGameHub", [] { Installed() = nullptr; });
        return static_cast<TutorialGameHub*>(nullptr);
    }();
    return installed;
}

}  // namespace

TutorialGameHub* TutorialGameHub::Current() {
    return Installed();
}

void TutorialGameHub::Install(TutorialGameHub* hub) {
    Installed() = hub;
}
