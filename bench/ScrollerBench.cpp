// Scrolling a 10,000-row recycling list: the cost of a frame, and of the scroll handling alone
// (the scroll view's value-changed event through the list to the re-filled cells), with the
// allocations counted after a warm-up (by the counting operator new of the list tests).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "alloc/AllocationCounter.h"
#include "core/Value.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRegistration.h"
#include "ui/scroll/QGListItem.h"
#include "ui/scroll/QGScrollList.h"
#include "ui/scroll/RecyclingScroller.h"
#include "ui/scroll/ScrollComponents.h"

namespace {

constexpr int32_t kRows = 10000;
constexpr float kRowSize = 100.0f;
constexpr float kView = 600.0f;

engine::RectTransform* Rect(engine::GameObject* go) {
    return dynamic_cast<engine::RectTransform*>(go->transform());
}

engine::GameObject* MakeRect(const char* name, engine::GameObject* parent, core::Vector2 anchorMin,
                             core::Vector2 anchorMax, core::Vector2 pivot, core::Vector2 size) {
    engine::GameObject* go =
        engine::GameObject::CreateUI(name, parent ? parent->transform() : nullptr);
    engine::RectTransform* rt = Rect(go);
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    return go;
}

// A vertical list of 10,000 rows of 100 in a 600-high masked view, the cells an image with a
// button and a label child, the scroll view's value-changed event wired to the list by code
// (so the bench can time and count the handling alone).
struct Scene {
    engine::ScrollRect* scrollRect = nullptr;
    engine::RectTransform* content = nullptr;
    QGScrollList* list = nullptr;
    RecyclingScroller* scroller = nullptr;
    int64_t handlingAllocations = 0;
    bool counting = false;

    void Build() {
        engine::Runtime::Reset();
        engine::Runtime::Get().CreateScene("Bench");
        engine::RegisterUIComponents();
        RegisterScrollComponents();
        engine::Screen::SetResolution(1080, 1920);
        engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* view =
            MakeRect("Scroll", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {800.0f, kView});
        view->SetActive(false);
        view->AddComponent<engine::Image>();
        engine::GameObject* viewport =
            MakeRect("Viewport", view, {0, 0}, {1, 1}, {0, 1}, {0.0f, 0.0f});
        viewport->AddComponent<engine::Mask>();
        engine::GameObject* contentGo =
            MakeRect("Content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {0.0f, 0.0f});
        content = Rect(contentGo);

        engine::GameObject* row =
            MakeRect("Row", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0.0f, kRowSize});
        row->AddComponent<engine::Image>();
        auto* cell = row->AddComponent<QGListItem>();
        auto* button = row->AddComponent<engine::Button>();
        engine::PersistentCall call;
        call.target = engine::Ref<engine::Object>(cell);
        call.method = "OnClick";
        button->onClick.persistent.calls.push_back(call);
        MakeRect("Label", row, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20.0f, 0.0f})
            ->AddComponent<engine::Image>();
        row->SetActive(false);

        scrollRect = view->AddComponent<engine::ScrollRect>();
        scrollRect->content = content;
        scrollRect->viewport = Rect(viewport);
        scrollRect->horizontal = false;
        scroller = view->AddComponent<RecyclingScroller>();
        scroller->scrollRect = scrollRect;
        scroller->listItemContainer = content;
        scroller->listItemPrefab = row;
        scroller->spacing = 0.0f;
        list = view->AddComponent<QGScrollList>();
        list->listScroller = scroller;
        scrollRect->onValueChanged.AddListener([this](core::Vector2 position) {
            if (!counting) {
                list->OnScrolled(position);
                return;
            }
            testsupport::AllocationCounter counter;
            list->OnScrolled(position);
            handlingAllocations += counter.count();
        });
        view->SetActive(true);

        std::vector<core::TablePtr> rows;
        rows.reserve(kRows);
        for (int32_t i = 0; i < kRows; ++i) {
            auto table = core::Table::Make();
            table->Set("id", i);
            rows.push_back(table);
        }
        list->LoadData(std::move(rows));
    }

    // Moves the content by speed, wrapping at the end so that the list keeps moving.
    void Move(float speed) {
        const float hidden = content->sizeDelta().y - kView;
        core::Vector2 p = content->anchoredPosition();
        p.y += speed;
        if (p.y > hidden) {
            p.y -= hidden;
        }
        content->SetAnchoredPosition(p);
    }
};

constexpr float kSpeed = 37.3f;  // about a third of a row a frame: rows come in every 3 frames
constexpr int kWarmUpFrames = 60;

// Builds the scene, scrolls it through the warm-up frames and starts counting the list's own
// allocations.
engine::Runtime& WarmedUp(Scene& scene) {
    scene.Build();
    engine::Runtime& rt = engine::Runtime::Get();
    for (int i = 0; i < kWarmUpFrames; ++i) {
        scene.Move(kSpeed);
        rt.Step(1.0 / 60.0);
    }
    scene.counting = true;
    return rt;
}

// One frame of the whole runtime while the list scrolls (layout and presenter included).
void BM_ScrollFrame(benchmark::State& state) {
    Scene scene;
    engine::Runtime& rt = WarmedUp(scene);
    int64_t frameAllocations = 0;
    for (auto _ : state) {
        scene.Move(kSpeed);
        testsupport::AllocationCounter counter;
        rt.Step(1.0 / 60.0);
        frameAllocations += counter.count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["frame_allocs"] = static_cast<double>(frameAllocations) / frames;
    state.counters["scroll_allocs"] = static_cast<double>(scene.handlingAllocations) / frames;
    state.counters["cells"] = scene.scroller->listItems().Count;
    engine::Runtime::Reset();
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond);

// The scroll handling alone: the content moves, the list is told, the cells follow.
void BM_ScrollHandling(benchmark::State& state) {
    Scene scene;
    scene.Build();
    for (int i = 0; i < kWarmUpFrames; ++i) {
        scene.Move(kSpeed);
        scene.list->OnScrolled(scene.scrollRect->normalizedPosition());
    }
    int64_t allocations = 0;
    for (auto _ : state) {
        scene.Move(kSpeed);
        testsupport::AllocationCounter counter;
        scene.list->OnScrolled(scene.scrollRect->normalizedPosition());
        allocations += counter.count();
    }
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["cells"] = scene.scroller->listItems().Count;
    engine::Runtime::Reset();
}
BENCHMARK(BM_ScrollHandling)->Unit(benchmark::kMicrosecond);

// 600 frames of scrolling per iteration, all through the real frame.
void BM_Scroll600Frames(benchmark::State& state) {
    Scene scene;
    engine::Runtime& rt = WarmedUp(scene);
    for (auto _ : state) {
        for (int frame = 0; frame < 600; ++frame) {
            scene.Move(kSpeed);
            rt.Step(1.0 / 60.0);
        }
    }
    state.counters["scroll_allocs"] = static_cast<double>(scene.handlingAllocations);
    state.counters["cells"] = scene.scroller->listItems().Count;
    engine::Runtime::Reset();
}
BENCHMARK(BM_Scroll600Frames)->Unit(benchmark::kMillisecond);

}  // namespace
