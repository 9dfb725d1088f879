#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Rect.h"
#include "engine/Behaviour.h"

// Shows the last log lines on screen: a label at (10, 10), as wide as the screen and half as
// high, redrawn every frame (there is no immediate-mode GUI here: the label is kept for the
// presenter and for tests to read).
class QDebugMgr : public engine::Behaviour {
public:
    int32_t maxLine = 10;
    int32_t currentIndex = 0;

    struct Label {
        core::Rect rect;
        std::string text;
    };

    void Awake() override;
    void LateUpdate() override { OnGUI(); }

    void ClearLog();
    void AddLog(const std::string& text);
    // The GUI pass: lays the label out from the lines.
    void OnGUI();

    const std::vector<std::string>& lines() const { return _debugStr; }
    const Label& label() const { return label_; }

    static void Register();

private:
    std::vector<std::string> _debugStr;
    Label label_;
};
