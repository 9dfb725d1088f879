#include "match/api/MatchSessionScreens.h"

#include "core/Statics.h"

namespace {

MatchSessionScreens*& Installed() {
    static MatchSessionScreens* installed = [] {
        core::Statics::Register("MatchSessionScreens", [] { Installed() = nullptr; });
        return static_cast<MatchSessionScreens*>(nullptr);
    }();
    return installed;
}

}  // namespace

void MatchSessionScreens::Install(MatchSessionScreens* screens) {
    Installed() = screens;
}

MatchSessionScreens& MatchSessionScreens::Get() {
    static MatchSessionScreens none;
    MatchSessionScreens* installed = Installed();
    return installed != nullptr ? *installed : none;
}
