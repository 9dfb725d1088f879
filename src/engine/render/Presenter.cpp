/*
 * Collects the visible renderers into a sorted draw list each frame and hands it to the current
 * presenter. The presenter and the extra draw sources live in one static state, which a statics
 * reset returns to a headless presenter and no sources. PresentFrame asks the presenter whether it
 * wants a list, and BuildDrawList then gathers, sorts and lets the sources add to it.
 */
#include "engine/render/Presenter.h"

#include <algorithm>

#include "core/Statics.h"
#include "engine/Time.h"
#include "engine/render/ActiveSet.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

struct PresenterState {
    std::unique_ptr<Presenter> presenter = std::make_unique<HeadlessPresenter>();
    std::vector<std::pair<int32_t, std::function<void(DrawList&)>>> sources;
    int32_t nextSource = 1;
};

PresenterState& State() {
    static PresenterState state;
    static const bool registered = [] {
        core::Statics::Register("engine::Presenters", [] { state = PresenterState{}; });
        return true;
    }();
    (void)registered;
    return state;
}

// The item borrows plain pointers to the renderer, material, sprite and texture, so it does not
// keep them alive. Trails and unrecognised renderer types keep the item's default colour.
DrawItem ItemOf(const Renderer& r) {
    DrawItem item;
    item.source = &r;
    item.sortingLayer = SortingLayers::IndexOf(r.sortingLayerName);
    item.sortingOrder = r.sortingOrder;
    item.bounds = r.bounds();
    item.material = r.sharedMaterial.get();
    if (const auto* s = dynamic_cast<const SpriteRenderer*>(&r)) {
        item.kind = DrawKind::Sprite;
        item.color = s->color;
        item.sprite = s->sprite.get();
        item.texture = s->sprite ? s->sprite->texture().get() : nullptr;
    } else if (const auto* l = dynamic_cast<const LineRenderer*>(&r)) {
        item.kind = DrawKind::Line;
        item.color = l->startColor;
    } else if (dynamic_cast<const TrailRenderer*>(&r) != nullptr) {
        item.kind = DrawKind::Trail;
    } else if (const auto* p = dynamic_cast<const ParticleSystem*>(&r)) {
        item.kind = DrawKind::Particles;
        item.color = p->main.startColor;
    }
    return item;
}

}  // namespace

void HeadlessPresenter::Present(const DrawList& list) {
    ++frames_;
    // The list is copied only while recording; frames are counted either way.
    if (recording_)
        last_ = list;
}

Presenter& Presenters::Current() {
    return *State().presenter;
}

void Presenters::Set(std::unique_ptr<Presenter> presenter) {
    // Null selects a new headless presenter, so Current can always dereference the pointer.
    State().presenter = presenter ? std::move(presenter) : std::make_unique<HeadlessPresenter>();
}

HeadlessPresenter* Presenters::Headless() {
    // Gives null when a different kind of presenter is set, so callers must check.
    return dynamic_cast<HeadlessPresenter*>(State().presenter.get());
}

int32_t Presenters::AddSource(std::function<void(DrawList&)> source) {
    PresenterState& s = State();
    const int32_t id = s.nextSource++;
    s.sources.emplace_back(id, std::move(source));
    return id;
}

void Presenters::RemoveSource(int32_t id) {
    auto& sources = State().sources;
    sources.erase(std::remove_if(sources.begin(), sources.end(),
                                 [id](const auto& s) { return s.first == id; }),
                  sources.end());
}

DrawList Presenters::BuildDrawList() {
    DrawList list;
    list.frame = Time::frameCount();
    for (const Ref<Renderer>& ref : ActiveSet<Renderer>::Snapshot()) {
        const Renderer* r = ref.get();
        if (r != nullptr && r->isVisible())
            list.items.push_back(ItemOf(*r));
    }
    // Stable, so renderers with equal layer and order keep their snapshot order from frame to
    // frame instead of swapping.
    std::stable_sort(list.items.begin(), list.items.end(),
                     [](const DrawItem& a, const DrawItem& b) {
                         if (a.sortingLayer != b.sortingLayer)
                             return a.sortingLayer < b.sortingLayer;
                         return a.sortingOrder < b.sortingOrder;
                     });
    const auto sources = State().sources;  // a source may remove itself
    // Sources run after the sort, so items they append stay behind the sorted renderers whatever
    // their layer.
    for (const auto& [id, source] : sources) {
        (void)id;
        if (source)
            source(list);
    }
    return list;
}

void Presenters::PresentFrame() {
    Presenter& presenter = Current();
    if (presenter.wantsDrawList()) {
        presenter.Present(BuildDrawList());
    } else {
        // Present is still called so that the presenter sees every frame, but nothing is gathered
        // and the sources do not run.
        static const DrawList empty;
        presenter.Present(empty);
    }
}

}  // namespace engine
