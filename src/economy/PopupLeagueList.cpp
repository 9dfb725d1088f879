/*
 * Shows the list of leagues, scrolled to the player's own, with a countdown to the end of the
 * season. Show creates the pop-up from a template or in code, and SetDatas fills it before it is
 * displayed. Scrolling needs an active object, so `scrollPending_` carries the request over to
 * OnEnable when the pop-up is still inactive. StartSeasonCountdown runs last in SetDatas and shows
 * or hides the timer label.
 */
#include "economy/PopupLeagueList.h"

#include <cmath>

#include "app/pools/QGSoundManager.h"
#include "app/texts/TextManager.h"
#include "data/LeagueDatas.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/ScrollRect.h"
#include "ui/popups/VornhalPopupTemplate.h"
#include "ui/widgets/QGTimer.h"

namespace {

using economy::IntOr;

}  // namespace

PopupLeagueList* PopupLeagueList::Create() {
    const engine::Ref<VornhalPopupTemplateBehaviour> templates =
        VornhalPopupTemplateBehaviour::instance();
    // A template is preferred when one is set. The pop-up built in code may lack the list, scroll,
    // timer and row references, which is why each use of them below checks for null.
    if (templates && !templates->defaultTemplate.defaultPopupLeagueList.empty()) {
        return InstantiateAs<PopupLeagueList>(templates->defaultTemplate.defaultPopupLeagueList,
                                              "PopupLeagueList");
    }
    return economy::BuildPopup<PopupLeagueList>("PopupLeagueList");
}

PopupLeagueList* PopupLeagueList::Show(const core::Value& datas, bool force) {
    PopupLeagueList* popup = Create();
    popup->SetTitle(TextManager::Tr("_LEAGUES_TITLE", "Leagues"));
    popup->SetDatas(datas);
    popup->forced = force;
    popup->Popup::Show();
    return popup;
}

void PopupLeagueList::SetDatas(const core::Value& datas) {
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->Play("AudioS SimpleReward");
    }
    const core::TablePtr& player = LeagueDatas::instance().GetPlayerDatas();
    // Without player data the league is 0, which is passed on to the rows.
    const int32_t playerLeague = player ? IntOr(*player, "league") : 0;
    std::vector<core::TablePtr> records;
    // The leagues may come as a table or as a list; entries that are not tables are dropped in
    // both cases.
    if (datas.IsTable()) {
        for (const auto& [key, value] : *datas.AsTable()) {
            if (value.IsTable()) {
                records.push_back(value.AsTable());
            }
        }
    } else if (datas.IsList()) {
        for (const core::Value& value : *datas.AsList()) {
            if (value.IsTable()) {
                records.push_back(value.AsTable());
            }
        }
    }
    // The lowest league first: the table holds them from the top league down.
    engine::Transform* parent = leagueList ? leagueList.get() : gameObject()->transform();
    // Nothing is sorted by id: the order is simply the incoming one reversed, so leagues 3, 2, 1
    // become rows 1, 2, 3.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        LeagueListItem* row = nullptr;
        if (const engine::GameObject* original = prefLeagueListItem.get()) {
            engine::GameObject* copy = engine::Instantiate(original, parent, false);
            // Named by its league, as the deck's cards are by their entity.
            copy->SetName("League " + std::to_string(IntOr(**it, "id")));
            // Makes the row visible even if the prefab itself is kept inactive.
            copy->SetActive(true);
            copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            row = copy->GetComponent<LeagueListItem>();
        }
        if (row == nullptr) {
            row = LeagueListItem::Create(parent);
        }
        row->Init(*it, playerLeague, this);
        rows.emplace_back(row);
        // Read after Init, which is given the player's league. With several matches the last row
        // wins.
        if (row->isPlayerLeague) {
            playerRow = row;
        }
    }
    // The flag is cleared before the coroutine starts, here or in OnEnable, so one fill scrolls
    // once.
    scrollPending_ = true;
    if (gameObject()->activeInHierarchy()) {
        scrollPending_ = false;
        StartCoroutine(ScrollToPlayerRow());
    }
    StartSeasonCountdown();
}

void PopupLeagueList::OnEnable() {
    PopupAlert::OnEnable();
    if (scrollPending_) {
        scrollPending_ = false;
        StartCoroutine(ScrollToPlayerRow());
    }
}

// Waits two frame ends so that the layout can place the new rows; a position read at once could
// still be the unplaced one. The references are fetched after the waits, because the objects may
// have gone in the meantime.
engine::Routine PopupLeagueList::ScrollToPlayerRow() {
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForEndOfFrame();
    const LeagueListItem* row = playerRow.get();
    const engine::ScrollRect* scroll = scrollRect.get();
    if (row == nullptr || scroll == nullptr || !scroll->content) {
        co_return;
    }
    const auto* place = dynamic_cast<const engine::RectTransform*>(row->transform());
    if (place != nullptr) {
        // Rows lie below the top of the content at negative y, and the content moves up by the
        // same distance: a row at -240 puts the content at 240.
        scroll->content->SetAnchoredPosition({0.0f, std::fabs(place->anchoredPosition().y)});
    }
}

void PopupLeagueList::StartSeasonCountdown() {
    const int32_t left = LeagueDatas::instance().GetEndSeasonTime();
    if (engine::GameObject* label = textTimer.get()) {
        label->SetActive(left > 0);
    }
    QGTimer* countdown = timer.get();
    // A season that is over, or has no time left to show, starts no timer; its label was hidden
    // above.
    if (countdown == nullptr || left <= 0) {
        return;
    }
    // Bound once, so a repeated call restarts the countdown without adding a second listener. The
    // listener holds the label and not the pop-up.
    if (!timerBound_) {
        timerBound_ = true;
        const engine::Ref<engine::GameObject> label = textTimer;
        countdown->onTimerReached.AddListener([label] {
            if (engine::GameObject* shown = label.get()) {
                shown->SetActive(false);
            }
        });
    }
    countdown->SetTimerMode(QGTimer::TimerMode::Countdown);
    countdown->InitTimer(static_cast<float>(left), 0);
}

// The strings are the names the registry knows the fields by, so renaming one affects whatever
// data refers to it.
void PopupLeagueList::Register() {
    engine::ComponentRegistry::Register<PopupLeagueList>("PopupLeagueList")
        .Base<PopupAlert>()
        .Member("prefLeagueListItem", &PopupLeagueList::prefLeagueListItem)
        .Member("leagueList", &PopupLeagueList::leagueList)
        .Member("scrollRect", &PopupLeagueList::scrollRect)
        .Member("timer", &PopupLeagueList::timer)
        .Member("textTimer", &PopupLeagueList::textTimer);
}
