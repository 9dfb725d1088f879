#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "core/Math.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "ui/scroll/ListItemBase.h"
#include "ui/scroll/SmallList.h"

namespace engine {
class Mask;
class ScrollRect;
class Scrollbar;
}  // namespace engine

// Shows a long list of rows (key-value tables) in a scroll view with only a few cell objects:
// cells that leave the visible range are re-positioned and re-filled with the rows coming into
// view. Rows have one size or one size each; cells may be laid out in a grid (several across
// the scrolling axis) or in an endless loop (the content holds three copies of the list).
//
// Positions along the scrolling axis are in content units; a cell's place in the layout is its
// UID (the row in a list, the line in a grid, counted through all three copies in a loop).
class RecyclingScroller : public engine::Behaviour {
public:
    struct JumpMarker {
        int32_t dataIndex = 0;
        float offset = 0.0f;  // where that row begins along the scrolling axis
        friend bool operator==(const JumpMarker&, const JumpMarker&) = default;
    };

    enum class ScrollbarDisplayMode : int32_t { ShowIfRelevant = 0, Always = 1, Never = 2 };

    using ItemSelectedDelegate = core::Callback<ListItemBase*>;
    using ItemSelectedIntDelegate = core::Callback<ListItemBase*, int32_t>;
    using ItemSelectedFloatDelegate = core::Callback<ListItemBase*, float>;
    using ItemSelectedStringDelegate = core::Callback<ListItemBase*, std::string>;

    using Rows = std::vector<core::TablePtr>;

    static constexpr int32_t DATA_INDICES_PER_JUMP_MARKER = 1000;

    RecyclingScroller();
    ~RecyclingScroller() override;

    ItemSelectedDelegate itemSelected;
    ItemSelectedIntDelegate itemSelectedInt;
    ItemSelectedFloatDelegate itemSelectedFloat;
    ItemSelectedStringDelegate itemSelectedString;

    // From the scene.
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> listItemContainer;  // the scroll view's content
    engine::Ref<engine::Scrollbar> scrollbar;              // optional: read and written instead
    engine::Ref<engine::Scrollbar> scrollbarSlave;         // optional: mirrors position and size
    engine::Ref<engine::GameObject> listItemPrefab;        // the cell template
    ScrollbarDisplayMode scrollbarDisplayMode = ScrollbarDisplayMode::ShowIfRelevant;
    bool loop = false;
    bool showScrollBar = false;
    bool dataInGrid = false;
    float spacing = -1.0f;
    float bottomPadding = 20.0f;

    bool isLoaded = false;
    int32_t nbItemInMainSide = 0;

    // Loading; each replaces what is shown and ends with a jump.
    void Reload(Rows data, float listItemSize, float startDataIndex);
    void Reload(Rows data, std::vector<float> listItemSizes, float startDataIndex);
    // CalculateNbDataForGrid must have run first. itemPrefabSize: the cell template's
    // rectangle.
    void ReloadInGrid(Rows data, const engine::RectTransform* itemPrefabSize, float startDataIndex);
    void ReloadInGrid(float startDataIndex);
    // Cells per line across the scrolling axis, spacing and padding, from the content's width
    // (height for a horizontal list) and the template's; the argument is not used.
    void CalculateNbDataForGrid(int32_t itemCount);

    // Puts UID dataIndex (fractions allowed) at the start of the view and refreshes every cell.
    void JumpToIndex(float dataIndex);
    // The normalised position (0..1) on the scrolling axis; 1 is the top of a vertical list.
    void SetScrollValue(float value);
    float GetScrollValue() const;
    // Every change of the scroll position comes through here.
    void ScrollbarScrolled(float value);
    float GetCurrentIndex() const { return _currentIndex; }
    int32_t GetNbItemInMainSide() const { return nbItemInMainSide; }
    float CalculateFirstScrollUID() const;
    float CalculateLastScrollUID(float firstScrollIndex) const;

    void StartLoop();
    void ToggleLoop(bool active);
    void ToggleMask(bool active);
    void SetScrollBarDisplayMode(ScrollbarDisplayMode displayMode);

    // The first cell (in creation order) showing that row, or null.
    ListItemBase* FindListItemBaseWithDataIndex(int32_t dataIndex) const;
    // Destroys every cell (at the end of the frame); data and bookkeeping stay.
    void ClearListIntem();
    void ClearListUIAndDatas();

    void ItemSelected(ListItemBase* listItem);
    void ItemSelected(ListItemBase* listItem, int32_t arg);
    void ItemSelected(ListItemBase* listItem, float arg);
    void ItemSelected(ListItemBase* listItem, const std::string& arg);

    const Rows& data() const { return _data; }
    void set_data(Rows rows) { _data = std::move(rows); }
    const SmallList<engine::Ref<ListItemBase>>& listItems() const { return _listItems; }
    SmallList<engine::Ref<ListItemBase>>& listItems() { return _listItems; }

    // Read-outs of the layout in effect (tests and tools).
    const std::vector<float>& listItemSizes() const { return _listItemSizes; }
    float constantSize() const { return _constantSize; }
    float spacingInEffect() const { return _spacing; }
    float padding() const { return _padding; }
    int32_t jumpMarkerCount() const { return _jumpMarkerCount; }
    const SmallList<JumpMarker>& jumpMarkers() const { return _jumpMarkers; }
    float ListSize() const;
    float ViewSize() const;
    float ContainerSize() const;

    void Awake() override;
    void Update() override;

    static void Register();

private:
    bool IsVertical() const;
    engine::RectTransform* ScrollRectTransform() const;
    engine::RectTransform* TemplateRect() const;
    int32_t RowCount() const { return static_cast<int32_t>(_data.size()); }
    int32_t LineCount() const;

    float ItemPosition(float uid) const;
    core::Vector2 AxisVector(float v) const;
    core::Vector2 ItemSize(int32_t dataIndex) const;
    core::Vector2 SpacingVector(int32_t column) const;
    float CalculateScrollUID(float startIndex, float pixelOffset) const;
    float CalculateScrollPosition(float dataIndex) const;
    void SetUpContainer();
    void ShowScrollbar(bool show);
    void RebuildOffsetsAndMarkers();

    void Refresh(bool forceSetData);
    void CreateCells(int32_t have, int32_t needed, int32_t last, int32_t lastMax);
    ListItemBase* CreateCell(const std::string& name, int32_t itemIndex);
    void SortOutCells(bool forceSetData, int32_t first, int32_t last);
    void FillListLine(int32_t uid);
    void FillGridLine(int32_t uid, int32_t lastMax, bool forceSetData);
    void RecentreLoop();

    SmallList<JumpMarker> _jumpMarkers;
    int32_t _jumpMarkerCount = 0;
    Rows _data;
    std::vector<float> _listItemSizes;
    float _constantSize = -1.0f;
    SmallList<float> _listItemOffsets;
    SmallList<int32_t> _recycleItems;
    SmallList<int32_t> _inuseItems;
    SmallList<engine::Ref<ListItemBase>> _listItems;
    engine::Ref<engine::RectTransform> _scrollRectTransform;
    engine::Ref<engine::Mask> _scrollRectMask;
    float _currentIndex = 0.0f;
    float _firstDataUID = 0.0f;
    int32_t _lastFirstDataUIDInt = -1;
    int32_t _lastLastDataUIDInt = -1;
    bool _scrollActive = true;
    float _lastScrollRectSize = -1.0f;
    float _spacing = -1.0f;
    float _padding = 0.0f;
};
