/*
 * Fills the home screen's three top-team rows from server tables, plain names or Team objects. The
 * RefreshTopTeams overloads take at most three entries and pass them to ShowRow, the one place
 * that touches the widgets; Refresh supplies the stored home data. Rows are switched on and
 * overwritten but not cleared here, so a shorter list leaves the later rows as they were. A tap
 * leads to the rankings once the player has enough games.
 */
#include "lobby/WelcomeRanking.h"

#include <algorithm>

#include "data/LocalizationDatas.h"
#include "data/PlayerData.h"
#include "data/Team.h"
#include "data/WelcomeDatas.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "lobby/api/LobbyLinks.h"

engine::Ref<WelcomeRanking> WelcomeRanking::instance;

namespace {

// Players with more games than this may open the rankings from the home screen.
constexpr int32_t kGamesBeforeRankings = 4;

}  // namespace

void WelcomeRanking::Awake() {
    instance = this;
}

void WelcomeRanking::OnDestroy() {
    // Only the registered object clears the pointer, so destroying an older one leaves a newer
    // instance in place.
    if (instance.get() == this) {
        instance.reset();
    }
}

void WelcomeRanking::Refresh() {
    RefreshTopTeams(WelcomeDatas::instance().GetTopClanDatas());
}

void WelcomeRanking::ShowRow(size_t row, const std::string& name, const std::string* score,
                             const std::string* location) {
    // row indexes these arrays unchecked and must be 0 to 2; the callers ensure it by capping
    // their loops at three.
    engine::GameObject* const panels[] = {panelTop1.get(), panelTop2.get(), panelTop3.get()};
    engine::Text* const names[] = {textTop1.get(), textTop2.get(), textTop3.get()};
    engine::Text* const scores[] = {scoreTop1.get(), scoreTop2.get(), scoreTop3.get()};
    engine::Image* const flags[] = {flagTop1.get(), flagTop2.get(), flagTop3.get()};
    if (panels[row]) {
        panels[row]->SetActive(true);
    }
    if (names[row]) {
        names[row]->SetText(name);
    }
    // A null score or location means the source has none, and that widget keeps what it showed.
    if (score && scores[row]) {
        scores[row]->SetText(*score);
    }
    if (location && flags[row]) {
        flags[row]->sprite = LocalizationDatas::GetIcon(*location);
    }
}

void WelcomeRanking::RefreshTopTeams(const core::ListPtr& teams) {
    if (!teams) {
        return;
    }
    const size_t rows = std::min<size_t>(3, teams->Count());
    for (size_t i = 0; i < rows; ++i) {
        const core::Value& entry = teams->At(i);
        // An entry that is not a table becomes an empty value, which the next test rejects.
        const core::Value team = entry.IsTable() ? entry.AsTable()->Get("Team") : core::Value();
        if (!team.IsTable()) {
            // The row follows the list position, so nothing moves up: with a bad second entry,
            // rows 0 and 2 are filled and row 1 stays unchanged.
            continue;
        }
        const core::Table& t = *team.AsTable();
        // Named locals, because ShowRow takes pointers that must stay valid during the call.
        const std::string score = std::to_string(economy::IntOr(t, "score"));
        const std::string location = economy::TextOr(t, "location");
        ShowRow(i, economy::TextOr(t, "name"), &score, &location);
    }
}

void WelcomeRanking::RefreshTopTeams(const std::vector<std::string>& names) {
    for (size_t i = 0; i < std::min<size_t>(3, names.size()); ++i) {
        ShowRow(i, names[i], nullptr, nullptr);
    }
}

void WelcomeRanking::RefreshTopTeams(const std::vector<std::shared_ptr<Team>>& teams) {
    for (size_t i = 0; i < std::min<size_t>(3, teams.size()); ++i) {
        // A null team is skipped and its row left alone, as with a bad server entry.
        if (const Team* team = teams[i].get()) {
            const std::string score = std::to_string(team->score);
            ShowRow(i, team->name, &score, &team->location);
        }
    }
}

void WelcomeRanking::OnClick() {
    const engine::Ref<PlayerData> player = PlayerData::instance();
    // The limit is exclusive: a player with 4 games gets no reaction, one with 5 gets through.
    if (!player || player->GetNbGame() <= kGamesBeforeRankings) {
        return;
    }
    // The lobby's social panel is opened first, then its top-teams page is asked for. Without a
    // LaunchMenu the second request is still made.
    if (LaunchMenu* menu = LaunchMenu::Instance().get()) {
        menu->OpenPanel(LaunchMenu::SOCIAL_PANEL);
    }
    LobbyLinks::Current().OpenSocialPanel(LobbyLinks::SOCIAL_TOP_TEAMS_PANEL);
}

const engine::MethodTable& WelcomeRanking::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods()).Add("OnClick", &WelcomeRanking::OnClick);
    return table;
}

void WelcomeRanking::Register() {
    engine::ComponentRegistry::Register<WelcomeRanking>("WelcomeRanking")
        .Member("panelTop1", &WelcomeRanking::panelTop1)
        .Member("panelTop2", &WelcomeRanking::panelTop2)
        .Member("panelTop3", &WelcomeRanking::panelTop3)
        .Member("textTop1", &WelcomeRanking::textTop1)
        .Member("textTop2", &WelcomeRanking::textTop2)
        .Member("textTop3", &WelcomeRanking::textTop3)
        .Member("scoreTop1", &WelcomeRanking::scoreTop1)
        .Member("scoreTop2", &WelcomeRanking::scoreTop2)
        .Member("scoreTop3", &WelcomeRanking::scoreTop3)
        .Member("flagTop1", &WelcomeRanking::flagTop1)
        .Member("flagTop2", &WelcomeRanking::flagTop2)
        .Member("flagTop3", &WelcomeRanking::flagTop3);
}
