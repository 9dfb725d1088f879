/*
 * Lays children out row by row in the order of rectChildren. The horizontal pass chooses columns,
 * rows and cell size from the padded rectangle and stores them; the vertical pass only reads them,
 * so it must come second. With no children both passes return early and the stored values keep
 * their last state.
 */
#include "ui/layout/GridBestFitLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. columns must be at least
// 1.
int32_t RowsFor(int32_t count, int32_t columns) {
    return (count + columns - 1) / columns;
}

// How far c columns (and the rows they need) are from the wanted aspect ratio.
float AspectMiss(int32_t count, int32_t columns, float aspect) {
    const float ratio = static_cast<float>(columns) / static_cast<float>(RowsFor(count, columns));
    return std::fabs(ratio - aspect);
}

}  // namespace

void GridBestFitLayout::SetLayoutHorizontal() {
    const std::vector<engine::RectTransform*> children = rectChildren();
    const int32_t n = static_cast<int32_t>(children.size());
    if (n == 0)
        return;
    const core::Vector2 size = rectSize();
    const float width = size.x - static_cast<float>(padding.horizontal());
    const float height = size.y - static_cast<float>(padding.vertical());
    const float aspect = width / height;

    // Move on while the next column count matches the aspect strictly better.
    int32_t columns = 1;
    // The ratio grows with every added column, so the first step that does not improve ends the
    // search at the best count. With 6 children and aspect 1.68, 3 columns (3/2, miss 0.18) beat 4
    // (4/2, miss 0.32).
    while (columns < kMaxColumns &&
           AspectMiss(n, columns, aspect) > AspectMiss(n, columns + 1, aspect))
        ++columns;
    const int32_t rows = RowsFor(n, columns);
    currentNbColumns = columns;
    currentNbRows = rows;
    // Gaps are taken out before dividing, and the smaller result fits both ways: 320 x 190 with 3
    // columns, 2 rows and gaps of 10 gives min(100, 90) = 90.
    const float byWidth =
        (width - spacing.x * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    const float byHeight =
        (height - spacing.y * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    // A rectangle smaller than its gaps gets empty cells rather than negative ones.
    cellSize = std::max(0.0f, std::min(byWidth, byHeight));

    const float x0 = GetStartOffset(
        0, cellSize * static_cast<float>(columns) + spacing.x * static_cast<float>(columns - 1));
    for (int32_t i = 0; i < n; ++i) {
        const int32_t column = i % columns;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0,
                          x0 + (cellSize + spacing.x) * static_cast<float>(column), cellSize);
    }
}

void GridBestFitLayout::SetLayoutVertical() {
    const std::vector<engine::RectTransform*> children = rectChildren();
    // Zero columns means no horizontal placement has stored a grid yet; going on would divide by
    // zero below.
    if (children.empty() || currentNbColumns <= 0)
        return;
    const int32_t columns = currentNbColumns;
    const int32_t rows = currentNbRows;
    const float y0 = GetStartOffset(
        1, cellSize * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1));
    for (size_t i = 0; i < children.size(); ++i) {
        const int32_t row = static_cast<int32_t>(i) / columns;
        SetChildAlongAxis(children[i], 1, y0 + (cellSize + spacing.y) * static_cast<float>(row),
                          cellSize);
    }
}
