/*
 * Turns the lists that screens pass in into rows and hands them to the RecyclingScroller, which
 * does the layout and positioning. The list-taking overloads convert through ToRows and end in a
 * vector overload; that one sets the selection handler, reloads the scroller, and then applies the
 * scrollbar options, the plain and per-row-size forms running ListLoop in between. Scroll events
 * go the other way, from OnScrolled to the scroller. Apart from loading, Start and Update use the
 * scroll speed to switch the cells' outlines through the content registry, and only when
 * outlineOptimization is set.
 */
#include "ui/scroll/QGScrollList.h"

#include <cmath>

#include "core/TextForm.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "ui/scroll/QGScrollListContent.h"

QGScrollList::QGScrollList() = default;
QGScrollList::~QGScrollList() = default;

// A null list gives no rows. An entry that is not a table still takes its place as a null row, so
// row numbers match the positions in the source list.
std::vector<core::TablePtr> QGScrollList::ToRows(const core::ListPtr& dataList) {
    std::vector<core::TablePtr> rows;
    if (!dataList) {
        return rows;
    }
    rows.reserve(dataList->Count());
    for (const core::Value& entry : *dataList) {
        rows.push_back(entry.IsTable() ? entry.AsTable() : core::TablePtr());
    }
    return rows;
}

// Measures the cell template along the scrolling axis: its width in a horizontal list, its height
// otherwise. Without a usable template it returns 0, which the scroller's Reload raises to 1.
float QGScrollList::TemplateRowSize() const {
    engine::GameObject* prefab = listScroller->listItemPrefab.get();
    auto* rt = prefab ? dynamic_cast<engine::RectTransform*>(prefab->transform()) : nullptr;
    if (rt == nullptr) {
        return 0.0f;
    }
    const core::Rect r = engine::RectTransformUtility::GetRect(*rt);
    return directionScrollerList == direction::horizontal ? r.width : r.height;
}

// Each load assigns this delegate again, so a handler that other code put in itemSelected is
// replaced by the next load.
void QGScrollList::SetHandler() {
    listScroller->itemSelected =
        RecyclingScroller::ItemSelectedDelegate(this, &QGScrollList::ListItemSelected);
}

// Has to follow ListLoop, which sets ShowIfRelevant on every list that does not loop and would
// otherwise override showScrollBar being off. A looping list returns early and keeps the mode it
// has.
void QGScrollList::ApplyScrollbarOption() {
    if (listScroller->loop) {
        return;
    }
    listScroller->SetScrollBarDisplayMode(
        listScroller->showScrollBar ? RecyclingScroller::ScrollbarDisplayMode::ShowIfRelevant
                                    : RecyclingScroller::ScrollbarDisplayMode::Never);
}

void QGScrollList::LoadData(const core::ListPtr& dataList) {
    LoadData(ToRows(dataList));
}

// A value that is not a list becomes a null list, which clears the rows instead of leaving the old
// ones on screen.
void QGScrollList::LoadData(const core::Value& dataList) {
    LoadData(dataList.IsList() ? dataList.AsList() : core::ListPtr());
}

void QGScrollList::LoadData(std::vector<core::TablePtr> data) {
    SetHandler();
    listScroller->Reload(std::move(data), TemplateRowSize(), 0.0f);
    ListLoop();
    ApplyScrollbarOption();
}

void QGScrollList::LoadData(const core::ListPtr& dataList, std::vector<float> sizes) {
    LoadData(ToRows(dataList), std::move(sizes));
}

void QGScrollList::LoadData(std::vector<core::TablePtr> data, std::vector<float> sizes) {
    SetHandler();
    listScroller->Reload(std::move(data), std::move(sizes), 0.0f);
    ListLoop();
    ApplyScrollbarOption();
}

void QGScrollList::LoadDataGrid(const core::ListPtr& dataList, int32_t index) {
    LoadDataGrid(ToRows(dataList), index);
}

// CalculateNbDataForGrid has to run before ReloadInGrid, because the container length depends on
// the number of cells per line and the spacing it works out. The present position is also read
// before the reload replaces the rows.
void QGScrollList::LoadDataGrid(std::vector<core::TablePtr> data, int32_t index) {
    SetHandler();
    listScroller->CalculateNbDataForGrid(static_cast<int32_t>(data.size()));
    // -1 keeps the present position, fraction included.
    const float start = index == -1 ? listScroller->GetCurrentIndex() : static_cast<float>(index);
    engine::GameObject* prefab = listScroller->listItemPrefab.get();
    auto* rt = prefab ? dynamic_cast<engine::RectTransform*>(prefab->transform()) : nullptr;
    listScroller->ReloadInGrid(std::move(data), rt, start);
    ApplyScrollbarOption();
}

void QGScrollList::ListLoop() {
    listScroller->SetScrollBarDisplayMode(
        listScroller->loop ? RecyclingScroller::ScrollbarDisplayMode::Never
                           : RecyclingScroller::ScrollbarDisplayMode::ShowIfRelevant);
    listScroller->StartLoop();
}

// Does nothing on selection; a tap on a row is reported by QGListItem::OnClick on the bus instead.
void QGScrollList::ListItemSelected(ListItemBase* listItemBase) {
    (void)listItemBase;
}

void QGScrollList::OnScrolled(core::Vector2 position) {
    if (RecyclingScroller* scroller = listScroller.get()) {
        scroller->ScrollbarScrolled(directionScrollerList == direction::horizontal ? position.x
                                                                                   : position.y);
    }
}

void QGScrollList::JumpToIndex(engine::InputField* jumpToInput) {
    if (jumpToInput == nullptr) {
        return;
    }
    float index = 0.0f;
    // Infinity and NaN are refused as well as unreadable text, since the scroller would carry them
    // into its position arithmetic.
    if (!core::TryParseFloat(jumpToInput->text(), index) || !std::isfinite(index)) {
        return;
    }
    listScroller->JumpToIndex(index);
}

float QGScrollList::GetCurrentIndex() const {
    return listScroller->GetCurrentIndex();
}

// The content registry is looked up only here, so switching outlineOptimization on after Start has
// no effect unless content is also set.
void QGScrollList::Start() {
    if (!outlineOptimization) {
        return;
    }
    if (RecyclingScroller* scroller = listScroller.get()) {
        if (engine::RectTransform* container = scroller->listItemContainer.get()) {
            content = container->GetComponent<QGScrollListContent>();
        }
    }
}

void QGScrollList::Update() {
    if (!outlineOptimization) {
        return;
    }
    QGScrollListContent* root = content.get();
    RecyclingScroller* scroller = listScroller.get();
    engine::ScrollRect* view = scroller ? scroller->scrollRect.get() : nullptr;
    if (root == nullptr || view == nullptr) {
        return;
    }
    root->enableOutline(std::fabs(view->velocity().y) < velocityThreshold);
}

void QGScrollList::JumpToInput(engine::Ref<engine::InputField> field) {
    JumpToIndex(field.get());
}

const engine::MethodTable& QGScrollList::Methods() const {
    static const engine::MethodTable table = engine::MethodTable(&engine::Behaviour::Methods())
                                                 .Add("OnScrolled", &QGScrollList::OnScrolled)
                                                 .Add("JumpToIndex", &QGScrollList::JumpToInput);
    return table;
}

void QGScrollList::Register() {
    engine::ComponentRegistry::Register<QGScrollList>("QGScrollList")
        .Member("listScroller", &QGScrollList::listScroller)
        .Member("directionScrollerList", &QGScrollList::directionScrollerList)
        .Member("outlineOptimization", &QGScrollList::outlineOptimization)
        .Member("velocityThreshold", &QGScrollList::velocityThreshold);
}
