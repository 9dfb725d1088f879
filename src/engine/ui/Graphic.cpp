/*
 * Keeps a graphic's own colour apart from the state tint laid over it, and settles whether a point
 * that hit its rectangle really counts. The displayed colour is worked out anew on each call,
 * while the hit test climbs the parents and gives up at the first filter that refuses.
 */
#include "engine/ui/Graphic.h"

#include "core/Mathf.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/FastCast.h"

namespace engine {

void Graphic::CrossFadeColor(const core::Color& target, float duration, bool ignoreTimeScale,
                             bool useAlpha) {
    (void)duration;
    (void)ignoreTimeScale;
    // Without useAlpha the tint keeps its present alpha, such as one set by CrossFadeAlpha.
    const float alpha = tint_.a;
    tint_ = target;
    if (!useAlpha)
        tint_.a = alpha;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    (void)duration;
    (void)ignoreTimeScale;
    tint_.a = core::Mathf::Clamp01(alpha);
}

core::Color Graphic::displayedColor() const {
    core::Color c = color * tint_;
    // Alphas multiply: colour 0.8, tint 0.5 and groups 0.5 show as 0.2.
    c.a *= CanvasGroup::AlphaOf(gameObject());
    return c;
}

Canvas* Graphic::canvas() const {
    return Canvas::NearestCanvasOf(gameObject());
}

bool Graphic::Raycast(core::Vector2 screenPoint) {
    if (!isActiveAndEnabled())
        return false;
    bool ignoreParentGroups = false;
    for (Transform* t = transform(); t != nullptr; t = t->parent()) {
        bool stop = false;
        // The filters are outside code: walk a snapshot (it does not allocate, raycasts run
        // every frame while a finger moves).
        const ComponentSnapshot components(t->gameObject());
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i];
            if (c == nullptr)
                continue;  // destroyed by an earlier filter
            if (auto* canvas = FastCast<Canvas>(c);
                canvas != nullptr && canvas->enabled() && canvas->overrideSorting) {
                // Only the climb ends here: the remaining filters on this object are still asked.
                // A disabled canvas does not stop it.
                stop = true;
            }
            auto* filter = FastCast<ICanvasRaycastFilter>(c);
            if (filter == nullptr)
                continue;
            if (auto* b = FastCast<Behaviour>(c); b != nullptr && !b->enabled())
                continue;
            if (auto* group = FastCast<CanvasGroup>(c)) {
                // The group that sets the flag is still asked itself; groups met after it are
                // skipped, but filters of other kinds above still count.
                if (ignoreParentGroups)
                    continue;
                if (group->ignoreParentGroups())
                    ignoreParentGroups = true;
            }
            if (!filter->IsRaycastLocationValid(screenPoint))
                return false;
        }
        if (stop)
            break;
    }
    return true;
}

bool Graphic::TryGetAnimated(std::string_view property, float& value) const {
    // Animation reads and writes the base colour, so the tint stays untouched.
    return AnimatedColor::TryGet(color, property, value);
}

bool Graphic::TrySetAnimated(std::string_view property, float value) {
    return AnimatedColor::TrySet(color, property, value);
}

}  // namespace engine
