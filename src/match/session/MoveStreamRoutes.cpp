/*
 * Keeps one process-wide raw pointer to the routes, null at first and after a statics reset; the
 * owner must install null before destroying them.
 */
#include "match/session/MoveStreamRoutes.h"

#include "core/Statics.h"

namespace {

MoveStreamRoutes*& Installed() {
    static MoveStreamRoutes* installed = [] {
        core::Statics::Register("MoveStreamRoutes", [] { Installed() = nullptr; });
        return static_cast<MoveStreamRoutes*>(nullptr);
    }();
    return installed;
}

}  // namespace

void MoveStreamRoutes::Install(MoveStreamRoutes* routes) {
    Installed() = routes;
}

MoveStreamRoutes* MoveStreamRoutes::Get() {
    return Installed();
}
