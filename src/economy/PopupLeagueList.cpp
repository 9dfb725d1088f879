#include "economy/PopupLeagueList.h"

#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "data/EntityDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/LeagueDatas.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/Reward.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace {

using economy::IntOr;
using economy::TextOr;

using HT = HashtableExtensions;

constexpr int32_t kFirstHero = 111;
constexpr int32_t kLastHero = 160;

}  // namespace

LeagueListItem* LeagueListItem::Create(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("LeagueListItem", parent);
    go->SetActive(false);
    auto* row = go->AddComponent<LeagueListItem>();
    engine::Transform* t = go->transform();
    row->textName = economy::AddText("Name", t, {0.0f, 30.0f}, {400.0f, 40.0f});
    row->textPoints = economy::AddText("Points", t, {0.0f, -10.0f}, {200.0f, 40.0f});
    row->textMaster = engine::GameObject::CreateUI("Master", t);
    row->activeAnim = engine::GameObject::CreateUI("Active", t);
    row->rewards = engine::GameObject::CreateUI("Rewards", t);
    row->reward = Reward::Create(row->rewards->transform());
    row->goUnlockableEntitiesContainer = engine::GameObject::CreateUI("Cards", t);
    go->SetActive(true);
    return row;
}

void LeagueListItem::Init(const core::TablePtr& record, int32_t playerLeague) {
    datas = record;
    const int32_t id = IntOr(*record, "id");
    const int32_t elo = IntOr(*record, "elo_in");
    textPoints->SetText(id != 1 && elo != 0 ? std::to_string(elo) : "");
    textMaster->SetActive(id == 1);
    try {
        textName->SetText(LeagueDatas::instance().GetLeagueName(id));
    } catch (const std::exception&) {
        // A league of the list the held ladder lacks: its own name.
        textName->SetText(TextManager::Tr("_LEAGUE_TITLE", "League {0}",
                                          {HT::getString(*record, "name").value_or("")}));
    }
    isPlayerLeague = playerLeague != 0 && id == playerLeague;
    activeAnim->SetActive(isPlayerLeague);

    const core::Value& prize = record->Get("rewards");
    rewards->SetActive(prize.IsTable());
    if (prize.IsTable()) {
        const std::string type = HT::getString(prize, "type").value_or("");
        const bool currency = type == "soft" || type == "hard";
        reward->gameObject()->SetActive(currency);
        if (currency) {
            reward->Init(type == "soft" ? Reward::TYPE_SOFT : Reward::TYPE_HARD,
                         IntOr(*prize.AsTable(), "value"));
        }
    }

    cards.clear();
    const auto entities = EntityDatas::instance().GetEntitiesLeague(id);
    auto add = [&](const EntityDatas::EntityData& e, bool hero) {
        cards.push_back(Card{e.id, hero, e.league_id >= playerLeague});
    };
    for (const auto& e : entities) {
        if (e->id >= kFirstHero && e->id <= kLastHero && e->released != 0 &&
            EntityHeroDatas::instance().Contains(e->id)) {
            add(*e, true);
        }
    }
    for (const auto& e : entities) {
        if (static_cast<int32_t>(cards.size()) >= kMaxCards) {
            break;
        }
        if (EntityItemDatas::instance().Contains(e->id)) {
            add(*e, false);
        }
    }
    goUnlockableEntitiesContainer->SetActive(!cards.empty());
}

PopupLeagueList* PopupLeagueList::Show(const core::Value& datas, bool force) {
    auto* popup = economy::BuildPopup<PopupLeagueList>("PopupLeagueList");
    popup->SetTitle(TextManager::Tr("_LEAGUES_TITLE", "Leagues"));
    popup->SetDatas(datas);
    popup->forced = force;
    popup->Popup::Show();
    return popup;
}

void PopupLeagueList::SetDatas(const core::Value& datas) {
    const core::TablePtr& player = LeagueDatas::instance().GetPlayerDatas();
    const int32_t playerLeague = player ? IntOr(*player, "league") : 0;
    std::vector<core::TablePtr> records;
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
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        LeagueListItem* row = LeagueListItem::Create(gameObject()->transform());
        row->Init(*it, playerLeague);
        rows.emplace_back(row);
        if (row->isPlayerLeague) {
            playerRow = row;
        }
    }
}
