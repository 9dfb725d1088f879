#pragma once

namespace engine {

// The media layer's place in the frame. On the current runtime it adds:
//   Hook::Animators        animators (order 0), tweens (10), audio sources and mixers (20);
//   Hook::Present          particle systems and trails (-100), then the presenter (0);
//   Hook::ReleaseResources pictures nobody holds leave the TextureCache.
// Media components call EnsureHooks when they are enabled, so tests need nothing more; the
// client calls Install at start-up.
class MediaSystems {
public:
    // Adds the hooks once per runtime (again after Runtime::Reset).
    static void EnsureHooks();
    // EnsureHooks and RegisterMediaComponents.
    static void Install();
};

// Registers SpriteRenderer, LineRenderer, TrailRenderer, ParticleSystem, Light2D,
// ShadowCaster2D, Animator, AudioSource and AudioListener for scene files.
void RegisterMediaComponents();

}  // namespace engine
