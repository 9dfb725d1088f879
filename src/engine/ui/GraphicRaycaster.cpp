/*
 * Flattens the hierarchy of the root canvases into one list of enabled graphics, sorts it bottom
 * to top, and reads from it what to draw in which order and which graphics a screen point hits.
 * Both entry points take a scratch, let CollectSorted fill it through Walker, and then read it:
 * DrawOrder forward, RaycastAll backward so that the top-most hit comes first. The list is rebuilt
 * on each call, so a change in the hierarchy needs no notice here.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FastCast.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScratchStack.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// SortKey compares this rank first, so no sortingOrder can lift a world-space canvas above an
// overlay one. A value outside the enum ranks as overlay.
int ModeRank(RenderMode mode) {
    switch (mode) {
        case RenderMode::WorldSpace:
            return 0;
        case RenderMode::ScreenSpaceCamera:
            return 1;
        case RenderMode::ScreenSpaceOverlay:
            return 2;
    }
    return 2;
}

struct DrawEntry {
    Graphic* graphic;
    bool raycastable;  // a GraphicRaycaster sits on a canvas above
    // Sorting: bigger draws later (on top).
    int modeRank;
    int32_t sortingOrder;
    int rootIndex;
    int layerIndex;  // 0 for the root canvas, then each overriding canvas in hierarchy order
    int depth;
};

// Depth-first walk that appends to the caller's list, which must outlive the walker. One walker
// serves several roots because Root resets the counters.
class Walker {
public:
    explicit Walker(std::vector<DrawEntry>& out) : entries(out) {}

    std::vector<DrawEntry>& entries;

    void Root(Canvas& canvas, int rootIndex) {
        rootIndex_ = rootIndex;
        modeRank_ = ModeRank(canvas.renderMode);
        layers_ = 0;
        depth_ = 0;
        Visit(canvas.transform(), canvas.sortingOrder, 0, false, true);
    }

private:
    // sortingOrder, layer and raycastable are passed by value: a canvas or raycaster on this
    // object changes them for its own graphics and its subtree, but not for its siblings.
    void Visit(Transform* t, int32_t sortingOrder, int layer, bool raycastable, bool isRoot) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy())
            return;
        // Canvases and raycasters are read in a pass of their own before the graphics, so the
        // order of components on the object does not matter.
        go->ForEachComponent([&](Component* c) {
            auto* canvas = FastCast<Canvas>(c);
            if (!isRoot && canvas != nullptr && canvas->enabled() && canvas->overrideSorting) {
                sortingOrder = canvas->sortingOrder;
                // With equal sorting orders the layer decides: a nested overriding canvas with
                // order 0 in a root of order 0 gets layer 1, so its graphics draw over the root's
                // own, even those that come later in the hierarchy.
                layer = ++layers_;
            }
            if (auto* r = FastCast<GraphicRaycaster>(c); r != nullptr && r->enabled())
                raycastable = true;
        });
        ForEachComponentOf<Graphic>(go, [&](Graphic& g) {
            if (g.enabled())
                entries.push_back(DrawEntry{&g, raycastable, modeRank_, sortingOrder, rootIndex_,
                                            layer, depth_++});
        });
        for (int32_t i = 0; i < t->childCount(); ++i) {
            Transform* child = t->GetChild(i);
            // A disabled nested canvas hides its subtree.
            bool hidden = false;
            ForEachComponentOf<Canvas>(child->gameObject(),
                                       [&hidden](Canvas& c) { hidden = hidden || !c.enabled(); });
            if (!hidden)
                Visit(child, sortingOrder, layer, raycastable, false);
        }
    }

    int rootIndex_ = 0;
    int modeRank_ = 0;
    int layers_ = 0;
    int depth_ = 0;
};

// Tuples compare left to right: an overlay entry (2, 0, ...) sorts after a world-space entry (0,
// 100, ...), and depth only decides within one layer of one root.
auto SortKey(const DrawEntry& e) {
    return std::make_tuple(e.modeRank, e.sortingOrder, e.rootIndex, e.layerIndex, e.depth);
}

// The working lists of one collection. Raycasts run hit filters, which could raycast again,
// so each depth has its own.
struct Scratch {
    std::vector<Canvas*> roots;
    std::vector<DrawEntry> entries;

    void Release() {
        roots.clear();
        entries.clear();
    }
};

ScratchStack<Scratch>::Lease TakeScratch() {
    static ScratchStack<Scratch> scratch;
    return scratch.Take();
}

// Every drawn graphic into s.entries, bottom first. The sort keys are unique (depth counts
// within a root), so an in-place sort gives the stable order without a buffer.
void CollectSorted(Scratch& s) {
    s.entries.clear();
    Walker walker(s.entries);
    // The position in this list becomes rootIndex, so it breaks ties between roots of equal mode
    // and sorting order.
    UISystem::RootCanvases(s.roots);
    for (size_t i = 0; i < s.roots.size(); ++i)
        walker.Root(*s.roots[i], static_cast<int>(i));
    std::sort(s.entries.begin(), s.entries.end(),
              [](const DrawEntry& a, const DrawEntry& b) { return SortKey(a) < SortKey(b); });
}

bool FacesScreen(const Graphic& g) {
    const core::Vector3 forward = g.transform()->rotation() * core::Vector3::forward();
    return forward.z > 0.0f;
}

}  // namespace

std::vector<Graphic*> GraphicRaycaster::DrawOrder() {
    std::vector<Graphic*> graphics;
    DrawOrder(graphics);
    return graphics;
}

void GraphicRaycaster::DrawOrder(std::vector<Graphic*>& out) {
    out.clear();
    const auto scratch = TakeScratch();
    CollectSorted(*scratch);
    for (const DrawEntry& e : scratch->entries)
        out.push_back(e.graphic);
}

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(core::Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    RaycastAll(screenPoint, hits);
    return hits;
}

void GraphicRaycaster::RaycastAll(core::Vector2 screenPoint, std::vector<RaycastResult>& hits) {
    hits.clear();
    // entries below refers into this lease, so it has to live until the loop ends.
    const auto scratch = TakeScratch();
    CollectSorted(*scratch);
    const std::vector<DrawEntry>& entries = scratch->entries;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!it->raycastable || !g->raycastTarget)
            continue;
        RectTransform* rt = g->rectTransform();
        if (rt == nullptr)
            continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint))
            continue;
        // A graphic turned away counts only if the raycaster on its root canvas has
        // ignoreReversedGraphics off. A root without a raycaster is treated as ignoring reversed
        // graphics.
        if (!FacesScreen(*g)) {
            const Canvas* root = Canvas::RootCanvasOf(g->gameObject());
            const GraphicRaycaster* raycaster =
                root ? root->GetComponent<GraphicRaycaster>() : nullptr;
            if (raycaster == nullptr || raycaster->ignoreReversedGraphics)
                continue;
        }
        if (!g->Raycast(screenPoint))
            continue;
        RaycastResult hit;
        hit.gameObject = g->gameObject();
        hit.graphic = g;
        hit.module = RaycastResult::Module::UI;
        hit.screenPosition = screenPoint;
        RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screenPoint,
                                                                 hit.worldPosition);
        hit.sortingOrder = it->sortingOrder;
        hit.depth = it->depth;
        // Counts the hits found so far, so 0 is the top-most.
        hit.index = static_cast<int32_t>(hits.size());
        hits.push_back(hit);
    }
}

}  // namespace engine
