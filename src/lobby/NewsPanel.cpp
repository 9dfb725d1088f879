/*
 * Rebuilds the rows of visible news each time the panel is enabled, and routes a tap back to the
 * news behind the row. The link between the two is an index: row i is made from newsList[i], so
 * rows and newsList are replaced together in Refresh. The news selection, the countdown and the
 * tap's action all come from WelcomeNews, while this code fills the widgets.
 */
#include "lobby/NewsPanel.h"

#include <algorithm>
#include <exception>

#include "app/util/ColorUtils.h"
#include "core/Log.h"
#include "data/WelcomeDatas.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "lobby/WelcomeNews.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

using economy::IntOr;
using economy::TextOr;

constexpr const char* kNewsPanelDomain = "lobby";

}  // namespace

void NewsPanel::OnEnable() {
    Refresh();
}

void NewsPanel::Refresh() {
    for (auto& row : rows) {
        if (engine::GameObject* go = row.get()) {
            // Out of the list at once: the new rows take their places in this frame.
            go->SetActive(false);
            go->transform()->SetParent(nullptr);
            engine::Destroy(go);
        }
    }
    rows.clear();
    // Replaces the list that the tap handlers index into; the old rows, which carry indices into
    // the former list, have been taken down just before.
    newsList = WelcomeNews::VisibleNews();
    // Read once, so that all the rows count down from the same moment.
    const int64_t now = WelcomeDatas::instance().GetTime();
    // Without a content object no row is made, and the empty label shows instead.
    for (size_t i = 0; i < newsList.size() && content; ++i) {
        if (engine::GameObject* row = MakeRow(i, *newsList[i], now)) {
            rows.emplace_back(row);
        } else {
            // The rows share one template, so a failure to make this one would repeat for the
            // rest; stopping here logs the error once.
            break;
        }
    }
    if (engine::GameObject* empty = emptyLabel.get()) {
        // Decided by the rows made, not by the news found: the label also appears when the
        // template could not be instantiated.
        empty->SetActive(rows.empty());
    }
}

engine::GameObject* NewsPanel::MakeRow(size_t index, const core::Table& news, int64_t now) {
    engine::GameObject* row = nullptr;
    try {
        row = engine::Instantiate(rowTemplate, content->transform());
    } catch (const std::exception& error) {
        core::Log::Error(kNewsPanelDomain,
                         std::string("news panel: no row template: ") + error.what());
        return nullptr;
    }
    // Named by place, so that paths tell the rows apart.
    row->SetName("News " + std::to_string(index));
    row->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    row->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    ui::SetChildLabel(row, "Category", TextOr(news, "category_name"));
    ui::SetChildLabel(row, "Name", TextOr(news, "name"));
    ui::SetChildLabel(row, "Description", TextOr(news, "description"));
    if (engine::Text* category = ui::LabelOf(row->transform()->Find("Category"))) {
        const std::string color = TextOr(news, "category_color");
        if (!color.empty()) {
            // A bad colour costs only the colour: the label keeps the template's own, and the row
            // is still finished.
            try {
                category->color = ColorUtils::HexToColor(color);
            } catch (const std::exception&) {
                core::Log::Warning(kNewsPanelDomain,
                                   "news panel: a category colour that is "
                                   "not hexadecimal");
            }
        }
    }
    if (engine::Text* countdown = ui::LabelOf(row->transform()->Find("Countdown"))) {
        const bool shown = IntOr(news, "show_countdown") == 1;
        countdown->gameObject()->SetActive(shown);
        if (shown) {
            const WelcomeNews::Countdown c = WelcomeNews::CountdownOf(news, now);
            // A countdown already past is shown as 0, so a remaining value of -3 gives "0".
            countdown->SetText(std::to_string(std::max(0, c.remaining)));
        }
    }
    if (auto* button = row->GetComponent<engine::Button>()) {
        // The listener holds a Ref instead of a bare this, so a tap that arrives after the panel
        // is gone does nothing. The index is copied, as the loop variable it came from does not
        // outlive Refresh.
        button->onClick.AddListener([ref = engine::Ref<NewsPanel>(this), index] {
            if (NewsPanel* panel = ref.get()) {
                panel->OnRowClick(static_cast<int32_t>(index));
            }
        });
    }
    return row;
}

void NewsPanel::OnRowClick(int32_t index) {
    // An index outside the current list is ignored; this also covers a list that has shrunk or
    // emptied since the caller got its index.
    if (index < 0 || index >= static_cast<int32_t>(newsList.size())) {
        return;
    }
    // Held here: the action may open another panel, which hides this one.
    const core::TablePtr news = newsList[static_cast<size_t>(index)];
    WelcomeNews::RunNewsAction(*news);
}

void NewsPanel::Close() {
    if (LaunchMenu* menu = LaunchMenu::Instance().get()) {
        menu->CloseCurrentPanel();
    }
}

const engine::MethodTable& NewsPanel::Methods() const {
    // Built on the first call and then shared by all instances; it extends the base table, so the
    // inherited methods stay reachable by name too.
    static const engine::MethodTable table = engine::MethodTable(&Behaviour::Methods())
                                                 .Add("Close", &NewsPanel::Close)
                                                 .Add("Refresh", &NewsPanel::Refresh);
    return table;
}

void NewsPanel::Register() {
    engine::ComponentRegistry::Register<NewsPanel>("NewsPanel")
        .Member("content", &NewsPanel::content)
        .Member("emptyLabel", &NewsPanel::emptyLabel)
        .Member("rowTemplate", &NewsPanel::rowTemplate);
}
