/*
 * Passes finished effects to one registered callback, or deactivates them while none is set. The
 * callback lives in a single process-wide slot, so a new releaser replaces the previous one.
 */
#include "app/pools/EffectPool.h"

#include "core/Statics.h"

namespace {

EffectPool::Releaser& Current() {
    static EffectPool::Releaser releaser;
    static const bool registered = [] {
        core::Statics::Register("EffectPool", [] { releaser = nullptr; });
        return true;
    }();
    (void)registered;
    return releaser;
}

}  // namespace

// An empty std::function tests false, which selects the fallback; the category is then unused.
void EffectPool::ReleaseGO(engine::GameObject* object, int32_t category) {
    if (object == nullptr)
        return;
    if (const Releaser& release = Current())
        release(object, category);
    else
        object->SetActive(false);
}

void EffectPool::SetReleaser(Releaser releaser) {
    Current() = std::move(releaser);
}
