/*
 * Makes the curve types known by name, in three groups: curves and their panels, meshes, and
 * animations. Types that live on scene objects go to the ComponentRegistry, while plain values
 * such as loops, meshes and clips go to core::Reflect. In each group the plain types come first,
 * ahead of the components. The strings are the keys that data files use, so renaming one breaks
 * the files that hold it.
 */
#include "ui/curves/CurveComponents.h"

#include "core/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/curves/QGCurveInstance.h"
#include "ui/curves/QGCurveInstanceKey.h"
#include "ui/curves/QGCurveMesh.h"
#include "ui/curves/QGCurvePanel.h"
#include "ui/curves/QGCurvePanelScroller.h"
#include "ui/curves/QGLoop.h"
#include "ui/curves/ScalingAnimation.h"
#include "ui/curves/TranslateAnimation.h"

namespace {

void RegisterCurves() {
    // A plain value with a single field, not a component, hence core::Reflect and not the
    // ComponentRegistry.
    core::Reflect::Register<QGLoop>("QGLoop").Member("length", &QGLoop::length);
    engine::ComponentRegistry::Register<QGCurveInstance>("QGCurveInstance")
        .Member("controls", &QGCurveInstance::controls)
        .Member("degre", &QGCurveInstance::degre);
    engine::ComponentRegistry::Register<QGCurveInstanceKey>("QGCurveInstanceKey")
        .Member("curve", &QGCurveInstanceKey::curve)
        .Member("percentPosition", &QGCurveInstanceKey::percentPosition);
    engine::ComponentRegistry::Register<QGCurvePanel>("QGCurvePanel")
        .Member("items", &QGCurvePanel::items)
        .Member("curveKeys", &QGCurvePanel::curveKeys)
        .Member("curve", &QGCurvePanel::curve)
        .Member("rollPosition", &QGCurvePanel::rollPosition);
    // onRoll and onSnap go through a getter and a setter because only the persistent calls of each
    // event are scene data. Setting them replaces that part and leaves the rest of the event
    // object as it is.
    engine::ComponentRegistry::Register<QGCurvePanelScroller>("QGCurvePanelScroller")
        .Member("inverseTranslation", &QGCurvePanelScroller::inverseTranslation)
        .Member("curvePanel", &QGCurvePanelScroller::curvePanel)
        .Property(
            "onRoll", [](const QGCurvePanelScroller& s) { return s.onRoll.persistent; },
            [](QGCurvePanelScroller& s, engine::PersistentCalls c) { s.onRoll.persistent = c; })
        .Property(
            "onSnap", [](const QGCurvePanelScroller& s) { return s.onSnap.persistent; },
            [](QGCurvePanelScroller& s, engine::PersistentCalls c) { s.onSnap.persistent = c; });
}

void RegisterMeshes() {
    // Registered without members of its own, so that the stroke below can name it as its base.
    core::Reflect::Register<QGCurveMesh>("QGCurveMesh");
    core::Reflect::Register<QGCurveMeshStroke>("QGCurveMeshStroke")
        .Base<QGCurveMesh>()
        .Member("precision", &QGCurveMeshStroke::precision);
    // The key here is _precision, with an underscore, while the stroke's is precision. Keys follow
    // the member names exactly, so the two are not interchangeable in a file.
    engine::ComponentRegistry::Register<QGCurveMeshInstance>("QGCurveMeshInstance")
        .Member("_precision", &QGCurveMeshInstance::_precision)
        .Member("curve", &QGCurveMeshInstance::curve)
        .Member("meshGenerator", &QGCurveMeshInstance::meshGenerator);
}

void RegisterAnimations() {
    // curveclips::FromTable finds a clip class by its type and throws ReflectError when it is not
    // registered, so this must run before a clip is built from a table. For {"_mode": 1,
    // "_unifiedCurve": [[0, 1], [1, 2]]} it sets those two members and leaves the other curves at
    // their defaults.
    core::Reflect::Register<ScalingAnimationClip>("ScalingAnimationClip")
        .Member("_mode", &ScalingAnimationClip::_mode)
        .Member("_xCurve", &ScalingAnimationClip::_xCurve)
        .Member("_yCurve", &ScalingAnimationClip::_yCurve)
        .Member("_zCurve", &ScalingAnimationClip::_zCurve)
        .Member("_unifiedCurve", &ScalingAnimationClip::_unifiedCurve);
    // Has neither _mode nor _unifiedCurve: a translation clip's table that names one of them is
    // refused as having an unknown key.
    core::Reflect::Register<TranslateAnimationClip>("TranslateAnimationClip")
        .Member("_xCurve", &TranslateAnimationClip::_xCurve)
        .Member("_yCurve", &TranslateAnimationClip::_yCurve)
        .Member("_zCurve", &TranslateAnimationClip::_zCurve);
    // The component has the clip's five fields under the same names, besides _clip itself, so a
    // scene can give curves directly or name a clip. A field added to the clip has to be added
    // here separately if scenes should set it too.
    engine::ComponentRegistry::Register<ScalingAnimation>("ScalingAnimation")
        .Member("_target", &ScalingAnimation::_target)
        .Member("_useOriginalScaleOnAnimation", &ScalingAnimation::_useOriginalScaleOnAnimation)
        .Member("_restoreOriginalScaleWhenDisabled",
                &ScalingAnimation::_restoreOriginalScaleWhenDisabled)
        .Member("_resetAnimationWhenEnabled", &ScalingAnimation::_resetAnimationWhenEnabled)
        .Member("_mode", &ScalingAnimation::_mode)
        .Member("_xCurve", &ScalingAnimation::_xCurve)
        .Member("_yCurve", &ScalingAnimation::_yCurve)
        .Member("_zCurve", &ScalingAnimation::_zCurve)
        .Member("_unifiedCurve", &ScalingAnimation::_unifiedCurve)
        .Member("_clip", &ScalingAnimation::_clip)
        .Member("_elapsed", &ScalingAnimation::_elapsed);
    // Mirrors the scaling animation's layout with _space in place of _mode, and has no unified
    // curve.
    engine::ComponentRegistry::Register<TranslateAnimation>("TranslateAnimation")
        .Member("_target", &TranslateAnimation::_target)
        .Member("_space", &TranslateAnimation::_space)
        .Member("_restoreOriginalTranslationWhenDisabled",
                &TranslateAnimation::_restoreOriginalTranslationWhenDisabled)
        .Member("_resetAnimationWhenEnabled", &TranslateAnimation::_resetAnimationWhenEnabled)
        .Member("_xCurve", &TranslateAnimation::_xCurve)
        .Member("_yCurve", &TranslateAnimation::_yCurve)
        .Member("_zCurve", &TranslateAnimation::_zCurve)
        .Member("_clip", &TranslateAnimation::_clip)
        .Member("_elapsed", &TranslateAnimation::_elapsed);
}

}  // namespace

void RegisterCurveComponents() {
    RegisterCurves();
    RegisterMeshes();
    RegisterAnimations();
}
