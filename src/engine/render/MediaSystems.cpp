/*
 * Ties animation, tweens, audio, effects, presenting and texture release to the runtime's frame
 * hooks. The hooks share one token, and a weak reference to it tells EnsureHooks whether they are
 * still in place, so repeated calls cost one check.
 */
#include "engine/render/MediaSystems.h"

#include <memory>

#include "core/Statics.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioBackend.h"
#include "engine/render/ActiveSet.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Presenter.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

// Alive exactly as long as the hooks that hold it: a runtime reset frees the hooks and with
// them the token, which tells EnsureHooks to add them again.
struct HookToken {};

// The second static registers the reset callback once, on the first call; the callback drops the
// weak reference, after which EnsureHooks installs again.
std::weak_ptr<HookToken>& Installed() {
    static std::weak_ptr<HookToken> installed;
    static const bool registered = [] {
        core::Statics::Register("engine::MediaSystems", [] { installed.reset(); });
        return true;
    }();
    (void)registered;
    return installed;
}

void StepAnimators() {
    for (const Ref<Animator>& a : ActiveSet<Animator>::Snapshot()) {
        if (Animator* animator = a.get())
            animator->StepFrame();
    }
}

void StepEffects() {
    // A step can run a stop action that disables or destroys objects, so each entry is checked
    // just before its own step and not once for the whole list.
    for (const Ref<ParticleSystem>& p : ActiveSet<ParticleSystem>::Snapshot()) {
        if (ParticleSystem* ps = p.get(); ps != nullptr && ps->isActiveAndEnabled())
            ps->StepFrame();
    }
    const float now = Time::time();
    for (const Ref<TrailRenderer>& t : ActiveSet<TrailRenderer>::Snapshot()) {
        if (TrailRenderer* trail = t.get(); trail != nullptr && trail->isActiveAndEnabled())
            trail->StepTrail(now);
    }
}

}  // namespace

void MediaSystems::EnsureHooks() {
    if (!Installed().expired())
        return;
    auto token = std::make_shared<HookToken>();
    Runtime& rt = Runtime::Get();
    rt.AddHook(
        Hook::Animators, [token] { StepAnimators(); }, HookOrder::kAnimators);
    rt.AddHook(
        Hook::Animators, [token] { Tweens::Step(); }, HookOrder::kTweens);
    rt.AddHook(
        Hook::Animators, [token] { Audio::Step(); }, HookOrder::kAudio);
    rt.AddHook(
        Hook::Present, [token] { StepEffects(); }, HookOrder::kEffects);
    rt.AddHook(
        Hook::Present, [token] { Presenters::PresentFrame(); }, HookOrder::kPresenter);
    rt.AddHook(
        Hook::ReleaseResources, [token] { TextureCache::ReleaseUnused(); },
        HookOrder::kTextureRelease);
    // The local token dies on return; from then on only the copies captured by the hooks keep this
    // weak reference alive.
    Installed() = token;
}

void MediaSystems::Install() {
    EnsureHooks();
    RegisterMediaComponents();
}

}  // namespace engine
