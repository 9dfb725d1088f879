#include "engine/ui/UISystem.h"

#include <algorithm>
#include <memory>

#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FastCast.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/SceneMouseEvents.h"
#include "engine/ui/ScratchStack.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

namespace {

// One object of a layout pass, in pre-order.
struct Node {
    Ref<GameObject> go;
    int32_t parent = -1;  // the node of its parent when collected; -1 for the pass's root
    // The object's transform when collected and that as a rectangle (null when it is none), so
    // that the syncs need no cast while the object keeps that transform.
    const Transform* transform = nullptr;
    RectTransform* rectOf = nullptr;
    // The rectangle worked out by the last placement sync (when hasRect).
    const RectTransform* rect = nullptr;
    core::Rect bounds;
    bool hasRect = false;
};

enum class Change { Size, Children, Parent };

struct Changed {
    Ref<GameObject> go;
    Change change;
};

struct RootEntry {
    Ref<Canvas> canvas;
    int modeRank;
    int32_t sortingOrder;
    size_t keyBegin;  // its hierarchy key in PassBuffers::keys
    size_t keyLength;
};

// The working lists of one layout pass or canvas update (kept from frame to frame; passes nest,
// each depth has its own).
struct PassBuffers {
    std::vector<Node> nodes;
    std::vector<const GameObject*> controlled;  // objects holding a controller, sorted
    std::vector<std::pair<Transform*, int32_t>> stack;
    std::vector<Changed> changes;
    std::vector<RootEntry> roots;
    std::vector<int32_t> keys;

    // Handles are not kept past the pass (a weak handle keeps the object's memory block).
    void Release() {
        nodes.clear();
        controlled.clear();
        changes.clear();
        roots.clear();
    }
};

struct State {
    std::weak_ptr<int> hookToken;
    std::vector<Ref<Canvas>> canvases;
    RectTransformUtility::ScreenRay screenRay;
    RectTransformUtility::WorldToScreen worldToScreen;
};

State& S() {
    static State state;
    static const bool registered = [] {
        core::Statics::Register("engine.UISystem", [] { S() = State{}; });
        return true;
    }();
    (void)registered;
    return state;
}

// The controllers in existence (not reset with the statics: it follows the objects' own lives).
struct ControllerEntry {
    ILayoutController* controller;
    Ref<Component> component;  // found at the first pass that meets the controller
    bool resolved = false;
};

// Never freed: controllers may outlive the statics at exit.
std::vector<ControllerEntry>& Controllers() {
    static auto* controllers = new std::vector<ControllerEntry>();
    return *controllers;
}

// The active objects that hold a controller, sorted: only their components take part in the
// layout calls (the other elements have no input to work out).
void CollectControlled(PassBuffers& b) {
    b.controlled.clear();
    for (ControllerEntry& e : Controllers()) {
        if (!e.resolved) {
            auto* component = dynamic_cast<Component*>(e.controller);
            if (component == nullptr || component->gameObject() == nullptr)
                continue;  // not on an object yet
            e.component = Ref<Component>(component);
            e.resolved = true;
        }
        const Component* component = e.component.get();
        const GameObject* go = component != nullptr ? component->gameObject() : nullptr;
        if (go != nullptr && go->activeInHierarchy())
            b.controlled.push_back(go);
    }
    std::sort(b.controlled.begin(), b.controlled.end());
    b.controlled.erase(std::unique(b.controlled.begin(), b.controlled.end()), b.controlled.end());
}

using Lease = ScratchStack<PassBuffers>::Lease;

Lease TakeBuffers() {
    static ScratchStack<PassBuffers> buffers;
    return buffers.Take();
}

bool Receives(const Component* c) {
    if (const auto* b = FastCast<Behaviour>(c))
        return b->isActiveAndEnabled();
    return true;
}

// Active objects under root (root included), parents before children.
void CollectPreOrder(Transform& root, PassBuffers& b) {
    b.nodes.clear();
    b.stack.clear();
    b.stack.emplace_back(&root, -1);
    while (!b.stack.empty()) {
        const auto [t, parent] = b.stack.back();
        b.stack.pop_back();
        if (!t->gameObject()->activeInHierarchy())
            continue;
        const auto index = static_cast<int32_t>(b.nodes.size());
        Node& node = b.nodes.emplace_back();
        node.go = t->gameObject();
        node.parent = parent;
        node.transform = t;
        node.rectOf = FastCast<RectTransform>(t);
        for (int32_t i = t->childCount() - 1; i >= 0; --i)
            b.stack.emplace_back(t->GetChild(i), index);
    }
}

// The components of go that are an I and receive calls, over a snapshot: the calls are
// outside code, which may change the object's components.
template <class I, class F>
void ForEach(GameObject* go, F&& f) {
    if (go == nullptr)
        return;
    const ComponentSnapshot components(go);
    for (size_t k = 0; k < components.size(); ++k) {
        Component* c = components[k];
        if (c == nullptr)
            continue;  // destroyed by an earlier call
        if (auto* i = FastCast<I>(c); i != nullptr && Receives(c))
            f(*i);
    }
}

// The layout calls, on the nodes whose objects hold a controller (in pass order). False when
// no node holds one: then nothing was called.
bool RunLayout(const std::vector<Node>& nodes, const std::vector<const GameObject*>& controlled) {
    if (controlled.empty())
        return false;
    auto holds = [&controlled](const Node& node) {
        return std::binary_search(controlled.begin(), controlled.end(),
                                  static_cast<const GameObject*>(node.go.get()));
    };
    if (std::none_of(nodes.begin(), nodes.end(), holds))
        return false;
    auto input = [&nodes, &holds](bool horizontal) {
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            if (!holds(*it))
                continue;
            ForEach<ILayoutElement>(it->go.get(), [horizontal](ILayoutElement& e) {
                horizontal ? e.CalculateLayoutInputHorizontal() : e.CalculateLayoutInputVertical();
            });
        }
    };
    auto control = [&nodes, &holds](bool horizontal) {
        for (const Node& node : nodes) {
            if (!holds(node))
                continue;
            auto set = [horizontal](ILayoutController& c) {
                horizontal ? c.SetLayoutHorizontal() : c.SetLayoutVertical();
            };
            // A self controller sizes the object before a group on it places the children.
            ForEach<ILayoutSelfController>(node.go.get(), set);
            ForEach<ILayoutGroup>(node.go.get(), set);
        }
    };
    input(true);
    control(true);
    input(false);
    control(false);
    return true;
}

// The node before i whose rectangle the last sync worked out for parent, if any: normally the
// parent's own node; a layout hook may have moved the object since the walk.
const Node* KnownRect(const std::vector<Node>& nodes, size_t i, const RectTransform* parent) {
    const int32_t p = nodes[i].parent;
    if (p >= 0) {
        const Node& n = nodes[static_cast<size_t>(p)];
        if (n.hasRect && n.rect == parent)
            return &n;
    }
    for (size_t j = 0; j < i; ++j) {
        if (nodes[j].hasRect && nodes[j].rect == parent)
            return &nodes[j];
    }
    return nullptr;
}

// The object's transform as a rectangle: the one noted when collected while it is the same.
RectTransform* RectOf(const Node& node, GameObject& go) {
    Transform* t = go.transform();
    return t == node.transform ? node.rectOf : FastCast<RectTransform>(t);
}

// Top-down, so that each object finds its parent's rectangle already worked out; the
// rectangles stay in the nodes. True when some object's anchored position followed a move by
// code (see RectTransformUtility::UpdatePlacement).
bool SyncPlacement(std::vector<Node>& nodes) {
    bool moved = false;
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node& node = nodes[i];
        node.hasRect = false;
        GameObject* go = node.go.get();
        if (go == nullptr)
            continue;
        RectTransform* rt = RectOf(node, *go);
        if (rt == nullptr)
            continue;
        // Normally the parent is the parent's node, whose rectangle this sync has just worked out.
        const Transform* parentTransform = rt->parent();
        const Node* parentNode =
            node.parent >= 0 ? &nodes[static_cast<size_t>(node.parent)] : nullptr;
        const bool parentKnown = parentNode != nullptr && parentNode->hasRect &&
                                 static_cast<const Transform*>(parentNode->rect) == parentTransform;
        const RectTransform* parent =
            parentKnown ? parentNode->rect : FastCast<RectTransform>(parentTransform);
        if (parent == nullptr) {
            node.bounds = RectTransformUtility::GetRect(*rt);
        } else {
            const Node* known = parentKnown ? parentNode : KnownRect(nodes, i, parent);
            const core::Rect parentRect =
                known != nullptr ? known->bounds : RectTransformUtility::GetRect(*parent);
            moved = RectTransformUtility::UpdatePlacement(*rt, parentRect) || moved;
            node.bounds = RectTransformUtility::GetRect(*rt, parentRect.size());
        }
        node.rect = rt;
        node.hasRect = true;
    }
    return moved;
}

uint64_t ChildSignature(const Transform& t) {
    uint64_t h = 1469598103934665603ull;
    for (int32_t i = 0; i < t.childCount(); ++i) {
        h ^= static_cast<uint64_t>(static_cast<uint32_t>(t.GetChild(i)->GetInstanceID()));
        h *= 1099511628211ull;
    }
    return h ^ static_cast<uint64_t>(t.childCount());
}

void DetectChanges(const std::vector<Node>& nodes, std::vector<Changed>& changes) {
    changes.clear();
    for (const Node& node : nodes) {
        GameObject* go = node.go.get();
        if (go == nullptr)
            continue;
        RectTransform* rt = RectOf(node, *go);
        if (rt == nullptr)
            continue;
        UISystem::RectRecord& r = UISystem::Record(*rt);
        const core::Vector2 size = node.hasRect && node.rect == rt
                                       ? node.bounds.size()
                                       : RectTransformUtility::GetSize(*rt);
        if (r.hasSize && (size.x != r.size.x || size.y != r.size.y))
            changes.push_back(Changed{node.go, Change::Size});
        const uint64_t children = ChildSignature(*rt);
        if (r.hasChildren && children != r.children)
            changes.push_back(Changed{node.go, Change::Children});
        const int32_t parentId = rt->parent() ? rt->parent()->GetInstanceID() : 0;
        if (r.hasParent && parentId != r.parentId)
            changes.push_back(Changed{node.go, Change::Parent});
        r.size = size;
        r.hasSize = true;
        r.children = children;
        r.hasChildren = true;
        r.parentId = parentId;
        r.hasParent = true;
    }
    for (const Changed& changed : changes) {
        // The kind by value: clang before 16 takes no structured binding into a lambda.
        const Change change = changed.change;
        ForEach<UIBehaviour>(changed.go.get(), [change](UIBehaviour& b) {
            switch (change) {
                case Change::Size:
                    b.OnRectTransformDimensionsChange();
                    break;
                case Change::Children:
                    b.OnTransformChildrenChanged();
                    break;
                case Change::Parent:
                    b.OnTransformParentChanged();
                    break;
            }
        });
    }
}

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

// Appends the scene position, then the sibling indices from the root: the order objects
// appear in.
void AppendHierarchyKey(const GameObject* go, std::vector<int32_t>& keys) {
    const size_t begin = keys.size();
    for (const Transform* t = go->transform(); t != nullptr; t = t->parent())
        keys.push_back(t->GetSiblingIndex());
    const int32_t loaded = Runtime::Get().SceneIndex(go->scene());
    keys.push_back(loaded >= 0 ? loaded : 1 << 20);  // the persistent scene last
    std::reverse(keys.begin() + static_cast<std::ptrdiff_t>(begin), keys.end());
}

// Mode, then sorting order, then hierarchy order (a parent's key is a prefix of its
// children's and sorts first).
bool RootBefore(const RootEntry& a, const RootEntry& b, const std::vector<int32_t>& keys) {
    if (a.modeRank != b.modeRank)
        return a.modeRank < b.modeRank;
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder < b.sortingOrder;
    const auto ka = keys.begin() + static_cast<std::ptrdiff_t>(a.keyBegin);
    const auto kb = keys.begin() + static_cast<std::ptrdiff_t>(b.keyBegin);
    return std::lexicographical_compare(ka, ka + static_cast<std::ptrdiff_t>(a.keyLength), kb,
                                        kb + static_cast<std::ptrdiff_t>(b.keyLength));
}

// The root canvases into b.roots, bottom-most first.
void CollectRootCanvases(PassBuffers& b) {
    b.roots.clear();
    b.keys.clear();
    for (const Ref<Canvas>& ref : S().canvases) {
        Canvas* c = ref.get();
        if (c == nullptr || !c->isActiveAndEnabled() || !c->isRootCanvas())
            continue;
        const size_t begin = b.keys.size();
        AppendHierarchyKey(c->gameObject(), b.keys);
        b.roots.push_back(
            RootEntry{ref, ModeRank(c->renderMode), c->sortingOrder, begin, b.keys.size() - begin});
    }
    // Insertion sort: stable and in place (std::stable_sort takes a buffer), and roots are few.
    for (size_t i = 1; i < b.roots.size(); ++i) {
        for (size_t j = i; j > 0 && RootBefore(b.roots[j], b.roots[j - 1], b.keys); --j)
            std::swap(b.roots[j], b.roots[j - 1]);
    }
}

}  // namespace

namespace detail {

void AddLayoutController(ILayoutController* controller) {
    Controllers().push_back(ControllerEntry{controller, {}, false});
}

void RemoveLayoutController(ILayoutController* controller) {
    auto& list = Controllers();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].controller == controller) {
            list[i] = std::move(list.back());
            list.pop_back();
            return;
        }
    }
}

}  // namespace detail

void UISystem::EnsureInstalled() {
    State& s = S();
    if (!s.hookToken.expired())
        return;
    auto token = std::make_shared<int>(0);
    s.hookToken = token;
    Runtime::Get().AddHook(
        Hook::Input, [token] { UISystem::ProcessInput(); }, HookOrder::kUIInput);
    Runtime::Get().AddHook(
        Hook::UILayout, [token] { UISystem::UpdateCanvases(); }, HookOrder::kUILayout);
}

void UISystem::RegisterCanvas(Canvas* canvas) {
    auto& list = S().canvases;
    std::erase_if(
        list, [canvas](const Ref<Canvas>& c) { return c.get() == nullptr || c.get() == canvas; });
    list.emplace_back(canvas);
}

void UISystem::UnregisterCanvas(Canvas* canvas) {
    std::erase_if(S().canvases, [canvas](const Ref<Canvas>& c) {
        return c.get() == nullptr || c.get() == canvas;
    });
}

std::vector<Canvas*> UISystem::RootCanvases() {
    std::vector<Canvas*> roots;
    RootCanvases(roots);
    return roots;
}

void UISystem::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    const Lease lease = TakeBuffers();
    CollectRootCanvases(*lease);
    for (const RootEntry& e : lease->roots)
        out.push_back(e.canvas.get());
}

void UISystem::UpdateCanvases() {
    {
        const Lease lease = TakeBuffers();
        CollectRootCanvases(*lease);
        for (const RootEntry& root : lease->roots) {
            Canvas* canvas = root.canvas.get();
            if (canvas == nullptr)
                continue;                    // destroyed by the hooks of an earlier canvas
            CanvasScaler* scaler = nullptr;  // the first, as GetComponent finds it
            ForEachComponentOf<CanvasScaler>(canvas->gameObject(), [&scaler](CanvasScaler& c) {
                if (scaler == nullptr)
                    scaler = &c;
            });
            if (scaler != nullptr && scaler->enabled()) {
                scaler->Handle();
            } else {
                canvas->UpdateRootPlacement();
            }
            if (root.canvas && canvas->rectTransform() != nullptr)
                LayoutSubtree(*canvas->rectTransform());
        }
    }
}

void UISystem::LayoutSubtree(RectTransform& rt) {
    const Lease lease = TakeBuffers();
    CollectPreOrder(rt, *lease);
    // Moves made by code since the last pass reach the anchored positions before layout reads
    // them; then layout, then the local positions follow the anchors. With no layout call and
    // no move taken up, the second sync would work out and write the very same bits (the
    // rectangles do not depend on the positions): it is left out.
    const bool moved = SyncPlacement(lease->nodes);
    CollectControlled(*lease);
    if (RunLayout(lease->nodes, lease->controlled) || moved)
        SyncPlacement(lease->nodes);
    DetectChanges(lease->nodes, lease->changes);
}

void UISystem::ProcessInput() {
    Input::BeginFrame();
    if (EventSystem* system = EventSystem::current())
        system->Process(Input::frameEvents());
    SceneMouseEvents::Process(Input::frameEvents());
}

const RectTransformUtility::ScreenRay& UISystem::screenRay() {
    return S().screenRay;
}
const RectTransformUtility::WorldToScreen& UISystem::worldToScreen() {
    return S().worldToScreen;
}

void UISystem::SetCamera(RectTransformUtility::ScreenRay ray,
                         RectTransformUtility::WorldToScreen project) {
    S().screenRay = std::move(ray);
    S().worldToScreen = std::move(project);
}

}  // namespace engine
