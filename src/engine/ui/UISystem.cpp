#include "engine/ui/UISystem.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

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
#include "engine/ui/UIBehaviour.h"

namespace engine {

namespace {

struct State {
    std::weak_ptr<int> hookToken;
    std::vector<Ref<Canvas>> canvases;
    std::unordered_map<const RectTransform*, UISystem::RectRecord> records;
    uint32_t pass = 0;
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

bool Receives(const Component* c) {
    if (const auto* b = FastCast<Behaviour>(c))
        return b->isActiveAndEnabled();
    return true;
}

// Active objects under root (root included), parents before children.
std::vector<Ref<GameObject>> PreOrder(Transform& root) {
    std::vector<Ref<GameObject>> order;
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (!t->gameObject()->activeInHierarchy())
            continue;
        order.emplace_back(t->gameObject());
        for (int32_t i = t->childCount() - 1; i >= 0; --i)
            stack.push_back(t->GetChild(i));
    }
    return order;
}

template <class I, class F>
void ForEach(GameObject* go, F&& f) {
    if (go == nullptr)
        return;
    for (Component* c : go->components()) {
        if (auto* i = FastCast<I>(c); i != nullptr && Receives(c))
            f(*i);
    }
}

void RunLayout(const std::vector<Ref<GameObject>>& order) {
    auto input = [&order](bool horizontal) {
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            ForEach<ILayoutElement>(it->get(), [horizontal](ILayoutElement& e) {
                horizontal ? e.CalculateLayoutInputHorizontal() : e.CalculateLayoutInputVertical();
            });
        }
    };
    auto control = [&order](bool horizontal) {
        for (const Ref<GameObject>& go : order) {
            auto set = [horizontal](ILayoutController& c) {
                horizontal ? c.SetLayoutHorizontal() : c.SetLayoutVertical();
            };
            // A self controller sizes the object before a group on it places the children.
            ForEach<ILayoutSelfController>(go.get(), set);
            ForEach<ILayoutGroup>(go.get(), set);
        }
    };
    input(true);
    control(true);
    input(false);
    control(false);
}

using RectMap = std::unordered_map<const RectTransform*, core::Rect>;

// Top-down, so that each object finds its parent's rectangle already worked out. Returns the
// rectangles.
RectMap SyncPlacement(const std::vector<Ref<GameObject>>& order) {
    RectMap rects;
    rects.reserve(order.size());
    for (const Ref<GameObject>& go : order) {
        if (go == nullptr)
            continue;
        auto* rt = FastCast<RectTransform>(go->transform());
        if (rt == nullptr)
            continue;
        const RectTransform* parent = FastCast<RectTransform>(rt->parent());
        if (parent == nullptr) {
            rects[rt] = RectTransformUtility::GetRect(*rt);
            continue;
        }
        auto known = rects.find(parent);
        const core::Rect parentRect =
            known != rects.end() ? known->second : RectTransformUtility::GetRect(*parent);
        RectTransformUtility::UpdatePlacement(*rt, parentRect);
        rects[rt] = RectTransformUtility::GetRect(*rt, parentRect.size());
    }
    return rects;
}

uint64_t ChildSignature(const Transform& t) {
    uint64_t h = 1469598103934665603ull;
    for (int32_t i = 0; i < t.childCount(); ++i) {
        h ^= static_cast<uint64_t>(static_cast<uint32_t>(t.GetChild(i)->GetInstanceID()));
        h *= 1099511628211ull;
    }
    return h ^ static_cast<uint64_t>(t.childCount());
}

enum class Change { Size, Children, Parent };

void DetectChanges(const std::vector<Ref<GameObject>>& order, const RectMap& rects) {
    std::vector<std::pair<Ref<GameObject>, Change>> changes;
    for (const Ref<GameObject>& go : order) {
        if (go == nullptr)
            continue;
        auto* rt = FastCast<RectTransform>(go->transform());
        if (rt == nullptr)
            continue;
        UISystem::RectRecord& r = UISystem::Record(*rt);
        auto known = rects.find(rt);
        const core::Vector2 size =
            known != rects.end() ? known->second.size() : RectTransformUtility::GetSize(*rt);
        if (r.hasSize && (size.x != r.size.x || size.y != r.size.y))
            changes.emplace_back(go, Change::Size);
        const uint64_t children = ChildSignature(*rt);
        if (r.hasChildren && children != r.children)
            changes.emplace_back(go, Change::Children);
        const int32_t parentId = rt->parent() ? rt->parent()->GetInstanceID() : 0;
        if (r.hasParent && parentId != r.parentId)
            changes.emplace_back(go, Change::Parent);
        r.size = size;
        r.hasSize = true;
        r.children = children;
        r.hasChildren = true;
        r.parentId = parentId;
        r.hasParent = true;
    }
    for (auto& [go, change] : changes) {
        ForEach<UIBehaviour>(go.get(), [change](UIBehaviour& b) {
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

void SweepRecords() {
    auto& records = S().records;
    for (auto it = records.begin(); it != records.end();) {
        it = it->second.owner.expired() ? records.erase(it) : std::next(it);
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

// Scene position, then sibling indices from the root: the order objects appear in.
std::vector<int32_t> HierarchyKey(const GameObject* go) {
    std::vector<int32_t> key;
    for (const Transform* t = go->transform(); t != nullptr; t = t->parent())
        key.push_back(t->GetSiblingIndex());
    int32_t sceneIndex = 1 << 20;  // the persistent scene last
    const auto scenes = Runtime::Get().scenes();
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i] == go->scene())
            sceneIndex = static_cast<int32_t>(i);
    }
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

void UISystem::EnsureInstalled() {
    State& s = S();
    if (!s.hookToken.expired())
        return;
    auto token = std::make_shared<int>(0);
    s.hookToken = token;
    Runtime::Get().AddHook(
        Hook::Input, [token] { UISystem::ProcessInput(); }, -100);
    Runtime::Get().AddHook(
        Hook::UILayout, [token] { UISystem::UpdateCanvases(); }, 0);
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
    struct Entry {
        Canvas* canvas;
        std::tuple<int, int32_t, std::vector<int32_t>> key;
    };
    std::vector<Entry> entries;
    for (const Ref<Canvas>& ref : S().canvases) {
        Canvas* c = ref.get();
        if (c == nullptr || !c->isActiveAndEnabled() || !c->isRootCanvas())
            continue;
        entries.push_back(
            Entry{c, {ModeRank(c->renderMode), c->sortingOrder, HierarchyKey(c->gameObject())}});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::vector<Canvas*> roots;
    roots.reserve(entries.size());
    for (const Entry& e : entries)
        roots.push_back(e.canvas);
    return roots;
}

void UISystem::UpdateCanvases() {
    ++S().pass;
    for (Canvas* canvas : RootCanvases()) {
        Ref<Canvas> alive(canvas);
        CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>();
        if (scaler != nullptr && scaler->enabled()) {
            scaler->Handle();
        } else {
            canvas->UpdateRootPlacement();
        }
        if (alive && canvas->rectTransform() != nullptr)
            LayoutSubtree(*canvas->rectTransform());
    }
    SweepRecords();
}

void UISystem::LayoutSubtree(RectTransform& rt) {
    const std::vector<Ref<GameObject>> order = PreOrder(rt);
    // Moves made by code since the last pass reach the anchored positions before layout reads
    // them; then layout, then the local positions follow the anchors.
    SyncPlacement(order);
    RunLayout(order);
    const RectMap rects = SyncPlacement(order);
    DetectChanges(order, rects);
}

void UISystem::ProcessInput() {
    Input::BeginFrame();
    if (EventSystem* system = EventSystem::current())
        system->Process(Input::frameEvents());
    SceneMouseEvents::Process(Input::frameEvents());
}

UISystem::RectRecord& UISystem::Record(const RectTransform& rt) {
    RectRecord& r = S().records[&rt];
    // A record left by an object that has gone (and whose address came back) starts afresh.
    if (r.owner.expired() || r.owner.lock().get() != static_cast<const Object*>(&rt)) {
        r = RectRecord{};
        r.owner = rt.weak_from_this();
    }
    r.seen = S().pass;
    return r;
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
