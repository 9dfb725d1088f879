/*
 * Rotates the home screen's small panels and decides which of them take part. The frame update
 * counts time only while the application is loaded and connected, then calls the virtual
 * ShowNextPanel, which first drops the gold panel once its reward is obtained. StartRoutine waits
 * for the same condition before it fills the gold label and adds the quest panel. OnUnlockTeams
 * later reads that label back to decide whether the gold panel joins, so the label's text is state
 * and not just display.
 */
#include "lobby/WelcomeInfos.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Statics.h"
#include "core/TextForm.h"
#include "data/GDDefines.h"
#include "data/PlayerData.h"
#include "data/PlayerRewards.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "ui/widgets/WidgetSteps.h"

engine::Ref<WelcomeInfos> WelcomeInfos::instance;

namespace {

// A missing App or GameManager counts as not ready, so this can be polled before either of them
// exists.
bool LoadedAndConnected() {
    const engine::Ref<App> app = App::Instance;
    const engine::Ref<GameManager> manager = GameManager::instance();
    return app && app->GetState() == AppState::Loaded && manager && manager->IsConnected();
}

// The gold amount the panel's label holds; 0 when it is no number.
int32_t GoldShown(const engine::Text* label) {
    if (!label) {
        return 0;
    }
    int32_t gold = 0;
    return core::TryParseInt32(label->text(), gold) ? gold : 0;
}

}  // namespace

void Thumbnail::Update() {
    // The counter is kept while disconnected, so the rotation resumes where it stopped.
    if (!LoadedAndConnected()) {
        return;
    }
    counter += engine::Time::deltaTime();
    if (counter >= static_cast<float>(secondsBetweenInfo)) {
        ShowNextPanel();
    }
}

void Thumbnail::ShowNextPanel() {
    // With no panels the counter is not reset: once past the limit, it makes the next update after
    // a panel is added call this again at once.
    if (panels.empty()) {
        return;
    }
    counter = 0.0f;
    // The hide comes before the index moves, because GetCurrentPanel reads panelIndex. With three
    // panels index 2 wraps to 0; with a single one, (0 + 1) % 1 hides and shows the same panel.
    if (engine::GameObject* shown = GetCurrentPanel()) {
        shown->SetActive(false);
    }
    panelIndex = (panelIndex + 1) % static_cast<int32_t>(panels.size());
    if (engine::GameObject* next = GetCurrentPanel()) {
        next->SetActive(true);
    }
}

engine::GameObject* Thumbnail::GetCurrentPanel() const {
    if (panels.empty()) {
        return nullptr;
    }
    // A removal may have left the index past the end: the rotation starts over.
    const size_t index =
        panelIndex >= 0 && size_t(panelIndex) < panels.size() ? size_t(panelIndex) : 0;
    return panels[index].get();
}

bool Thumbnail::AddPanel(const engine::Ref<engine::GameObject>& panel) {
    if (!panel || std::any_of(panels.begin(), panels.end(),
                              [&](const auto& p) { return p.get() == panel.get(); })) {
        return false;
    }
    panels.push_back(panel);
    return true;
}

void Thumbnail::RemovePanel(const engine::GameObject* panel) {
    panels.erase(std::remove_if(panels.begin(), panels.end(),
                                [panel](const engine::Ref<engine::GameObject>& p) {
                                    return p.get() == panel;
                                }),
                 panels.end());
    // Removing the last of three while it is current leaves index 2 with size 2, so the index goes
    // back to 0.
    if (panelIndex >= static_cast<int32_t>(panels.size())) {
        panelIndex = 0;
    }
}

void WelcomeInfos::Awake() {
    // Until StartRoutine writes the real amount, this zero keeps OnUnlockTeams from adding the
    // gold panel.
    ui::SetLabel(txtNbGold, "0");
}

void WelcomeInfos::Start() {
    StartCoroutine(StartRoutine());
}

engine::Routine WelcomeInfos::StartRoutine() {
    instance = this;
    while (!LoadedAndConnected()) {
        co_await engine::NextFrame();
    }
    try {
        const core::ListPtr reward = GDDefines::GetArray("REWARD_FIRST_CLAN");
        // Only the first entry is read; when a check fails, the label keeps its earlier text.
        if (reward && reward->Count() > 0 && reward->At(0).IsTable() && txtNbGold) {
            txtNbGold->SetText(
                std::to_string(economy::IntOr(*reward->At(0).AsTable(), "nb_coins")));
        }
    } catch (const std::exception&) {
        // No first-team reward in this content: the gold panel never joins the rotation.
    }
    // The gold panel is hidden but not added, as OnUnlockTeams does that. The quest panel goes in
    // at index 0, the current one, so the first rotation step hides the right panel.
    if (panelGold) {
        panelGold->SetActive(false);
    }
    if (panelQuest) {
        panelQuest->SetActive(true);
        AddPanel(panelQuest);
    }
    ResetQuestMsg();
}

void WelcomeInfos::OnDestroy() {
    if (instance.get() == this) {
        instance.reset();
    }
}

void WelcomeInfos::ShowNextPanel() {
    UpdatePanelsList();
    Thumbnail::ShowNextPanel();
}

void WelcomeInfos::UpdatePanelsList() {
    if (panelGold && PlayerRewards::IsRewardObtained(PlayerRewards::REWARD_FIRST_CLAN)) {
        if (GetCurrentPanel() == panelGold.get()) {
            // Hidden before the removal, since afterwards GetCurrentPanel names another panel.
            // With quest at 0 and gold current at 1, the index falls to 0 and quest is shown; the
            // base ShowNextPanel then advances from there.
            panelGold->SetActive(false);
            RemovePanel(panelGold.get());
            if (engine::GameObject* shown = GetCurrentPanel()) {
                shown->SetActive(true);
            }
            return;
        }
        RemovePanel(panelGold.get());
    }
}

void WelcomeInfos::ResetQuestMsg() {
    const engine::Ref<PlayerData> player = PlayerData::instance();
    // Players with two or more games keep the label's existing text.
    if (!player || player->GetNbGame() > 1 || !txtQuest) {
        return;
    }
    txtQuest->SetText(TextManager::Tr("_OCTOPUS_QUEST_INFO_NO_GAME",
                                      "Play {0} games to activate the base first!", {2}));
}

void WelcomeInfos::OnUnlockTeams() {
    const engine::Ref<PlayerData> player = PlayerData::instance();
    if (!player || player->GetPlayerTeam() || GoldShown(txtNbGold.get()) <= 0) {
        return;
    }
    // Every player reply calls this: the panel joins the rotation once.
    AddPanel(panelGold);
}

void WelcomeInfos::Register() {
    engine::ComponentRegistry::Register<WelcomeInfos>("WelcomeInfos")
        .Member("secondsBetweenInfo", &WelcomeInfos::secondsBetweenInfo)
        .Member("txtQuest", &WelcomeInfos::txtQuest)
        .Member("txtNbGold", &WelcomeInfos::txtNbGold)
        .Member("panelGold", &WelcomeInfos::panelGold)
        .Member("panelQuest", &WelcomeInfos::panelQuest);
}
