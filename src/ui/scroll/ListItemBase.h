#pragma once

#include <cstdint>
#include <string>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/MethodTable.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"

class RecyclingScroller;

// Base of every cell of a RecyclingScroller, on the root of the cell template. The scroller
// positions the cell, tells it which row it shows (DataIndex) and where it sits in the layout
// (UID), and hands it the row's table through SetData. A cell reports a selection to its
// scroller through ItemSelected.
class ListItemBase : public engine::Behaviour {
public:
    ListItemBase();
    ~ListItemBase() override;

    bool Show() const { return _show; }
    void SetShow(bool value) { _show = value; }
    int32_t ItemIndex() const { return _itemIndex; }
    void SetItemIndex(int32_t value) { _itemIndex = value; }
    int32_t DataIndex() const { return _dataIndex; }
    void SetDataIndex(int32_t value) { _dataIndex = value; }
    int32_t UID() const { return _uid; }
    void SetUID(int32_t value) { _uid = value; }

    // The overridable operations, in this order.
    virtual RecyclingScroller* Scroller() const;
    virtual void SetScroller(RecyclingScroller* scroller);
    // The cell object's own active flag.
    virtual bool IsActive() const;
    virtual void SetIsActive(bool active);
    virtual engine::RectTransform* MainRectTransform() const;
    // The row's table; null for a row that is not a table. The base keeps nothing.
    virtual void SetData(const core::TablePtr& objectData);
    virtual void CopyItem(ListItemBase& listItem);
    // Report a selection to the scroller's matching handler, when both are set.
    virtual void ItemSelected();
    virtual void ItemSelected(int32_t arg);
    virtual void ItemSelected(float arg);
    virtual void ItemSelected(const std::string& arg);

    const engine::MethodTable& Methods() const override;
    static void Register();

protected:
    int32_t _dataIndex = -1;
    bool _show = true;
    int32_t _itemIndex = 0;
    int32_t _uid = 0;
    engine::Ref<RecyclingScroller> _scroller;
};
