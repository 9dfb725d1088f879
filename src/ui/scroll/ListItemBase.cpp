/*
 * Holds the state a list cell shares with its scroller and passes selections back to it. The
 * scroller link, the active flag and the row data go through virtual methods, so a derived cell
 * can change how each is handled. Selections can start from code or from scene calls, which find
 * the overloads through the names in the method table.
 */
#include "ui/scroll/ListItemBase.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/scroll/RecyclingScroller.h"

ListItemBase::ListItemBase() = default;
ListItemBase::~ListItemBase() = default;

RecyclingScroller* ListItemBase::Scroller() const {
    return _scroller.get();
}

void ListItemBase::SetScroller(RecyclingScroller* scroller) {
    _scroller = scroller;
}

bool ListItemBase::IsActive() const {
    return gameObject()->activeSelf();
}

void ListItemBase::SetIsActive(bool active) {
    gameObject()->SetActive(active);
}

// Gives null when the object's transform is not a RectTransform.
engine::RectTransform* ListItemBase::MainRectTransform() const {
    return dynamic_cast<engine::RectTransform*>(transform());
}

void ListItemBase::SetData(const core::TablePtr& objectData) {
    (void)objectData;
}

// Takes over the other cell's indices, flags and scroller, but not its row data, which needs a
// separate SetData call. The scroller and active state go through the virtual accessors, so
// overrides apply.
void ListItemBase::CopyItem(ListItemBase& listItem) {
    _show = listItem._show;
    _itemIndex = listItem._itemIndex;
    _dataIndex = listItem._dataIndex;
    _uid = listItem._uid;
    SetScroller(listItem.Scroller());
    SetIsActive(listItem.IsActive());
}

// A cell without a scroller drops the selection silently, as do the other overloads.
void ListItemBase::ItemSelected() {
    if (RecyclingScroller* scroller = Scroller()) {
        scroller->ItemSelected(this);
    }
}

void ListItemBase::ItemSelected(int32_t arg) {
    if (RecyclingScroller* scroller = Scroller()) {
        scroller->ItemSelected(this, arg);
    }
}

void ListItemBase::ItemSelected(float arg) {
    if (RecyclingScroller* scroller = Scroller()) {
        scroller->ItemSelected(this, arg);
    }
}

void ListItemBase::ItemSelected(const std::string& arg) {
    if (RecyclingScroller* scroller = Scroller()) {
        scroller->ItemSelected(this, arg);
    }
}

// Each overload needs its own name here because a scene call finds its method by text; the casts
// choose which overload a name stands for. The table is built once and chains to the Behaviour
// table, whose qualified call avoids re-entering this override.
const engine::MethodTable& ListItemBase::Methods() const {
    // Buttons of cell templates call the plain form; the others take their argument from the
    // scene's call.
    static const engine::MethodTable table =
        engine::MethodTable(&engine::Behaviour::Methods())
            .Add("ItemSelected", static_cast<void (ListItemBase::*)()>(&ListItemBase::ItemSelected))
            .Add("ItemSelectedInt",
                 static_cast<void (ListItemBase::*)(int32_t)>(&ListItemBase::ItemSelected))
            .Add("ItemSelectedFloat",
                 static_cast<void (ListItemBase::*)(float)>(&ListItemBase::ItemSelected))
            .Add("ItemSelectedString", static_cast<void (ListItemBase::*)(const std::string&)>(
                                           &ListItemBase::ItemSelected));
    return table;
}

void ListItemBase::Register() {
    engine::ComponentRegistry::Register<ListItemBase>("ListItemBase");
}
