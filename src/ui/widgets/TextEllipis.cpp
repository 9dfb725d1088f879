#include "ui/widgets/TextEllipis.h"

#include <cstdint>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

// The first `count` characters (code points) of UTF-8 text.
std::string FirstCharacters(const std::string& text, int32_t count) {
    size_t i = 0;
    for (int32_t taken = 0; taken < count && i < text.size(); ++taken) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    return text.substr(0, i);
}

}  // namespace

void TextEllipis::SetEllpisis(bool value) {
    _ellipsis = value;
    if (value) {
        verticalOverflow = engine::VerticalWrapMode::Truncate;
    }
}

void TextEllipis::LateUpdate() {
    const core::Vector2 size = engine::RectTransformUtility::GetSize(*rectTransform());
    if (built_ && builtText_ == text() && builtSize_ == size && builtEllipsis_ == _ellipsis) {
        return;
    }
    built_ = true;
    builtText_ = text();
    builtSize_ = size;
    builtEllipsis_ = _ellipsis;
    RebuildDrawing();
}

void TextEllipis::RebuildDrawing() {
    updatedText = text();
    fullText = text();
    if (!_ellipsis) {
        return;
    }
    const core::Vector2 size = engine::RectTransformUtility::GetSize(*rectTransform());
    const float width = preferredWidth();
    const float height = preferredHeight();
    const bool overflowsBothWays =
        width > 0.0f && height > 0.0f && size.x / width < 1.0f && size.y / height < 1.0f;
    if (overflowsBothWays) {
        // With fewer than four characters laid out there is no room for text and dots: the
        // dots alone stand for it.
        const int32_t kept = characterCountVisible() - 4;
        updatedText = (kept > 0 ? FirstCharacters(fullText, kept) : std::string()) + "...";
    }
    StartCoroutine(ForceBaseText(updatedText));
}

engine::Routine TextEllipis::ForceBaseText(std::string forceText) {
    (void)forceText;
    co_await engine::NextFrame();
    // A text set meanwhile wins over the trimmed form of the old one.
    if (text() == fullText) {
        SetText(updatedText);
    }
}

void TextEllipis::Register() {
    engine::ComponentRegistry::Register<TextEllipis>("TextEllipis")
        .Base<engine::Text>()
        .Property("_ellipsis", &TextEllipis::Ellpisis, &TextEllipis::SetEllpisis);
}
