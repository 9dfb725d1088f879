/*
 * Keeps one replaceable reader function and answers with its current result, or PLAYER_1 while
 * none is set.
 */
#include "app/LocalPlayerSide.h"

#include "core/Statics.h"

namespace {

std::function<int32_t()>& Source() {
    static std::function<int32_t()> source;
    // A static initialiser runs once, so the reset is registered a single time.
    static const bool registered = [] {
        core::Statics::Register("LocalPlayerSide", [] { source = nullptr; });
        return true;
    }();
    (void)registered;
    return source;
}

}  // namespace

int32_t LocalPlayerSide::Get() {
    const auto& source = Source();
    return source ? source() : PLAYER_1;
}

void LocalPlayerSide::SetSource(std::function<int32_t()> source) {
    Source() = std::move(source);
}
