/*
 * Keeps a row's table and broadcasts it when the row is tapped; SetData has to run first, since
 * the tap carries whatever data holds at that moment.
 */
#include "ui/scroll/QGListItem.h"

#include "app/bus/Messenger.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/scroll/QGScrollList.h"

QGListItem::QGListItem() = default;
QGListItem::~QGListItem() = default;

void QGListItem::SetData(const core::TablePtr& objectData) {
    data = objectData;
}

void QGListItem::OnClick() {
    Messenger::Broadcast(QGScrollList::ON_ITEM_CLICK, data);
}

// Built once on first use, starting from the table of ListItemBase.
const engine::MethodTable& QGListItem::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&ListItemBase::Methods()).Add("OnClick", &QGListItem::OnClick);
    return table;
}

void QGListItem::Register() {
    engine::ComponentRegistry::Register<QGListItem>("QGListItem").Base<ListItemBase>();
}
