#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

// The lobby's news panel (LaunchMenu::NEWS_PANEL): every news of the server visible now, one row
// each (category, title, text, countdown), rebuilt whenever the panel is shown. A tap on a row
// runs the news' action as the home carousel does; "Close" returns to the home screen.
class NewsPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> content;     // the rows' parent
    engine::Ref<engine::GameObject> emptyLabel;  // shown when no news is visible
    std::string rowTemplate = "lobby/NewsRow";   // children "Category", "Name", "Description",
                                                 // "Countdown" (texts), a Button on the root
    std::vector<core::TablePtr> newsList;        // the news of the rows, in order
    std::vector<engine::Ref<engine::GameObject>> rows;

    void OnEnable() override;

    void Refresh();
    void OnRowClick(int32_t index);
    void Close();

    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    engine::GameObject* MakeRow(size_t index, const core::Table& news, int64_t now);
};
