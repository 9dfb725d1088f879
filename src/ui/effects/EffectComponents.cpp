/*
 * Binds string names to the effect component types and to those of their fields that data may set.
 * RegisterEffectComponents is the one entry point and runs the five group functions of the
 * anonymous namespace. Each group chains Member calls onto a Register call, pairing a name with a
 * member pointer. The compiler checks the pointer but not the string, so renaming a C++ field
 * leaves its data name as it was, while editing a string changes the name that data must use. A
 * component also needs its header included here, and some headers declare several of the types.
 */
#include "ui/effects/EffectComponents.h"

#include "core/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/effects/AnimateShader.h"
#include "ui/effects/BaseColorLerp.h"
#include "ui/effects/FadeImageLoop.h"
#include "ui/effects/FixRotation.h"
#include "ui/effects/FixScale.h"
#include "ui/effects/FluidLayer.h"
#include "ui/effects/ForcedDisable.h"
#include "ui/effects/FpsCounter.h"
#include "ui/effects/GreyScaler.h"
#include "ui/effects/GreyScalerObject.h"
#include "ui/effects/ObjectFollower.h"
#include "ui/effects/ParticleSystemController.h"
#include "ui/effects/PlayRandom.h"
#include "ui/effects/RecTransformFollower.h"
#include "ui/effects/RetroGameShader.h"
#include "ui/effects/Rotate.h"
#include "ui/effects/RotateOnMove.h"
#include "ui/effects/SelfDestroy.h"
#include "ui/effects/ShowFPS.h"
#include "ui/effects/ShowHeroSpeed.h"
#include "ui/effects/TrailParticles.h"
#include "ui/effects/TransformFollower.h"
#include "ui/effects/TransformPositionCopy.h"
#include "ui/effects/TransformTransfert.h"
#include "ui/effects/test_highlight.h"

namespace {

using engine::ComponentRegistry;

// A new field becomes settable from data only once it has its own Member line here; declaring it
// in the class is not enough.
void RegisterSmallEffects() {
    ComponentRegistry::Register<Rotate>("Rotate").Member("speedFactor", &Rotate::speedFactor);
    ComponentRegistry::Register<RotateOnMove>("RotateOnMove")
        .Member("goHeroOwner", &RotateOnMove::goHeroOwner)
        .Member("overrideSpeed", &RotateOnMove::overrideSpeed);
    // No members: the length of a leg is a compile-time constant and the coroutine handle is
    // private, so there is nothing to tune from data.
    ComponentRegistry::Register<BaseColorLerp>("BaseColorLerp");
    // fadeTimer and baseColor stay out because Start sets them, the timer at random and the colour
    // from the picture. isFadingOut is in, so a loop can begin with a fade out: with the default
    // alphas it then starts near opaque instead of near clear.
    ComponentRegistry::Register<FadeImageLoop>("FadeImageLoop")
        .Member("TIME_TO_FADE", &FadeImageLoop::TIME_TO_FADE)
        .Member("TIME_TO_STAY", &FadeImageLoop::TIME_TO_STAY)
        .Member("AlphaMax", &FadeImageLoop::AlphaMax)
        .Member("AlphaMin", &FadeImageLoop::AlphaMin)
        .Member("isFadingOut", &FadeImageLoop::isFadingOut);
    // This one goes to core::Reflect and not to ComponentRegistry, since it is animator
    // controllers that look it up. Moving it to the other registry would change who can find it.
    core::Reflect::Register<PlayRandom>("PlayRandom").Member("randomized", &PlayRandom::randomized);
    ComponentRegistry::Register<AnimateShader>("AnimateShader");
    ComponentRegistry::Register<RetroGameShader>("RetroGameShader")
        .Member("pixelSize", &RetroGameShader::pixelSize)
        .Member("gamma", &RetroGameShader::gamma)
        .Member("gradation", &RetroGameShader::gradation)
        .Member("dither", &RetroGameShader::dither)
        .Member("crtTexture", &RetroGameShader::crtTexture)
        .Member("crtColorGain", &RetroGameShader::crtColorGain)
        .Member("crtTextureScale", &RetroGameShader::crtTextureScale)
        .Member("crtCurve", &RetroGameShader::crtCurve)
        .Member("grayScaleFactor", &RetroGameShader::grayScaleFactor)
        .Member("grayScaleRatio", &RetroGameShader::grayScaleRatio)
        .Member("shader", &RetroGameShader::shader);
}

// Most of these types hold a reference to another object or transform as a member, so what they
// follow can be wired up in data.
void RegisterFollowers() {
    ComponentRegistry::Register<TransformFollower>("TransformFollower")
        .Member("transformToFollow", &TransformFollower::transformToFollow)
        .Member("follow", &TransformFollower::follow)
        .Member("speed", &TransformFollower::speed);
    ComponentRegistry::Register<TransformPositionCopy>("TransformPositionCopy")
        .Member("target", &TransformPositionCopy::target)
        .Member("mode", &TransformPositionCopy::mode)
        .Member("x", &TransformPositionCopy::x)
        .Member("y", &TransformPositionCopy::y)
        .Member("z", &TransformPositionCopy::z);
    // The names keep the spelling of the class, here "Transfert"; a corrected spelling would no
    // longer match data written with this one. Each axis of position, rotation and scale has its
    // own entry.
    ComponentRegistry::Register<TransformTransfert>("TransformTransfert")
        .Member("source", &TransformTransfert::source)
        .Member("target", &TransformTransfert::target)
        .Member("eventEnable", &TransformTransfert::eventEnable)
        .Member("eventDisable", &TransformTransfert::eventDisable)
        .Member("positionX", &TransformTransfert::positionX)
        .Member("positionY", &TransformTransfert::positionY)
        .Member("positionZ", &TransformTransfert::positionZ)
        .Member("rotationX", &TransformTransfert::rotationX)
        .Member("rotationY", &TransformTransfert::rotationY)
        .Member("rotationZ", &TransformTransfert::rotationZ)
        .Member("scaleX", &TransformTransfert::scaleX)
        .Member("scaleY", &TransformTransfert::scaleY)
        .Member("scaleZ", &TransformTransfert::scaleZ);
    // Its target is given by code only (SetTarget).
    ComponentRegistry::Register<RecTransformFollower>("RecTransformFollower");
    ComponentRegistry::Register<ObjectFollower>("ObjectFollower")
        .Member("goToFollow", &ObjectFollower::goToFollow);
}

// FixRotation.h and ForcedDisable.h each declare two components, and both of each pair need their
// own Register call.
void RegisterPoseKeepers() {
    // SavedZ is not offered as a member, because Start overwrites it from the local player's side.
    ComponentRegistry::Register<FixRotation>("FixRotation");
    ComponentRegistry::Register<FixRotationAndChildren>("FixRotationAndChildren");
    // FixScale reads these three on every Update, so a changed value shows at the next update
    // without any restart.
    ComponentRegistry::Register<FixScale>("FixScale")
        .Member("fixedScaleX", &FixScale::fixedScaleX)
        .Member("fixedScaleY", &FixScale::fixedScaleY)
        .Member("fixedScaleZ", &FixScale::fixedScaleZ);
    ComponentRegistry::Register<ForcedDisable>("ForcedDisable");
    ComponentRegistry::Register<ForcedEnable>("ForcedEnable");
    ComponentRegistry::Register<SelfDestroy>("SelfDestroy")
        .Member("mode", &SelfDestroy::mode)
        .Member("delay", &SelfDestroy::delay)
        .Member("timer", &SelfDestroy::timer);
}

// The four fluid types all come from FluidLayer.h. Their references point from the emitters and
// the layer to a FluidSimulation2D, which is itself registered here as a component.
void RegisterEffectDrivers() {
    // updateGradient is left out: it is a signal that FluidLayer raises and lowers at run time,
    // not a setting.
    ComponentRegistry::Register<FluidSimulation2D>("FluidSimulation2D")
        .Member("colorGradient", &FluidSimulation2D::colorGradient);
    // A simulation set here in data holds only until the object goes through FluidLayer::AddFluid,
    // which overwrites it with the layer's own. The same goes for the velocity emitter's fluid.
    ComponentRegistry::Register<FluidParticleEmitter>("FluidParticleEmitter")
        .Member("simulation", &FluidParticleEmitter::simulation);
    ComponentRegistry::Register<FluidVelocityEmitter>("FluidVelocityEmitter")
        .Member("fluid", &FluidVelocityEmitter::fluid)
        .Member("speed", &FluidVelocityEmitter::speed);
    ComponentRegistry::Register<FluidLayer>("FluidLayer")
        .Member("fluidSimulator", &FluidLayer::fluidSimulator);
    ComponentRegistry::Register<TrailParticles>("TrailParticles")
        .Member("travelTime", &TrailParticles::travelTime)
        .Member("category", &TrailParticles::category);
    ComponentRegistry::Register<ParticleSystemController>("ParticleSystemController")
        .Member("actionOnDone", &ParticleSystemController::actionOnDone)
        .Member("scaleParticleBoxShapeToParent",
                &ParticleSystemController::scaleParticleBoxShapeToParent)
        .Member("transformSizeToBoxShapeScaleRatio",
                &ParticleSystemController::transformSizeToBoxShapeScaleRatio);
    // Only the inputs are members. The snapshots hold the materials to give back and are filled by
    // SetGrey, and a list that was not empty from the start would make SetGrey return at once.
    ComponentRegistry::Register<GreyScaler>("GreyScaler")
        .Member("targets", &GreyScaler::targets)
        .Member("greyScaleMaterial", &GreyScaler::greyScaleMaterial);
    // It has no target list, unlike GreyScaler, because it gathers the pictures below its object
    // each time it greys.
    ComponentRegistry::Register<GreyScalerObject>("GreyScalerObject")
        .Member("greyScaleMaterial", &GreyScalerObject::greyScaleMaterial);
    // A pure marker with no fields: GreyScalerObject only tests whether a picture has it. Its name
    // is spelt with "Gray" while the two components above use "Grey".
    ComponentRegistry::Register<GrayScaleIgnore>("GrayScaleIgnore");
}

void RegisterTestDisplays() {
    // The sample buffer, index and counters are working state that FpsCounter fills itself, so the
    // refresh interval is the only setting.
    ComponentRegistry::Register<FpsCounter>("FpsCounter")
        .Member("refreshRate", &FpsCounter::refreshRate);
    ComponentRegistry::Register<ShowFPS>("ShowFPS").Member("textFPS", &ShowFPS::textFPS);
    ComponentRegistry::Register<ShowHeroSpeed>("ShowHeroSpeed");
    ComponentRegistry::Register<test_highlight>("test_highlight");
}

}  // namespace

// No group uses a result of another, so their order carries no meaning. A new group function has
// to be called from here to take effect.
void RegisterEffectComponents() {
    RegisterSmallEffects();
    RegisterFollowers();
    RegisterPoseKeepers();
    RegisterEffectDrivers();
    RegisterTestDisplays();
}
