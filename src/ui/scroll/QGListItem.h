#pragma once

#include "core/Value.h"
#include "ui/scroll/ListItemBase.h"

// Base of the game's list rows: keeps its row's table and reports a tap on the bus as
// "ON_ITEM_CLICK" with that table. Rows of the screens derive from it and override SetData to
// fill their labels (calling this one to keep the table).
class QGListItem : public ListItemBase {
public:
    QGListItem();
    ~QGListItem() override;

    core::TablePtr data;

    void SetData(const core::TablePtr& objectData) override;
    const core::TablePtr& GetData() const { return data; }
    // Bound by the cell template to its button.
    virtual void OnClick();

    const engine::MethodTable& Methods() const override;
    static void Register();
};
