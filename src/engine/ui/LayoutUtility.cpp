/*
 * Answers how large an object wants to be by walking its components and letting the live layout
 * elements compete for each size. GetLayoutProperty settles one size through a caller's getter,
 * and the min, preferred and flexible getters are built on it; GetSizes settles all three for an
 * axis in a single walk with the same rule. Nothing is stored between calls, so the answers follow
 * the components' present state.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/FastCast.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// A component that is no Behaviour cannot be asked here whether it is enabled, so it counts as
// live.
bool Live(const Component* c) {
    if (const auto* b = FastCast<Behaviour>(c))
        return b->isActiveAndEnabled();
    return true;
}

}  // namespace

float LayoutUtility::GetLayoutProperty(const RectTransform& rt,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue) {
    float result = defaultValue;
    int best = -2147483647;
    // Layout reads sizes many times a frame: walk the components in place.
    rt.gameObject()->ForEachComponent([&](Component* c) {
        const auto* element = FastCast<ILayoutElement>(c);
        if (element == nullptr || !Live(c))
            return;
        const int priority = element->layoutPriority();
        if (priority < best)
            return;
        const float value = property(*element);
        // An unset size leaves before best is raised, so it cannot block a lower priority. With
        // priority 2 giving -1 and two elements of priority 1 giving 30 and 50, the result is 50.
        if (value < 0.0f)
            return;
        if (priority > best) {
            best = priority;
            result = value;
        } else if (value > result) {
            result = value;
        }
    });
    return result;
}

namespace {

// The winning value of one property: highest priority first, then the largest value.
struct Pick {
    float value;
    int priority = -2147483647;

    // Same rule as in GetLayoutProperty; a pick that gets no valid offer keeps the value it was
    // created with.
    void Offer(float v, int p) {
        if (v < 0.0f || p < priority)
            return;
        if (p > priority) {
            priority = p;
            value = v;
        } else if (v > value) {
            value = v;
        }
    }
};

}  // namespace

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform& rt, int axis) {
    // Separate picks let different elements win: one may set the min size and another, of lower
    // priority, the preferred.
    Pick min{0.0f};
    Pick preferred{0.0f};
    Pick flexible{0.0f};
    rt.gameObject()->ForEachComponent([&](Component* c) {
        const auto* e = FastCast<ILayoutElement>(c);
        if (e == nullptr || !Live(c))
            return;
        const int p = e->layoutPriority();
        min.Offer(axis == 0 ? e->minWidth() : e->minHeight(), p);
        preferred.Offer(axis == 0 ? e->preferredWidth() : e->preferredHeight(), p);
        flexible.Offer(axis == 0 ? e->flexibleWidth() : e->flexibleHeight(), p);
    });
    // Min and preferred can come from different elements, so min 40 with preferred 25 is reported
    // as 40 for both.
    return Sizes{min.value, std::max(min.value, preferred.value), flexible.value};
}

float LayoutUtility::GetMinSize(const RectTransform& rt, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rt, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rt, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rt, int axis) {
    const float preferred =
        axis == 0 ? GetLayoutProperty(
                        rt, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                  : GetLayoutProperty(
                        rt, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    return std::max(GetMinSize(rt, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rt, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rt, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rt) {
    bool ignored = false;
    rt.gameObject()->ForEachComponent([&ignored](Component* c) {
        const auto* ignorer = FastCast<ILayoutIgnorer>(c);
        // Once one live ignorer has said yes, the later ones are not asked.
        ignored = ignored || (ignorer != nullptr && Live(c) && ignorer->ignoreLayout());
    });
    return ignored;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (rt != nullptr)
        UISystem::LayoutSubtree(*rt);
}

}  // namespace engine
