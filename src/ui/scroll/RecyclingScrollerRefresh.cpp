// The recycling step of RecyclingScroller: which UIDs are visible, which cells keep their
// place, which are re-used for the rows coming into view, and the few cells created when the
// visible range needs more than exist.

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/scroll/RecyclingScroller.h"

// Past the unchanged-range check the order is fixed: create missing cells, sort cells into kept
// and re-usable, fill uncovered UIDs from the re-usable ones, then hide the leftovers. CreateCells
// must run before SortOutCells, because new cells become available only by being sorted.
// forceSetData makes SortOutCells give up all live cells, so rows already in view are filled
// again.
void RecyclingScroller::Refresh(bool forceSetData) {
    isLoaded = true;
    _firstDataUID = CalculateScrollUID(0.0f, 0.0f);
    _currentIndex = _firstDataUID;
    // Truncation keeps a partly scrolled-out cell in the range: 3.7 gives 3. The clamp handles a
    // negative position, and a first of at least 0 lets a UID of -1 mean "not placed".
    const int32_t first = static_cast<int32_t>(std::max(0.0f, _firstDataUID));

    const int32_t rows = RowCount();
    const int32_t lines = LineCount();
    // In a looping list of 10 rows the UIDs run from 0 to 29, so lastMax is 29.
    const int32_t total = loop ? 3 * lines : lines;
    const int32_t lastMax = total - 1;
    int32_t last = std::min(
        static_cast<int32_t>(std::ceil(CalculateScrollUID(static_cast<float>(first), ViewSize()))),
        lastMax);

    // With both ends unchanged the cells keep their places and data, but the position may still
    // have moved within the range, so the loop check runs anyway.
    if (first == _lastFirstDataUIDInt && last == _lastLastDataUIDInt) {
        RecentreLoop();
        return;
    }

    int32_t needed = 0;
    if (!dataInGrid) {
        // Both ends count, plus one spare cell: first 3 and last 7 need 6.
        needed = last - first + 2;
    } else {
        // From here on a grid's last can lie beyond lastMax. With more rows than fit one line,
        // first 3 and last 7 become 3 and 9, so 6 lines are needed.
        if (rows > 1 || last == 0) {
            ++last;
        }
        if (rows > nbItemInMainSide) {
            ++last;
        }
        needed = last - first;
    }

    if (rows >= 1) {
        // CreateCells counts a grid in lines, not cells. The max avoids a division by zero while
        // nbItemInMainSide is still 0.
        const int32_t have =
            dataInGrid ? _listItems.Count / std::max(1, nbItemInMainSide) : _listItems.Count;
        CreateCells(have, needed, last, lastMax);
    }

    SortOutCells(forceSetData, first, last);

    if (rows >= 1) {
        const int32_t end = rows > 1 ? last : first;
        for (int32_t uid = first; uid <= end; ++uid) {
            if (_inuseItems.Contains(uid)) {
                continue;
            }
            if (dataInGrid) {
                FillGridLine(uid, lastMax, forceSetData);
            } else {
                FillListLine(uid);
            }
        }
    }

    // Hidden cells stay in _listItems, so a later refresh can use them again without creating new
    // ones.
    for (int32_t i = 0; i < _recycleItems.Count; ++i) {
        if (ListItemBase* cell = _listItems[_recycleItems[i]].get()) {
            cell->SetIsActive(false);
        }
    }
    _lastFirstDataUIDInt = first;
    _lastLastDataUIDInt = last;
    RecentreLoop();
}

// Adds what lies between have and needed, and stops at the first failure, since the next copy
// would use the same template and container.
void RecyclingScroller::CreateCells(int32_t have, int32_t needed, int32_t last, int32_t lastMax) {
    const int32_t rows = RowCount();
    if (dataInGrid && nbItemInMainSide <= 0) {
        return;  // CalculateNbDataForGrid has not run
    }
    for (int32_t index = have; index < needed; ++index) {
        if (!dataInGrid) {
            if (CreateCell("Item_" + std::to_string(index), index) == nullptr) {
                return;
            }
            continue;
        }
        const int32_t full = nbItemInMainSide;
        int32_t cells = full;
        if (last != lastMax) {
            cells = rows < full ? rows : full;
        } else if (index == needed - 1 && rows % full != 0) {
            cells = rows % full;
        }
        for (int32_t j = 0; j < cells; ++j) {
            ListItemBase* cell =
                CreateCell("Item_" + std::to_string(index) + std::to_string(j), index);
            if (cell == nullptr) {
                return;
            }
            cell->SetShow(true);
        }
    }
}

// Returns null after logging a failure; a cell joins _listItems only once it is fully set up.
ListItemBase* RecyclingScroller::CreateCell(const std::string& cellName, int32_t itemIndex) {
    engine::GameObject* prefab = listItemPrefab.get();
    engine::RectTransform* content = listItemContainer.get();
    if (prefab == nullptr || content == nullptr) {
        core::Log::Error("ui", "RecyclingScroller: " + name() +
                                   " needs its listItemPrefab and listItemContainer");
        return nullptr;
    }
    engine::GameObject* go = nullptr;
    try {
        go = engine::Instantiate(prefab, content, false);
    } catch (const engine::SceneLoadError& error) {
        core::Log::Error(
            "ui", std::string("RecyclingScroller: cannot copy the cell template: ") + error.what());
        return nullptr;
    }
    go->SetName(cellName);
    ListItemBase* cell = go->GetComponent<ListItemBase>();
    if (cell == nullptr) {
        core::Log::Error(
            "ui", "RecyclingScroller: the cell template of " + name() + " has no ListItemBase");
        // The copy already hangs under the content, so it is removed at once instead of staying
        // there as a stray object.
        engine::DestroyImmediate(go);
        return nullptr;
    }
    cell->SetDataIndex(-1);
    cell->SetItemIndex(itemIndex);
    // -1 is below any first, so SortOutCells lists the new cell as re-usable in this same refresh.
    cell->SetUID(-1);
    cell->SetIsActive(true);
    cell->SetScroller(this);
    _listItems.Add(engine::Ref<ListItemBase>(cell));
    return cell;
}

// _recycleItems holds positions in _listItems, while _inuseItems holds UIDs. A grid line adds its
// UID once for each kept cell.
void RecyclingScroller::SortOutCells(bool forceSetData, int32_t first, int32_t last) {
    _recycleItems.Clear();
    _inuseItems.Clear();
    const int32_t hi = dataInGrid ? last - 1 : last;
    for (int32_t i = 0; i < _listItems.Count; ++i) {
        ListItemBase* cell = _listItems[i].get();
        if (cell == nullptr) {
            continue;  // destroyed from outside
        }
        if (forceSetData) {
            _recycleItems.Add(i);
            cell->SetUID(-1);
            continue;
        }
        const int32_t uid = cell->UID();
        if (uid < first || uid > hi) {
            _recycleItems.Add(i);
        } else {
            cell->SetIsActive(cell->Show() || uid == first || uid == last);
            _inuseItems.Add(uid);
        }
    }
}

// Needs at least one row because of the modulo; Refresh checks that before calling.
void RecyclingScroller::FillListLine(int32_t uid) {
    if (_recycleItems.Count == 0) {
        return;
    }
    ListItemBase* cell = _listItems[_recycleItems.RemoveEnd()].get();
    if (cell == nullptr) {
        return;
    }
    // With 10 rows, UID 23 shows row 3. The position below uses the UID, so the copies in a loop
    // do not overlap, while size and data use the row.
    const int32_t dataIndex = std::max(0, uid % RowCount());
    engine::RectTransform* rt = cell->MainRectTransform();
    rt->SetAnchoredPosition(AxisVector(ItemPosition(static_cast<float>(uid))));
    cell->SetUID(uid);
    rt->SetSizeDelta(ItemSize(dataIndex));
    cell->SetDataIndex(dataIndex);
    cell->SetIsActive(true);
    cell->SetData(_data[static_cast<size_t>(dataIndex)]);
}

void RecyclingScroller::FillGridLine(int32_t uid, int32_t lastMax, bool forceSetData) {
    const int32_t rows = RowCount();
    const int32_t columns = nbItemInMainSide;
    if (columns <= 0) {
        return;
    }
    const int32_t dataIndex = std::max(0, uid % rows);
    int32_t inLine = columns;
    if (uid >= lastMax && rows % columns != 0) {
        inLine = rows % columns;
    }
    // A forced refresh has reset the live cells to -1, so none can hold this UID yet and the count
    // stays 0.
    int32_t existing = 0;
    if (!forceSetData) {
        for (int32_t i = 0; i < _listItems.Count; ++i) {
            ListItemBase* cell = _listItems[i].get();
            if (cell != nullptr && cell->UID() == uid) {
                ++existing;
            }
        }
    }
    core::Vector2 templateSize;
    if (engine::RectTransform* prefab = TemplateRect()) {
        templateSize = engine::RectTransformUtility::GetRect(*prefab).size();
    }
    const bool vertical = IsVertical();
    for (int32_t j = 0; j < columns; ++j) {
        if (_recycleItems.Count == 0 || existing >= columns) {
            continue;
        }
        ListItemBase* cell = _listItems[_recycleItems.RemoveEnd()].get();
        if (cell == nullptr) {
            continue;
        }
        const float step = static_cast<float>(j);
        // For a template 100 wide, cell 2 of a vertical list's line sits 200 to the right, before
        // spacing. A horizontal list stacks downwards, hence the minus.
        const core::Vector2 across = vertical ? core::Vector2(templateSize.x * step, 0.0f)
                                              : core::Vector2(0.0f, -templateSize.y * step);
        engine::RectTransform* rt = cell->MainRectTransform();
        rt->SetAnchoredPosition(AxisVector(ItemPosition(static_cast<float>(uid))) + across +
                                SpacingVector(j));
        rt->SetSizeDelta(ItemSize(dataIndex));
        cell->SetUID(uid);
        const int32_t index = columns * dataIndex + j;
        cell->SetDataIndex(index);
        if (j < inLine && index < rows) {
            cell->SetShow(true);
            cell->SetIsActive(true);
            cell->SetData(_data[static_cast<size_t>(index)]);
        } else {
            // Cells beyond the last row still carry the line's UID, so they count as part of that
            // line when cells are next sorted.
            cell->SetIsActive(false);
            cell->SetShow(false);
        }
    }
}

// Keeps a looping list in its middle copy. With 10 rows, 20.4 moves to 10.4 and 9.5 to 19.5; a
// shift by the row count shows the same rows, since rows are taken modulo that count.
void RecyclingScroller::RecentreLoop() {
    if (!loop) {
        return;
    }
    const float rows = static_cast<float>(RowCount());
    // A content that does not scroll has nowhere to re-centre to.
    if (rows <= 0.0f || ContainerSize() <= ViewSize()) {
        return;
    }
    const float f = _firstDataUID;
    if (f >= 2.0f * rows) {
        SetScrollValue(CalculateScrollPosition(f - rows));
    } else if (f < rows) {
        SetScrollValue(CalculateScrollPosition(f + rows));
    }
}
