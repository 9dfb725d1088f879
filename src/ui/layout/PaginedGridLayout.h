#pragma once

#include <cstdint>

#include "core/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"

// A grid of fixed cells that shows one page of its children at a time. Children of the other
// pages are deactivated (and virtualized when they carry a VirtualizableElement), so only one
// page is laid out and drawn; the page buttons are interactable only when there is a page that
// way. The scene wires the buttons' clicks to NextPage / PreviousPage.
class PaginedGridLayout : public engine::LayoutGroup {
public:
    core::Vector2 cellSize{100.0f, 100.0f};
    core::Vector2 spacing{0.0f, 0.0f};  // between columns (x) and between rows (y)
    engine::Ref<engine::Button> previousPageButton;
    engine::Ref<engine::Button> nextPageButton;

    // Computed from the rectangle, the cell size and the child count.
    int32_t nbColumns = 0;
    int32_t nbRows = 0;
    int32_t nbPages = 0;
    int32_t currentPage = 1;  // 1-based

    void NextPage();
    void PreviousPage();
    // Clamps to the pages there are (never below page 1) and shows that page now.
    void SetPage(int32_t page);

    // The group reports no size of its own.
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void Update() override;

    const engine::MethodTable& Methods() const override;

private:
    void ProcessGidDimensions();
    void ProcessChildsToActive();
    void UpdateButtons();
    int32_t ClampPage(int32_t page) const;

    // Activation is deferred out of the layout pass to the next frame's update (a flag rather
    // than a routine per pass, as the layout runs every frame).
    bool showPending_ = false;
    int32_t showRequestedFrame_ = 0;
};
