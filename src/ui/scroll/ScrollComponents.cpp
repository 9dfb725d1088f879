/*
 * Gathers the static Register calls of the scroll component types into one function, so start-up
 * needs a single call; a further component joins by adding its header and its Register call here.
 */
#include "ui/scroll/ScrollComponents.h"

#include "ui/scroll/FbFriend.h"
#include "ui/scroll/ListItemBase.h"
#include "ui/scroll/Outline.h"
#include "ui/scroll/QGListItem.h"
#include "ui/scroll/QGScrollList.h"
#include "ui/scroll/QGScrollListContent.h"
#include "ui/scroll/QGScrollView.h"
#include "ui/scroll/QGScrolling.h"
#include "ui/scroll/RecyclingScroller.h"

void RegisterScrollComponents() {
    Outline::Register();
    ListItemBase::Register();
    QGListItem::Register();
    FbFriend::Register();
    RecyclingScroller::Register();
    QGScrollListContent::Register();
    QGScrollList::Register();
    QGScrollView::Register();
    QGScrolling::Register();
}
