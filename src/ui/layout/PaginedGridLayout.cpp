#include "ui/layout/PaginedGridLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/layout/VirtualizableElement.h"

namespace {

// How many cells of `cell` with `gap` between them fit in `room` (0 when not even one).
int32_t CellsThatFit(float room, float cell, float gap) {
    if (room - cell < 0.0f)
        return 0;
    return static_cast<int32_t>(std::trunc((room - cell) / (cell + gap))) + 1;
}

}  // namespace

void PaginedGridLayout::ProcessGidDimensions() {
    if (cellSize.x <= 0.0f || cellSize.y <= 0.0f)
        return;  // keep the previous dimensions
    const core::Vector2 size = rectSize();
    nbColumns =
        CellsThatFit(size.x - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
    nbRows = CellsThatFit(size.y - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
    const int32_t perPage = nbColumns * nbRows;
    const int32_t count = rectTransform() ? rectTransform()->childCount() : 0;
    // With no room for a single cell there is no page at all (every child stays hidden).
    nbPages = perPage > 0 ? (count + perPage - 1) / perPage : 0;
}

int32_t PaginedGridLayout::ClampPage(int32_t page) const {
    // Page 1 is the floor even with no page, so that a grid filled later shows its first page.
    return std::max(1, std::min(page, nbPages));
}

void PaginedGridLayout::ProcessChildsToActive() {
    ProcessGidDimensions();
    engine::RectTransform* self = rectTransform();
    if (self == nullptr)
        return;
    const int32_t perPage = nbColumns * nbRows;
    const int32_t count = self->childCount();
    const int32_t first = perPage * (currentPage - 1);
    const int32_t last = std::min(perPage * currentPage - 1, count - 1);
    // Activation may run the children's own code: walk over handles taken beforehand.
    std::vector<engine::Ref<engine::GameObject>> children;
    children.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        children.emplace_back(self->GetChild(i)->gameObject());
    for (int32_t i = 0; i < count; ++i) {
        engine::GameObject* child = children[static_cast<size_t>(i)].get();
        if (child == nullptr)
            continue;
        const bool shown = i >= first && i <= last;
        child->SetActive(shown);
        if (auto* element = child->GetComponent<VirtualizableElement>()) {
            if (shown)
                element->Unvirtualize();
            else
                element->Virtualize();
        }
    }
    UpdateButtons();
}

void PaginedGridLayout::UpdateButtons() {
    if (engine::Button* next = nextPageButton.get())
        next->SetInteractable(currentPage < nbPages);
    if (engine::Button* previous = previousPageButton.get())
        previous->SetInteractable(currentPage > 1);
}

void PaginedGridLayout::SetPage(int32_t page) {
    ProcessGidDimensions();
    currentPage = ClampPage(page);
    ProcessChildsToActive();  // also updates the buttons
}

void PaginedGridLayout::NextPage() {
    ProcessGidDimensions();
    const int32_t page = ClampPage(currentPage + 1);
    if (page != currentPage)
        SetPage(page);
}

void PaginedGridLayout::PreviousPage() {
    ProcessGidDimensions();
    const int32_t page = ClampPage(currentPage - 1);
    if (page != currentPage)
        SetPage(page);
}

void PaginedGridLayout::Update() {
    if (!showPending_ || engine::Time::frameCount() <= showRequestedFrame_)
        return;
    showPending_ = false;
    ProcessChildsToActive();
}

void PaginedGridLayout::SetLayoutHorizontal() {
    ProcessGidDimensions();
    // The current page is applied again one frame later, so that children added since are
    // hidden or shown without switching objects on or off inside the layout pass.
    if (!showPending_) {
        showPending_ = true;
        showRequestedFrame_ = engine::Time::frameCount();
    }
    if (nbColumns <= 0)
        return;
    const float cell = cellSize.x;
    const float gap = spacing.x;
    const float x0 = GetStartOffset(
        0, cell * static_cast<float>(nbColumns) + gap * static_cast<float>(nbColumns - 1));
    const std::vector<engine::RectTransform*> children = rectChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        const int32_t column = static_cast<int32_t>(i) % nbColumns;
        SetChildAlongAxis(children[i], 0, x0 + (cell + gap) * static_cast<float>(column), cell);
    }
}

void PaginedGridLayout::SetLayoutVertical() {
    if (nbColumns <= 0 || nbRows <= 0)
        return;
    const float cell = cellSize.y;
    const float gap = spacing.y;
    const float y0 =
        GetStartOffset(1, cell * static_cast<float>(nbRows) + gap * static_cast<float>(nbRows - 1));
    const std::vector<engine::RectTransform*> children = rectChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        const int32_t row = static_cast<int32_t>(i) / nbColumns;
        SetChildAlongAxis(children[i], 1, y0 + (cell + gap) * static_cast<float>(row), cell);
    }
}

const engine::MethodTable& PaginedGridLayout::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&engine::LayoutGroup::Methods())
            .Add("NextPage", &PaginedGridLayout::NextPage)
            .Add("PreviousPage", &PaginedGridLayout::PreviousPage)
            .Add("SetPage", &PaginedGridLayout::SetPage);
    return table;
}
