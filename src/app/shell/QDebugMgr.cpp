/*
 * Holds a fixed number of log lines in a vector that ClearLog sizes; AddLog fills it from the
 * front and then scrolls, and OnGUI joins the slots into the label on each LateUpdate.
 */
#include "app/shell/QDebugMgr.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Screen.h"

void QDebugMgr::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    ClearLog();
}

void QDebugMgr::ClearLog() {
    // A negative maxLine counts as 0, which leaves no slots, so AddLog drops its text. A changed
    // maxLine takes effect only here.
    _debugStr.assign(static_cast<size_t>(std::max(maxLine, 0)), std::string());
    currentIndex = 0;
}

void QDebugMgr::AddLog(const std::string& text) {
    if (_debugStr.empty()) {
        return;
    }
    if (currentIndex < static_cast<int32_t>(_debugStr.size())) {
        _debugStr[static_cast<size_t>(currentIndex)] = text;
        ++currentIndex;
        return;
    }
    // Full: with slots a, b, c, adding d gives b, c, d, and currentIndex stays at 3.
    std::rotate(_debugStr.begin(), _debugStr.begin() + 1, _debugStr.end());
    _debugStr.back() = text;
}

void QDebugMgr::OnGUI() {
    std::string joined;
    for (size_t i = 0; i < _debugStr.size(); ++i) {
        if (i > 0) {
            joined += "\n";
        }
        joined += _debugStr[i];
    }
    label_.rect = core::Rect{10.0f, 10.0f, static_cast<float>(engine::Screen::width()),
                             static_cast<float>(engine::Screen::height() / 2)};
    label_.text = std::move(joined);
}

void QDebugMgr::Register() {
    engine::ComponentRegistry::Register<QDebugMgr>("QDebugMgr")
        .Member("maxLine", &QDebugMgr::maxLine);
}
