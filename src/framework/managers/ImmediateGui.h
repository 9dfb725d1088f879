#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/Rect.h"

namespace Ostrel {

// The framework's small immediate-mode GUI. Each pass, code calls the controls in drawing
// order; every control becomes one entry of the pass's draw list (which a presenter may draw)
// and a button answers whether it was clicked in this pass. Clicks come from the input given
// to the pass: a set of clicked button captions, so that tests and the headless build drive
// it without a window.
enum class GuiItemKind : int32_t {
    BeginHorizontal,
    EndHorizontal,
    Label,
    Button,
    FlexibleSpace,
    BeginArea,
    EndArea,
    Window,
    BringWindowToFront,
};

struct GuiItem {
    GuiItemKind kind = GuiItemKind::Label;
    std::string text;
    float width = -1.0f;  // fixed width in pixels; < 0 takes the free width
    core::Rect rect;      // areas and windows
    int32_t id = 0;       // windows
};

class ImmediateGui {
public:
    using WindowFunction = std::function<void(int32_t id)>;

    // Starts a pass whose clicks are those captions (a caption clicked in a window is given as
    // "<window id>/<caption>" to tell windows apart; plain captions match anywhere).
    void BeginPass(std::set<std::string> clicked = {});
    const std::vector<GuiItem>& Items() const { return items_; }

    void BeginHorizontal();
    void EndHorizontal();
    void Label(const std::string& text, float width = -1.0f);
    bool Button(const std::string& text);
    void FlexibleSpace();
    void BeginArea(const core::Rect& rect);
    void EndArea();
    // Draws the window's inside through windowFunction; returns its rectangle (windows are
    // not moved by this layer, so it is the one given).
    core::Rect Window(int32_t id, const core::Rect& rect, const WindowFunction& windowFunction,
                      const std::string& title);
    void BringWindowToFront(int32_t id);

    // The GUI of the running pass (one per process, main thread).
    static ImmediateGui& Current();

private:
    std::vector<GuiItem> items_;
    std::set<std::string> clicked_;
    int32_t window_ = 0;  // the window being drawn, 0 outside windows
};

}  // namespace Ostrel
