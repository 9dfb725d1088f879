/*
 * Places a long list in a scroll view by converting between the scroll value, a pixel offset and a
 * UID, which is a fractional row number (a line number in a grid). A load stores the rows and
 * their sizes, SetUpContainer gives the content its length, and JumpToIndex sets the position and
 * forces a Refresh. Later scroll events enter through ScrollbarScrolled, which refreshes without
 * force. The sizes have to be in place before SetUpContainer, and the container before any jump,
 * because each step measures what the one before it set. A looping list is laid out as three
 * copies of its rows.
 */
#include "ui/scroll/RecyclingScroller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Log.h"
#include "core/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

constexpr const char* kLogDomain = "ui";

// Row and cell sizes below one unit would make the visible range hold an unbounded number of
// cells; they are raised to 1 (a per-row size of 0 or less already is).
float AtLeastOne(float size) {
    return size < 1.0f ? 1.0f : size;
}

}  // namespace

RecyclingScroller::RecyclingScroller() = default;
RecyclingScroller::~RecyclingScroller() = default;

// ---- sizes along the scrolling axis -------------------------------------------------------

bool RecyclingScroller::IsVertical() const {
    // Without a scroll view the list counts as horizontal.
    engine::ScrollRect* view = scrollRect.get();
    return view != nullptr && view->vertical;
}

engine::RectTransform* RecyclingScroller::ScrollRectTransform() const {
    // Prefers the rectangle stored by Awake and falls back to the scroll view, so sizes can be
    // measured before Awake has run.
    if (engine::RectTransform* rt = _scrollRectTransform.get()) {
        return rt;
    }
    engine::ScrollRect* view = scrollRect.get();
    return view ? view->rectTransform() : nullptr;
}

engine::RectTransform* RecyclingScroller::TemplateRect() const {
    engine::GameObject* prefab = listItemPrefab.get();
    return prefab ? dynamic_cast<engine::RectTransform*>(prefab->transform()) : nullptr;
}

float RecyclingScroller::ViewSize() const {
    engine::RectTransform* rt = ScrollRectTransform();
    if (rt == nullptr) {
        return 0.0f;
    }
    const core::Rect r = engine::RectTransformUtility::GetRect(*rt);
    return IsVertical() ? r.height : r.width;
}

float RecyclingScroller::ContainerSize() const {
    engine::RectTransform* content = listItemContainer.get();
    if (content == nullptr) {
        return 0.0f;
    }
    return IsVertical() ? content->sizeDelta().y : content->sizeDelta().x;
}

int32_t RecyclingScroller::LineCount() const {
    const int32_t rows = RowCount();
    if (!dataInGrid) {
        return rows;
    }
    if (rows == 0 || nbItemInMainSide <= 0) {
        return 0;
    }
    // Rounds up so that a part-filled last line counts: 10 rows at 3 per line give (10 + 2) / 3 =
    // 4 lines.
    return (rows + nbItemInMainSide - 1) / nbItemInMainSide;
}

float RecyclingScroller::ListSize() const {
    const int32_t rows = RowCount();
    // A negative _constantSize marks a list with one size per row; its length is then the last
    // running total in _listItemOffsets. Otherwise all rows share _constantSize, which the loads
    // keep at 1 or more.
    if (_constantSize < 0.0f) {
        return _listItemOffsets.Count > 0 ? _listItemOffsets[_listItemOffsets.Count - 1] : 0.0f;
    }
    if (dataInGrid) {
        if (nbItemInMainSide <= 0) {
            return 0.0f;
        }
        const int32_t q = rows / nbItemInMainSide;
        const int32_t r = rows % nbItemInMainSide;
        const int32_t lines = (r != 0 && q > 0) ? q + 1 : q;
        return _constantSize * static_cast<float>(lines) + _spacing * static_cast<float>(q);
    }
    if (rows == 0) {
        return 0.0f;
    }
    // Spacing lies between rows only: 5 rows of 100 with spacing 10 take 500 + 40 = 540.
    return _constantSize * static_cast<float>(rows) + _spacing * static_cast<float>(rows - 1);
}

// Inverse of CalculateScrollUID: the pixel position of a UID from the start of the content. It
// comes out negative in a vertical list, where y falls as the list goes down.
float RecyclingScroller::ItemPosition(float uid) const {
    float position = 0.0f;
    if (_constantSize >= 0.0f) {
        position = (_constantSize + _spacing) * uid;
    } else {
        const int32_t rows = RowCount();
        // Row sizes that do not cover all rows cannot be used, and the start of the list is
        // returned instead.
        if (rows == 0 || static_cast<int32_t>(_listItemSizes.size()) < rows) {
            return 0.0f;
        }
        const float whole = std::floor(uid);
        const int32_t i = std::max(0, static_cast<int32_t>(whole) % rows);
        const float f = std::max(0.0f, uid - whole);
        const float loops = std::floor(uid / static_cast<float>(rows));
        // Whole copies of the list, then the rows before row i, then the fraction of row i. With
        // sizes 100, 50 and 200, UID 5.25 is copy 1, row 2, fraction 0.25: 350 + 150 + 50 = 550.
        position = ListSize() * loops + (i > 0 ? _listItemOffsets[i - 1] : 0.0f) +
                   f * _listItemSizes[static_cast<size_t>(i)];
    }
    return IsVertical() ? -position : position;
}

core::Vector2 RecyclingScroller::AxisVector(float v) const {
    return IsVertical() ? core::Vector2(0.0f, v) : core::Vector2(v, 0.0f);
}

// Along the scrolling axis a cell takes its row's own size or the common one. Across it, a grid
// cell keeps the template's size while a plain row takes the sizeDelta of the content.
core::Vector2 RecyclingScroller::ItemSize(int32_t dataIndex) const {
    float main = _constantSize;
    if (_constantSize < 0.0f && dataIndex >= 0 &&
        dataIndex < static_cast<int32_t>(_listItemSizes.size())) {
        main = _listItemSizes[static_cast<size_t>(dataIndex)];
    }
    core::Vector2 crossSource;
    if (dataInGrid) {
        if (engine::RectTransform* prefab = TemplateRect()) {
            crossSource = prefab->sizeDelta();
        }
    } else if (engine::RectTransform* content = listItemContainer.get()) {
        crossSource = content->sizeDelta();
    }
    return IsVertical() ? core::Vector2(crossSource.x, main) : core::Vector2(main, crossSource.y);
}

core::Vector2 RecyclingScroller::SpacingVector(int32_t column) const {
    // Holds only the padding and the gaps before the column, not the widths of the cells: with
    // padding 15 and spacing 10, column 2 gives 35. In a horizontal list the columns run
    // downwards, hence the minus sign.
    const float d = _padding + _spacing * static_cast<float>(column);
    return IsVertical() ? core::Vector2(d, 0.0f) : core::Vector2(0.0f, -d);
}

// ---- scroll position and UIDs -------------------------------------------------------------

float RecyclingScroller::CalculateScrollUID(float startIndex, float pixelOffset) const {
    // A vertical scroll value is 1 at the top, so it is turned round to grow from the start of the
    // list as the horizontal one does.
    float p = GetScrollValue();
    if (IsVertical()) {
        p = 1.0f - p;
    }
    // Only the part of the content that does not fit in the view can be scrolled, so that
    // difference is what the scroll value is a fraction of.
    float pos = p * (ContainerSize() - ViewSize()) + pixelOffset;

    if (_constantSize > 0.0f) {
        const float step = _constantSize + _spacing;
        const int32_t k = step > 0.0f ? static_cast<int32_t>(pos / step) : 0;
        // The gaps passed so far are taken out before dividing. With size 100 and spacing 10,
        // position 250 lies after 2 gaps: (250 - 20) / 100 = UID 2.3.
        return (pos - _spacing * static_cast<float>(k)) / _constantSize;
    }

    const int32_t rows = RowCount();
    const int32_t total = loop ? 3 * rows : rows;
    const int32_t known = std::min(rows, _listItemOffsets.Count);
    const float listSize = ListSize();
    float loops = 0.0f;
    if (loop && listSize > 0.0f) {
        // Brings the position back into a single copy, because the offsets describe one copy only.
        // With a list of 350, position 550 becomes copy 1, position 200, and the copy is added
        // again to the result.
        loops = std::floor(pos / listSize);
        pos -= listSize * loops;
    }
    // In a loop the start is a UID of any copy; the search runs over the rows of the copy that
    // pos now lies in.
    int32_t start = static_cast<int32_t>(startIndex) - rows * static_cast<int32_t>(loops);
    // Markers shorten the search for the first visible row, starting it at the last marker at or
    // before the position. With a pixel offset the search starts from the caller's startIndex
    // instead.
    if (pixelOffset == 0.0f && pos > 0.0f) {
        for (int32_t m = _jumpMarkerCount - 1; m >= 0; --m) {
            if (_jumpMarkers[m].offset <= pos) {
                start = _jumpMarkers[m].dataIndex;
                break;
            }
        }
    }
    start = std::max(0, start);
    for (int32_t i = start; i < known; ++i) {
        const float end = _listItemOffsets[i];
        if (end >= pos) {
            // The row's end is i + 1, less the fraction of the row still to come. With sizes 100,
            // 50 and 200, position 200 falls in row 2, whose end is at 350: 3 - 150 / 200 = 2.25.
            const float uid = static_cast<float>(i + 1) -
                              (end - pos) / _listItemSizes[static_cast<size_t>(i)] +
                              static_cast<float>(rows) * loops;
            return std::min(uid, static_cast<float>(total - 1));
        }
    }
    // A position beyond the last known row gives the last UID, counted over all three copies in a
    // loop; with no rows that is -1.
    return static_cast<float>(total - 1);
}

float RecyclingScroller::CalculateFirstScrollUID() const {
    return CalculateScrollUID(0.0f, 0.0f);
}

float RecyclingScroller::CalculateLastScrollUID(float firstScrollIndex) const {
    // The far edge lies one view length further on, and the search may start at the first visible
    // row as nothing before it can match.
    return CalculateScrollUID(firstScrollIndex, ViewSize());
}

float RecyclingScroller::CalculateScrollPosition(float dataIndex) const {
    const float hidden = ContainerSize() - ViewSize();
    // A content no longer than the view has one position: its start.
    if (hidden <= 0.0f) {
        return IsVertical() ? 1.0f : 0.0f;
    }
    // With a container of 2000 and a view of 500, 1500 can be scrolled; a row at 300 gives 0.2,
    // which is 0.8 in a vertical list.
    const float v = std::fabs(ItemPosition(dataIndex)) / hidden;
    return IsVertical() ? 1.0f - v : v;
}

void RecyclingScroller::SetScrollValue(float value) {
    // When there is a scrollbar it alone is set, and GetScrollValue reads from it as well, so both
    // methods use the same source.
    if (engine::Scrollbar* bar = scrollbar.get()) {
        bar->SetValue(value);
        return;
    }
    if (engine::ScrollRect* view = scrollRect.get()) {
        if (IsVertical()) {
            view->SetVerticalNormalizedPosition(value);
        } else {
            view->SetHorizontalNormalizedPosition(value);
        }
    }
    // Without a scrollbar the change is passed on directly. During a jump this call returns early,
    // as _scrollActive is false.
    ScrollbarScrolled(value);
}

float RecyclingScroller::GetScrollValue() const {
    if (engine::Scrollbar* bar = scrollbar.get()) {
        return bar->value();
    }
    engine::ScrollRect* view = scrollRect.get();
    if (view == nullptr) {
        return 0.0f;
    }
    return IsVertical() ? view->verticalNormalizedPosition() : view->horizontalNormalizedPosition();
}

void RecyclingScroller::ScrollbarScrolled(float value) {
    value = core::Mathf::Clamp01(value);
    // Nothing to refresh without rows or with a content shorter than the view. _scrollActive is
    // false while JumpToIndex moves the position.
    if (RowCount() < 1 || ViewSize() > ContainerSize() || !_scrollActive) {
        return;
    }
    Refresh(false);
    engine::Scrollbar* slave = scrollbarSlave.get();
    engine::ScrollRect* view = scrollRect.get();
    if (slave == nullptr || view == nullptr) {
        return;
    }
    float viewport = 0.0f;
    if (engine::RectTransform* rt = view->viewRect()) {
        viewport = engine::RectTransformUtility::GetRect(*rt).height;
    }
    float content = 0.0f;
    if (engine::RectTransform* rt = view->content.get()) {
        content = engine::RectTransformUtility::GetRect(*rt).height;
    }
    // The handle shows the visible share of the content: a viewport of 500 over a content of 2000
    // gives 0.25. An empty content fills the whole bar.
    slave->SetSize(content > 0.0f ? core::Mathf::Clamp01(viewport / content) : 1.0f);
    // Set without a notification so that following the main scroll does not set off another scroll
    // event.
    slave->SetValueWithoutNotify(value);
}

void RecyclingScroller::JumpToIndex(float dataIndex) {
    // Scroll events of the jump itself must not refresh: the forced refresh below does.
    struct Reactivate {
        // Holds a reference to _scrollActive and sets it back to true on every way out of the
        // method, after the forced refresh has run.
        bool& flag;
        ~Reactivate() { flag = true; }
    } reactivate{_scrollActive};
    _scrollActive = false;
    if (ContainerSize() > ViewSize()) {
        const int32_t rows = RowCount();
        if (loop && rows > 0) {
            // Moves the target into the middle copy, which leaves a full copy to scroll on either
            // side. With 10 rows, 23.5 becomes 3.5 + 10 = 13.5.
            dataIndex = std::fmod(dataIndex, static_cast<float>(rows)) + static_cast<float>(rows);
        }
        SetScrollValue(CalculateScrollPosition(dataIndex));
    }
    // Clears the remembered range of rows before the forced refresh, because after a load the same
    // numbers may stand for other data.
    _lastFirstDataUIDInt = -1;
    _lastLastDataUIDInt = -1;
    Refresh(true);
}

// ---- loading ------------------------------------------------------------------------------

void RecyclingScroller::SetUpContainer() {
    engine::RectTransform* content = listItemContainer.get();
    if (content == nullptr) {
        core::Log::Error(kLogDomain, "RecyclingScroller: no listItemContainer on " + name());
        return;
    }
    const int axis = IsVertical() ? 1 : 0;
    const float list = ListSize();
    const float view = ViewSize();
    core::Vector2 size = content->sizeDelta();
    // A list shorter than the view gets a content as long as the view, placed at its start and
    // clamped. It is not tripled even when loop is set, so JumpToIndex finds nothing to scroll and
    // only refreshes.
    if (list < view) {
        size[axis] = view;
        content->SetSizeDelta(size);
        content->SetAnchoredPosition({0.0f, 0.0f});
        ShowScrollbar(scrollbarDisplayMode == ScrollbarDisplayMode::Always);
        if (engine::ScrollRect* sr = scrollRect.get()) {
            sr->movementType = engine::MovementType::Clamped;
        }
    } else {
        // Bottom padding is added once after all copies, and in vertical lists only.
        size[axis] = list * (loop ? 3.0f : 1.0f) + (IsVertical() ? bottomPadding : 0.0f);
        content->SetSizeDelta(size);
        ShowScrollbar(scrollbarDisplayMode != ScrollbarDisplayMode::Never);
    }
}

void RecyclingScroller::ShowScrollbar(bool show) {
    ui::SetShown(scrollbar, show);
}

void RecyclingScroller::Reload(Rows data, float listItemSize, float startDataIndex) {
    _data = std::move(data);
    // Restores the configured spacing, since CalculateNbDataForGrid may have left a computed value
    // in _spacing.
    _spacing = spacing;
    _constantSize = AtLeastOne(listItemSize);
    SetUpContainer();
    if (startDataIndex != 0.0f) {
        const float first = CalculateFirstScrollUID();
        if (first < startDataIndex) {
            startDataIndex = first;
        }
    }
    JumpToIndex(startDataIndex);
}

void RecyclingScroller::Reload(Rows data, std::vector<float> listItemSizes, float startDataIndex) {
    if (data.size() != listItemSizes.size()) {
        core::Log::Error(kLogDomain,
                         "The data (" + std::to_string(data.size()) + ") and listItemSizes (" +
                             std::to_string(listItemSizes.size()) + ") counts are not equal");
        // Returns before any member is changed, so the list keeps the rows it had.
        return;
    }
    // Selects per-row sizes; ListSize, ItemPosition, ItemSize and CalculateScrollUID all test for
    // it.
    _constantSize = -1.0f;
    _data = std::move(data);
    for (float& size : listItemSizes) {
        size = AtLeastOne(size);
    }
    _listItemSizes = std::move(listItemSizes);
    // Has to come after both _data and _listItemSizes are stored, and before SetUpContainer, which
    // takes the list's length from the last offset.
    RebuildOffsetsAndMarkers();
    SetUpContainer();
    JumpToIndex(startDataIndex);
}

void RecyclingScroller::RebuildOffsetsAndMarkers() {
    _listItemOffsets.Clear();
    float sum = 0.0f;
    for (float size : _listItemSizes) {
        // Each offset is the end of its row, not its start: sizes 100, 50 and 200 give 100, 150
        // and 350.
        sum += size;
        _listItemOffsets.Add(sum);
    }
    const int32_t rows = RowCount();
    const int32_t count = rows / DATA_INDICES_PER_JUMP_MARKER;
    while (_jumpMarkers.Count < count) {
        _jumpMarkers.Add(JumpMarker{});
    }
    // The marker array only grows, so this count, not the array's own, says how many entries
    // belong to the present rows. A list too short for one marker has a count of 0, and the loop
    // below with its division is skipped.
    _jumpMarkerCount = count;
    for (int32_t i = 0; i < count; ++i) {
        JumpMarker& marker = _jumpMarkers[i];
        // Spreads the markers evenly: 4 markers over 1000 rows stand at rows 0, 250, 500 and 750.
        // The offset is the end of the row before, which is where the marked row starts.
        marker.dataIndex = (rows / count) * i;
        marker.offset = marker.dataIndex == 0 ? 0.0f : _listItemOffsets[marker.dataIndex - 1];
    }
}

void RecyclingScroller::CalculateNbDataForGrid(int32_t itemCount) {
    (void)itemCount;
    // Works out how many cells fit across the scrolling axis, and the gaps and edge padding that
    // go with them. The results stay in nbItemInMainSide, _spacing and _padding for the layout
    // that follows.
    const bool vertical = IsVertical();
    float side = 0.0f;
    if (engine::RectTransform* content = listItemContainer.get()) {
        const core::Rect r = engine::RectTransformUtility::GetRect(*content);
        side = vertical ? r.width : r.height;
    }
    float cell = 1.0f;
    if (engine::RectTransform* prefab = TemplateRect()) {
        const core::Rect r = engine::RectTransformUtility::GetRect(*prefab);
        cell = AtLeastOne(vertical ? r.width : r.height);
    }
    nbItemInMainSide = 0;
    if (spacing < 0.0f) {
        // Negative spacing means the free room is shared out evenly, edges included. A side of 500
        // with cells of 110 holds 4 and leaves 60, so the 5 gaps are 12 each.
        const int32_t n = static_cast<int32_t>(side / cell);
        nbItemInMainSide = n;
        _spacing = (side - cell * static_cast<float>(n)) / static_cast<float>(n + 1);
        _padding = _spacing;
    } else {
        _spacing = spacing;
        float remaining = side;
        int32_t n = 0;
        // The first cell needs no gap before it; each further one needs a cell plus the spacing. A
        // side of 500 with cells of 110 and spacing 10 goes 390, 270, 150, 30: 4 cells, and a
        // padding of 15 on each edge.
        if (remaining - cell >= 0.0f) {
            remaining -= cell;
            n = 1;
        }
        // Ends for any spacing of 0 or more, as the cell is at least 1 and every pass shortens the
        // remaining room.
        while (remaining - (cell + spacing) >= 0.0f) {
            remaining -= cell + spacing;
            ++n;
        }
        nbItemInMainSide = n;
        _padding = remaining * 0.5f;
    }
    if (nbItemInMainSide == 0) {
        // A cell wider than the grid: one centred cell per line rather than no line at all.
        core::Log::Warning(kLogDomain, "RecyclingScroller: the cell template of " + name() +
                                           " is wider than its grid");
        // LineCount returns 0 for a count of 0, so at least one cell per line is kept. The padding
        // turns negative here: a side of 80 with a cell of 100 gives -10, so the cell sticks out
        // equally on both edges.
        nbItemInMainSide = 1;
        _spacing = spacing < 0.0f ? (side - cell) * 0.5f : spacing;
        _padding = (side - cell) * 0.5f;
    }
}

// Expects CalculateNbDataForGrid to have run for the present layout, since the container length
// uses its results. The cell size here is the one along the scrolling axis, while that method
// measured the one across it.
void RecyclingScroller::ReloadInGrid(Rows data, const engine::RectTransform* itemPrefabSize,
                                     float startDataIndex) {
    _data = std::move(data);
    core::Rect r;
    if (itemPrefabSize != nullptr) {
        r = engine::RectTransformUtility::GetRect(*itemPrefabSize);
    }
    _constantSize = AtLeastOne(IsVertical() ? r.height : r.width);
    SetUpContainer();
    if (startDataIndex != 0.0f) {
        const float first = CalculateFirstScrollUID();
        if (first > startDataIndex) {
            startDataIndex = first;
        }
    }
    JumpToIndex(startDataIndex);
}

void RecyclingScroller::ReloadInGrid(float startDataIndex) {
    SetUpContainer();
    if (startDataIndex != 0.0f) {
        const float first = CalculateFirstScrollUID();
        if (first < startDataIndex) {
            startDataIndex = first;
        }
    }
    JumpToIndex(startDataIndex);
}

// ---- options ------------------------------------------------------------------------------

void RecyclingScroller::StartLoop() {
    // The content is one or three lists long depending on loop, so it is sized again before the
    // jump.
    SetUpContainer();
    const float rows = static_cast<float>(RowCount());
    if (loop) {
        JumpToIndex(_firstDataUID + rows);
    } else {
        // Brings a UID from a later copy back to its row: with 10 rows, 13 becomes 3. An empty
        // list goes to 0, because a remainder by zero would be NaN.
        JumpToIndex(rows > 0.0f ? std::fmod(_firstDataUID, rows) : 0.0f);
    }
}

void RecyclingScroller::ToggleLoop(bool active) {
    if (active == loop) {
        return;
    }
    // The flag has to change before StartLoop, which reads it for both the content length and the
    // target of the jump.
    loop = active;
    StartLoop();
}

void RecyclingScroller::ToggleMask(bool active) {
    if (engine::Mask* mask = _scrollRectMask.get()) {
        mask->SetEnabled(active);
    }
}

// Stores the mode and applies it at once. When the list is shorter than the view only Always shows
// the bar; otherwise every mode but Never does.
void RecyclingScroller::SetScrollBarDisplayMode(ScrollbarDisplayMode displayMode) {
    scrollbarDisplayMode = displayMode;
    if (ListSize() < ViewSize()) {
        ShowScrollbar(displayMode == ScrollbarDisplayMode::Always);
    } else {
        ShowScrollbar(displayMode != ScrollbarDisplayMode::Never);
    }
}

// ---- cells and selection ------------------------------------------------------------------

ListItemBase* RecyclingScroller::FindListItemBaseWithDataIndex(int32_t dataIndex) const {
    // Searches the existing cells, not the rows, so a row that no cell holds at present gives
    // null. If several cells match, the first is returned.
    for (int32_t i = 0; i < _listItems.Count; ++i) {
        ListItemBase* cell = _listItems[i].get();
        if (cell != nullptr && cell->DataIndex() == dataIndex) {
            return cell;
        }
    }
    return nullptr;
}

void RecyclingScroller::ClearListIntem() {
    for (int32_t i = 0; i < _listItems.Count; ++i) {
        if (ListItemBase* cell = _listItems[i].get()) {
            engine::Destroy(cell->gameObject());
        }
    }
    // Drops the references together with the destroyed objects, so that no later search meets
    // them.
    _listItems.Clear();
}

void RecyclingScroller::ClearListUIAndDatas() {
    ClearListIntem();
    _data.clear();
}

// The type of the extra argument decides which delegate is called. Each overload has its own, and
// one that is not set is ignored.
void RecyclingScroller::ItemSelected(ListItemBase* listItem) {
    if (itemSelected) {
        itemSelected(listItem);
    }
}

void RecyclingScroller::ItemSelected(ListItemBase* listItem, int32_t arg) {
    if (itemSelectedInt) {
        itemSelectedInt(listItem, arg);
    }
}

void RecyclingScroller::ItemSelected(ListItemBase* listItem, float arg) {
    if (itemSelectedFloat) {
        itemSelectedFloat(listItem, arg);
    }
}

void RecyclingScroller::ItemSelected(ListItemBase* listItem, const std::string& arg) {
    if (itemSelectedString) {
        itemSelectedString(listItem, arg);
    }
}

// ---- lifecycle ----------------------------------------------------------------------------

void RecyclingScroller::Awake() {
    if (engine::ScrollRect* view = scrollRect.get()) {
        _scrollRectTransform = view->rectTransform();
        engine::Mask* mask = view->GetComponent<engine::Mask>();
        // The mask may sit on the scroll view itself or on its viewport; the viewport is tried
        // only when the view has none.
        if (mask == nullptr && view->viewport) {
            mask = view->viewport->GetComponent<engine::Mask>();
        }
        _scrollRectMask = mask;
    }
    // Remembers the starting size so that Update reacts to real changes only.
    _lastScrollRectSize = ViewSize();
    ShowScrollbar(scrollbarDisplayMode == ScrollbarDisplayMode::Always);
}

void RecyclingScroller::Update() {
    const float view = ViewSize();
    // The new size is stored only once the list is loaded, so a change that happens earlier is
    // still noticed in the first Update after loading.
    if (view != _lastScrollRectSize && isLoaded) {
        Refresh(false);
        _lastScrollRectSize = view;
    }
}

void RecyclingScroller::Register() {
    engine::ComponentRegistry::Register<RecyclingScroller>("RecyclingScroller")
        .Member("scrollRect", &RecyclingScroller::scrollRect)
        .Member("listItemContainer", &RecyclingScroller::listItemContainer)
        .Member("scrollbar", &RecyclingScroller::scrollbar)
        .Member("scrollbarSlave", &RecyclingScroller::scrollbarSlave)
        .Member("listItemPrefab", &RecyclingScroller::listItemPrefab)
        .Member("scrollbarDisplayMode", &RecyclingScroller::scrollbarDisplayMode)
        .Member("loop", &RecyclingScroller::loop)
        .Member("showScrollBar", &RecyclingScroller::showScrollBar)
        .Member("dataInGrid", &RecyclingScroller::dataInGrid)
        .Member("spacing", &RecyclingScroller::spacing)
        .Member("bottomPadding", &RecyclingScroller::bottomPadding);
}
