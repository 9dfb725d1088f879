/*
 * Records each control call as a draw-list entry and answers buttons from the set of clicks given
 * to the pass. BeginPass must come first, since it drops the previous entries and clicks. Controls
 * called between two passes simply append in call order, and a window's contents follow its own
 * entry.
 */
#include "framework/managers/ImmediateGui.h"

#include "core/Statics.h"

namespace Ostrel {

void ImmediateGui::BeginPass(std::set<std::string> clicked) {
    items_.clear();
    clicked_ = std::move(clicked);
    window_ = 0;
}

void ImmediateGui::BeginHorizontal() {
    items_.push_back({GuiItemKind::BeginHorizontal, {}, -1, {}, 0});
}
void ImmediateGui::EndHorizontal() {
    items_.push_back({GuiItemKind::EndHorizontal, {}, -1, {}, 0});
}
void ImmediateGui::FlexibleSpace() {
    items_.push_back({GuiItemKind::FlexibleSpace, {}, -1, {}, 0});
}
void ImmediateGui::EndArea() {
    items_.push_back({GuiItemKind::EndArea, {}, -1, {}, 0});
}

void ImmediateGui::Label(const std::string& text, float width) {
    items_.push_back({GuiItemKind::Label, text, width, {}, 0});
}

bool ImmediateGui::Button(const std::string& text) {
    items_.push_back({GuiItemKind::Button, text, -1, {}, window_});
    // In window 3 the button "OK" answers to "3/OK" or plain "OK"; outside windows only its plain
    // caption counts.
    if (window_ != 0 && clicked_.count(std::to_string(window_) + "/" + text)) {
        return true;
    }
    return clicked_.count(text) > 0;
}

void ImmediateGui::BeginArea(const core::Rect& rect) {
    items_.push_back({GuiItemKind::BeginArea, {}, -1, rect, 0});
}

core::Rect ImmediateGui::Window(int32_t id, const core::Rect& rect,
                                const WindowFunction& windowFunction, const std::string& title) {
    items_.push_back({GuiItemKind::Window, title, -1, rect, id});
    // Saved and restored so that buttons drawn after a nested window belong to the enclosing one
    // again. An id of 0 would count as being outside any window.
    const int32_t outer = window_;
    window_ = id;
    if (windowFunction) {
        windowFunction(id);
    }
    window_ = outer;
    return rect;
}

void ImmediateGui::BringWindowToFront(int32_t id) {
    items_.push_back({GuiItemKind::BringWindowToFront, {}, -1, {}, id});
}

ImmediateGui& ImmediateGui::Current() {
    static ImmediateGui gui;
    static const bool registered = [] {
        core::Statics::Register("Ostrel::ImmediateGui", [] { gui.BeginPass(); });
        return true;
    }();
    (void)registered;
    return gui;
}

}  // namespace Ostrel
