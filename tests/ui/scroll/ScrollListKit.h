#pragma once

// A scroll view with a RecyclingScroller and a QGScrollList over it, built in code (after
// SetUpScene): an 800 x 600 screen, the view at (100, 100) with a masked viewport, a content
// rectangle anchored at the start of the scrolling axis, and an inactive cell template (TestRow)
// whose button calls OnClick.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIRegistration.h"
#include "engine/ui/UiTestKit.h"
#include "ui/scroll/QGListItem.h"
#include "ui/scroll/QGScrollList.h"
#include "ui/scroll/RecyclingScroller.h"
#include "ui/scroll/ScrollComponents.h"

namespace scrolltest {

// A row cell that counts the tables it was given.
class TestRow : public QGListItem {
public:
    int32_t fills = 0;
    void SetData(const core::TablePtr& objectData) override {
        ++fills;
        QGListItem::SetData(objectData);
    }
    // The "id" of the row shown, -1 for none.
    int32_t RowId() const {
        if (!data) {
            return -1;
        }
        const core::Value& id = data->Get("id");
        return id.IsNull() ? -1 : id.ToInt32();
    }
};

// Registers the components the kit's templates are copied through, and makes the scene's event
// system (one per scene; kits share it).
inline void SetUpScene() {
    engine::RegisterUIComponents();
    RegisterScrollComponents();
    engine::ComponentRegistry::Register<TestRow>("TestRow").Base<QGListItem>();
    uitest::MakeEventSystem();
}

// Rows {"id": i} for i in [0, count).
inline std::vector<core::TablePtr> Rows(int32_t count) {
    std::vector<core::TablePtr> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto table = core::Table::Make();
        table->Set("id", i);
        rows.push_back(table);
    }
    return rows;
}

struct ListSpec {
    bool vertical = true;
    float viewLength = 300.0f;  // along the scrolling axis
    float viewCross = 400.0f;
    float rowSize = 100.0f;  // template height (vertical) or width (horizontal)
    bool grid = false;
    float cellSize = 100.0f;  // grid: the template is a square of this side
};

struct ScrollListKit {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* view = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* rowTemplate = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    RecyclingScroller* scroller = nullptr;
    QGScrollList* list = nullptr;

    engine::RectTransform* contentRect() const { return uitest::RectOf(content); }

    // Every cell the scroller made, in creation order.
    std::vector<TestRow*> Cells() const {
        std::vector<TestRow*> cells;
        const auto& items = scroller->listItems();
        for (int32_t i = 0; i < items.Count; ++i) {
            cells.push_back(dynamic_cast<TestRow*>(items[i].get()));
        }
        return cells;
    }
    std::vector<TestRow*> ActiveCells() const {
        std::vector<TestRow*> active;
        for (TestRow* cell : Cells()) {
            if (cell != nullptr && cell->gameObject()->activeSelf()) {
                active.push_back(cell);
            }
        }
        return active;
    }
    TestRow* CellShowing(int32_t rowId) const {
        for (TestRow* cell : ActiveCells()) {
            if (cell->RowId() == rowId) {
                return cell;
            }
        }
        return nullptr;
    }
};

inline ScrollListKit MakeScrollList(const ListSpec& spec = {}) {
    ScrollListKit kit;
    engine::Screen::SetResolution(800, 600);
    kit.canvas = uitest::MakeCanvas();
    const float w = spec.vertical ? spec.viewCross : spec.viewLength;
    const float h = spec.vertical ? spec.viewLength : spec.viewCross;
    kit.view = uitest::MakeImage("Scroll", kit.canvas, uitest::At(100, 100, w, h));
    kit.view->SetActive(false);  // the components wake once wired, as from a scene file
    engine::GameObject* viewport =
        uitest::MakeRect("Viewport", kit.view, {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}});
    viewport->AddComponent<engine::Mask>();
    if (spec.vertical) {
        kit.content =
            uitest::MakeRect("Content", viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    } else {
        kit.content =
            uitest::MakeRect("Content", viewport, {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
    }

    uitest::RectSpec cell;
    if (spec.grid) {
        cell = {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {spec.cellSize, spec.cellSize}};
    } else if (spec.vertical) {
        cell = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, spec.rowSize}};
    } else {
        cell = {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {spec.rowSize, 0}};
    }
    kit.rowTemplate = uitest::MakeImage("RowTemplate", kit.canvas, cell);
    auto* row = kit.rowTemplate->AddComponent<TestRow>();
    auto* button = kit.rowTemplate->AddComponent<engine::Button>();
    engine::PersistentCall call;
    call.target = engine::Ref<engine::Object>(row);
    call.method = "OnClick";
    button->onClick.persistent.calls.push_back(call);
    kit.rowTemplate->SetActive(false);

    kit.scrollRect = kit.view->AddComponent<engine::ScrollRect>();
    kit.scrollRect->content = uitest::RectOf(kit.content);
    kit.scrollRect->viewport = uitest::RectOf(viewport);
    kit.scrollRect->vertical = spec.vertical;
    kit.scrollRect->horizontal = !spec.vertical;

    kit.scroller = kit.view->AddComponent<RecyclingScroller>();
    kit.scroller->scrollRect = kit.scrollRect;
    kit.scroller->listItemContainer = uitest::RectOf(kit.content);
    kit.scroller->listItemPrefab = kit.rowTemplate;
    kit.scroller->dataInGrid = spec.grid;

    kit.list = kit.view->AddComponent<QGScrollList>();
    kit.list->listScroller = kit.scroller;
    kit.list->directionScrollerList =
        spec.vertical ? QGScrollList::direction::vertical : QGScrollList::direction::horizontal;
    // The scene connects the scroll view's value-changed event to the list.
    engine::PersistentCall scrolled;
    scrolled.target = engine::Ref<engine::Object>(kit.list);
    scrolled.method = "OnScrolled";
    kit.scrollRect->onValueChanged.persistent.calls.push_back(scrolled);
    kit.view->SetActive(true);
    return kit;
}

}  // namespace scrolltest
