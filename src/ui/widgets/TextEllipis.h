#pragma once

#include <string>

#include "core/Vector.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

// A label that ends with "..." when its text overflows its rectangle both ways. The trimmed
// text shows one frame after the label was laid out with the full text.
class TextEllipis : public engine::Text {
public:
    bool _ellipsis = false;
    std::string updatedText;
    std::string fullText;

    bool Ellpisis() const { return _ellipsis; }
    // True also makes the label cut lines that do not fit (vertical truncation).
    void SetEllpisis(bool value);

    // One frame later the label shows updatedText, unless its text changed meanwhile.
    engine::Routine ForceBaseText(std::string forceText);

    // The label's drawing is rebuilt whenever its text, its rectangle or the ellipsis flag
    // changed since the last rebuild.
    void LateUpdate() override;

    static void Register();

private:
    void RebuildDrawing();

    bool built_ = false;
    std::string builtText_;
    core::Vector2 builtSize_;
    bool builtEllipsis_ = false;
};
