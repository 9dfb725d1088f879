// Scene-file registration of the media components and the reflection of their small value
// types.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MediaSystems.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

// Adds the three fields that the renderers below have in common to a component's builder. It is a
// template because each component has its own ClassBuilder type, while the member pointers name
// Renderer, so T must derive from Renderer. The callers keep their builder in a named variable so
// that they can pass it here by reference and then go on adding fields of their own.
template <class T>
void RendererMembers(core::ClassBuilder<T>& b) {
    b.Member("sortingLayerName", &Renderer::sortingLayerName)
        .Member("sortingOrder", &Renderer::sortingOrder)
        .Member("sharedMaterial", &Renderer::sharedMaterial);
}

// Each block takes the same steps: register the type under its scene name, add the common renderer
// fields, then add its own. The strings are the keys a scene file uses, so changing one breaks
// scenes that contain it, while renaming only the C++ member does not.
void RegisterRenderers() {
    auto sprite = ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    RendererMembers(sprite);
    sprite.Member("sprite", &SpriteRenderer::sprite)
        .Member("color", &SpriteRenderer::color)
        .Member("flipX", &SpriteRenderer::flipX)
        .Member("flipY", &SpriteRenderer::flipY)
        .Member("drawMode", &SpriteRenderer::drawMode)
        .Member("size", &SpriteRenderer::size)
        .Member("maskInteraction", &SpriteRenderer::maskInteraction);

    auto line = ComponentRegistry::Register<LineRenderer>("LineRenderer");
    RendererMembers(line);
    // The points go through accessors instead of a member pointer: reading returns what
    // positions() gives, and writing passes the complete list to SetPositions in one call.
    line.Property(
            "positions", [](const LineRenderer& l) { return l.positions(); },
            [](LineRenderer& l, std::vector<core::Vector3> p) { l.SetPositions(std::move(p)); })
        .Member("startWidth", &LineRenderer::startWidth)
        .Member("endWidth", &LineRenderer::endWidth)
        .Member("widthMultiplier", &LineRenderer::widthMultiplier)
        .Member("startColor", &LineRenderer::startColor)
        .Member("endColor", &LineRenderer::endColor)
        .Member("useWorldSpace", &LineRenderer::useWorldSpace)
        .Member("loop", &LineRenderer::loop)
        .Member("numCapVertices", &LineRenderer::numCapVertices)
        .Member("numCornerVertices", &LineRenderer::numCornerVertices);

    auto trail = ComponentRegistry::Register<TrailRenderer>("TrailRenderer");
    RendererMembers(trail);
    trail.Member("time", &TrailRenderer::time)
        .Member("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Member("startWidth", &TrailRenderer::startWidth)
        .Member("endWidth", &TrailRenderer::endWidth)
        .Member("widthMultiplier", &TrailRenderer::widthMultiplier)
        .Member("colorGradient", &TrailRenderer::colorGradient)
        .Member("emitting", &TrailRenderer::emitting)
        .Member("autodestruct", &TrailRenderer::autodestruct);
}

// Flattens the main, emission and shape modules into one set of keys on the component. The module
// name is not part of a key, so two modules with a field of the same name would collide; such
// fields are written out by hand with a prefix.
void RegisterParticles() {
    auto ps = ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    RendererMembers(ps);
    // The modules' fields, flat: "duration", "loop", "startLifetime", "rateOverTime", ...
#define ARENA_MODULE_FIELD(module, field)                               \
    ps.Property(                                                        \
        #field, [](const ParticleSystem& p) { return p.module.field; }, \
        [](ParticleSystem& p, decltype(ParticleSystem::module.field) v) { p.module.field = v; })
    // The field name is used twice: #field turns it into the key, and p.main.duration is the value
    // read and written. This line becomes a Property called "duration" whose setter takes a float,
    // the declared type of the field. A MinMax field such as startLifetime works the same way and
    // accepts either 2 or [1, 3] through the traits further down.
    ARENA_MODULE_FIELD(main, duration);
    ARENA_MODULE_FIELD(main, loop);
    ARENA_MODULE_FIELD(main, prewarm);
    ARENA_MODULE_FIELD(main, startDelay);
    ARENA_MODULE_FIELD(main, startLifetime);
    ARENA_MODULE_FIELD(main, startSpeed);
    ARENA_MODULE_FIELD(main, startSize);
    ARENA_MODULE_FIELD(main, startRotation);
    ARENA_MODULE_FIELD(main, startColor);
    ARENA_MODULE_FIELD(main, gravityModifier);
    // StepFrame multiplies the frame time by this, so 2 runs the effect twice as fast, and 0 or
    // less keeps it from advancing because Advance ignores steps that are not positive. Simulate
    // passes its seconds straight to Advance, unscaled.
    ARENA_MODULE_FIELD(main, simulationSpeed);
    ARENA_MODULE_FIELD(main, useUnscaledTime);
    // Read in OnEnable, so changing it on a system that is already enabled has no effect until the
    // next enable.
    ARENA_MODULE_FIELD(main, playOnAwake);
    ARENA_MODULE_FIELD(main, maxParticles);
    ARENA_MODULE_FIELD(main, stopAction);
    // Emission and shape both have an enabled flag, so each gets a key of its own; the macro would
    // produce "enabled" twice.
    ps.Property(
        "emissionEnabled", [](const ParticleSystem& p) { return p.emission.enabled; },
        [](ParticleSystem& p, bool v) { p.emission.enabled = v; });
    ARENA_MODULE_FIELD(emission, rateOverTime);
    ARENA_MODULE_FIELD(emission, rateOverDistance);
    ARENA_MODULE_FIELD(emission, bursts);
    ps.Property(
        "shapeEnabled", [](const ParticleSystem& p) { return p.shape.enabled; },
        [](ParticleSystem& p, bool v) { p.shape.enabled = v; });
    ARENA_MODULE_FIELD(shape, shapeType);
    ARENA_MODULE_FIELD(shape, radius);
    ARENA_MODULE_FIELD(shape, angle);
    ps.Property(
        "shapePosition", [](const ParticleSystem& p) { return p.shape.position; },
        [](ParticleSystem& p, core::Vector3 v) { p.shape.position = v; });
    ps.Property(
        "shapeRotation", [](const ParticleSystem& p) { return p.shape.rotation; },
        [](ParticleSystem& p, core::Vector3 v) { p.shape.rotation = v; });
    ps.Property(
        "shapeScale", [](const ParticleSystem& p) { return p.shape.scale; },
        [](ParticleSystem& p, core::Vector3 v) { p.shape.scale = v; });
#undef ARENA_MODULE_FIELD
}

void RegisterLights() {
    ComponentRegistry::Register<Light2D>("Light2D")
        .Member("lightType", &Light2D::lightType)
        .Member("color", &Light2D::color)
        .Member("intensity", &Light2D::intensity)
        .Member("pointLightInnerRadius", &Light2D::pointLightInnerRadius)
        .Member("pointLightOuterRadius", &Light2D::pointLightOuterRadius)
        .Member("pointLightInnerAngle", &Light2D::pointLightInnerAngle)
        .Member("pointLightOuterAngle", &Light2D::pointLightOuterAngle)
        .Member("falloffIntensity", &Light2D::falloffIntensity)
        .Member("shadowIntensity", &Light2D::shadowIntensity)
        .Member("volumeIntensity", &Light2D::volumeIntensity)
        .Member("blendStyleIndex", &Light2D::blendStyleIndex)
        .Member("lightOrder", &Light2D::lightOrder)
        .Member("targetSortingLayers", &Light2D::targetSortingLayers)
        .Member("lightCookieSprite", &Light2D::lightCookieSprite)
        .Member("shapePath", &Light2D::shapePath);
    // The key "shapePath" appears here and on Light2D without a clash, because each belongs to its
    // own component's registration.
    ComponentRegistry::Register<ShadowCaster2D>("ShadowCaster2D")
        .Member("castsShadows", &ShadowCaster2D::castsShadows)
        .Member("selfShadows", &ShadowCaster2D::selfShadows)
        .Member("useRendererSilhouette", &ShadowCaster2D::useRendererSilhouette)
        .Member("shapePath", &ShadowCaster2D::shapePath);
}

void RegisterAnimationAndAudio() {
    // The controller sits behind an accessor pair, so a scene value takes the same path as a call
    // to SetRuntimeAnimatorController from game code.
    ComponentRegistry::Register<Animator>("Animator")
        .Property(
            "controller", [](const Animator& a) { return a.runtimeAnimatorController(); },
            [](Animator& a, std::shared_ptr<AnimatorController> c) {
                a.SetRuntimeAnimatorController(std::move(c));
            })
        .Member("speed", &Animator::speed)
        .Member("updateMode", &Animator::updateMode)
        .Member("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable)
        .Member("fireEvents", &Animator::fireEvents);
    // Volume and pitch go through SetVolume and SetPitch, so whatever those setters do applies to
    // scene values too; the other entries are plain members.
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Member("clip", &AudioSource::clip)
        .Member("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .Property(
            "volume", [](const AudioSource& s) { return s.volume(); },
            [](AudioSource& s, float v) { s.SetVolume(v); })
        .Property(
            "pitch", [](const AudioSource& s) { return s.pitch(); },
            [](AudioSource& s, float v) { s.SetPitch(v); })
        .Member("loop", &AudioSource::loop)
        .Member("playOnAwake", &AudioSource::playOnAwake)
        .Member("mute", &AudioSource::mute)
        .Member("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Member("priority", &AudioSource::priority)
        .Member("spatialBlend", &AudioSource::spatialBlend)
        .Member("panStereo", &AudioSource::panStereo);
    // There are no fields to set; registering the name is what lets a scene file list the
    // component.
    ComponentRegistry::Register<AudioListener>("AudioListener");
}

}  // namespace

// MediaSystems::Install calls this, but EnsureHooks does not, so code that merely enables a media
// component gets the frame hooks and not the scene names.
void RegisterMediaComponents() {
    RegisterRenderers();
    RegisterParticles();
    RegisterLights();
    RegisterAnimationAndAudio();
    RegisterCameraComponent();
}

}  // namespace engine

namespace core {

// A constant is written as one number and a range as a two-element list, the two forms FromValue
// accepts. A list with equal ends, such as [3, 3], is therefore written back as 3.
Value ReflectTraits<engine::MinMax>::ToValue(const engine::MinMax& v) {
    if (v.min == v.max)
        return Value(v.min);
    return Value::List({Value(v.min), Value(v.max)});
}

engine::MinMax ReflectTraits<engine::MinMax>::FromValue(const Value& v) {
    if (v.IsNumber())
        return engine::MinMax(ReflectTraits<float>::FromValue(v));
    // Exactly two elements are needed: [1, 3] gives min 1 and max 3, while [1] or [1, 2, 3] falls
    // through to the error at the end. The ends are not reordered, so [3, 1] is kept as it is and
    // Sample sorts the two when it draws.
    if (v.IsList() && v.AsList()->Count() == 2) {
        const float lo = ReflectTraits<float>::FromValue(v.AsList()->At(0));
        const float hi = ReflectTraits<float>::FromValue(v.AsList()->At(1));
        if (!std::isfinite(lo) || !std::isfinite(hi))
            throw ReflectError("MinMax: not finite");
        return engine::MinMax(lo, hi);
    }
    detail::ThrowReflectValue(TypeName(), v);
}

std::string ReflectTraits<engine::MinMax>::TypeName() {
    return "MinMax";
}

Value ReflectTraits<engine::ParticleBurst>::ToValue(const engine::ParticleBurst& b) {
    return Value::Table({{"time", b.time},
                         {"count", b.count},
                         {"cycles", b.cycleCount},
                         {"interval", b.repeatInterval}});
}

// Starts from the defaults of ParticleBurst and overwrites just the keys that are present:
// {"count": 5} gives 5 particles at time 0, one cycle, interval 0.01. Unknown keys raise no error,
// so a misspelt one leaves its default in place.
engine::ParticleBurst ReflectTraits<engine::ParticleBurst>::FromValue(const Value& v) {
    if (!v.IsTable())
        detail::ThrowReflectValue(TypeName(), v);
    const Table& t = *v.AsTable();
    engine::ParticleBurst b;
    if (t.Contains("time"))
        b.time = ReflectTraits<float>::FromValue(t.Get("time"));
    if (t.Contains("count"))
        b.count = ReflectTraits<int32_t>::FromValue(t.Get("count"));
    if (t.Contains("cycles"))
        b.cycleCount = ReflectTraits<int32_t>::FromValue(t.Get("cycles"));
    if (t.Contains("interval"))
        b.repeatInterval = ReflectTraits<float>::FromValue(t.Get("interval"));
    // Both limits are allowed: 0 and 100000 pass, -1 and 100001 throw. Cycles and interval are not
    // limited here; EmitOverInterval bounds them when it uses them.
    if (b.count < 0 || b.count > 100000)
        throw ReflectError("ParticleBurst: count must be 0 to 100000");
    return b;
}

std::string ReflectTraits<engine::ParticleBurst>::TypeName() {
    return "ParticleBurst";
}

}  // namespace core
