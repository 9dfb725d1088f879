#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"

namespace engine {

class Component;
class Material;
class Sprite;
class Texture2D;

enum class DrawKind : int32_t { Sprite, Line, Trail, Particles, Light, UI };

// One thing to draw this frame, in draw order within the list. `source` is the component it
// comes from (valid during Present only).
struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    const Component* source = nullptr;
    int32_t sortingLayer = 0;
    int32_t sortingOrder = 0;
    core::Bounds bounds;
    core::Color color = core::Color::white();
    const Sprite* sprite = nullptr;
    const Texture2D* texture = nullptr;
    const Material* material = nullptr;
};

struct DrawList {
    int32_t frame = 0;
    std::vector<DrawItem> items;
};

// What the engine draws through. Presenters run in Hook::Present; a presenter that wants the
// frame's draw list says so (the headless one does only while recording), so headless runs do
// not pay for building it.
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual std::string name() const = 0;
    virtual bool wantsDrawList() const = 0;
    virtual void Present(const DrawList& list) = 0;
    // False when this presenter cannot take pictures.
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

// Draws nothing. Counts frames and, while recording, keeps the last frame's draw list for
// tests to read.
class HeadlessPresenter : public Presenter {
public:
    std::string name() const override { return "headless"; }
    bool wantsDrawList() const override { return recording_; }
    void Present(const DrawList& list) override;
    // It draws no pixels to take.
    bool SaveScreenshot(const std::string&) override { return false; }

    void SetRecording(bool on) { recording_ = on; }
    int64_t framesPresented() const { return frames_; }
    const DrawList& lastList() const { return last_; }

private:
    bool recording_ = false;
    int64_t frames_ = 0;
    DrawList last_;
};

class Presenters {
public:
    // The current presenter (a HeadlessPresenter unless set).
    static Presenter& Current();
    // Null puts a fresh headless presenter back.
    static void Set(std::unique_ptr<Presenter> presenter);
    // The headless presenter when it is the current one, else null.
    static HeadlessPresenter* Headless();

    // Other layers add what they draw (the UI adds its graphics) as a source of draw items,
    // asked after the renderers. Returns an id for RemoveSource.
    static int32_t AddSource(std::function<void(DrawList&)> source);
    static void RemoveSource(int32_t id);

    // The frame's draw list: enabled renderers on active objects sorted by sorting layer, then
    // order (stable), then the sources' items.
    static DrawList BuildDrawList();
    // The frame hook.
    static void PresentFrame();
};

}  // namespace engine
