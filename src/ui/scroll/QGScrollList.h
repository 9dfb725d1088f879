#pragma once

#include "app/bus/BusEvent.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/Math.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/scroll/RecyclingScroller.h"

namespace engine {
class InputField;
}
class QGScrollListContent;

// The list component that screens put on a scrolled list: loads plain lists of key-value tables
// into its RecyclingScroller with the row size of the cell template, applies the loop and
// scrollbar options, forwards the scroll view's events, and may switch the cells' outlines off
// while the list moves fast.
//
//   list->LoadData(rows);               // rows: core::ListPtr or std::vector<core::TablePtr>
//   Messenger::AddListener(QGScrollList::ON_ITEM_CLICK, this, &Screen::OnRowTapped);
class QGScrollList : public engine::Behaviour {
public:
    enum class direction : int32_t { vertical = 0, horizontal = 1 };

    // Bus event of a tap on a row; its one argument is the row's table (core::TablePtr).
    static constexpr BusEvent<core::TablePtr> ON_ITEM_CLICK{"ON_ITEM_CLICK"};

    QGScrollList();
    ~QGScrollList() override;

    engine::Ref<RecyclingScroller> listScroller;
    direction directionScrollerList = direction::vertical;
    bool outlineOptimization = false;
    float velocityThreshold = 10.0f;
    engine::Ref<QGScrollListContent> content;

    // Untyped lists: an entry that is not a table becomes an empty row (its cell gets null).
    void LoadData(const core::ListPtr& dataList);
    void LoadData(const core::Value& dataList);  // a list value; anything else loads no row
    void LoadData(std::vector<core::TablePtr> data);
    // One size per row; at least one row (an empty list loads through the forms above).
    void LoadData(const core::ListPtr& dataList, std::vector<float> sizes);
    void LoadData(std::vector<core::TablePtr> data, std::vector<float> sizes);
    // Grid layout, jumping to UID index; -1 keeps the present position.
    void LoadDataGrid(const core::ListPtr& dataList, int32_t index);
    void LoadDataGrid(std::vector<core::TablePtr> data, int32_t index);

    // The scroll view's value-changed handler (normalised position).
    void OnScrolled(core::Vector2 position);
    // Jumps to the row number typed in the field; a text that is not a number does nothing.
    void JumpToIndex(engine::InputField* jumpToInput);
    float GetCurrentIndex() const;

    void ListLoop();
    void ListItemSelected(ListItemBase* listItemBase);

    void Start() override;
    void Update() override;

    const engine::MethodTable& Methods() const override;
    static void Register();

    static std::vector<core::TablePtr> ToRows(const core::ListPtr& dataList);

private:
    // The scene's form of JumpToIndex (a persistent call passes the field by reference).
    void JumpToInput(engine::Ref<engine::InputField> field);
    float TemplateRowSize() const;
    void SetHandler();
    void ApplyScrollbarOption();
};
