/*
 * Builds and refreshes the lobby's profile strip from the player data. Start hands over to a
 * coroutine that waits until the app has loaded, then publishes Instance, subscribes to the
 * nickname pop-up's closing and fills the texts. The level and team updates can be called at any
 * moment, but they do nothing before isStarted is set or while there is no player data. OnDestroy
 * undoes the subscription and the published Instance.
 */
#include "lobby/PlayerProfile.h"

#include <algorithm>

#include "app/bus/Messenger.h"
#include "app/shell/App.h"
#include "app/texts/TextManager.h"
#include "data/GDDefines.h"
#include "data/LocalizationDatas.h"
#include "data/PlayerData.h"
#include "data/PlayerRewards.h"
#include "data/Team.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/ConnectManager.h"

engine::Ref<PlayerProfile> PlayerProfile::Instance;

PlayerProfile* PlayerProfile::Create(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("PlayerProfile", parent);
    // The object is off while its component is added and its texts and images are assigned, and
    // goes on once the references are complete.
    go->SetActive(false);
    auto* profile = go->AddComponent<PlayerProfile>();
    engine::Transform* t = go->transform();
    profile->playerNicknameMainMenu =
        economy::AddText("Nickname", t, {0.0f, 40.0f}, {400.0f, 40.0f});
    profile->currentLevelTextMainMenu = economy::AddText("Level", t, {0.0f, 0.0f}, {400.0f, 40.0f});
    profile->txtTeamName = economy::AddText("Team", t, {0.0f, -40.0f}, {400.0f, 40.0f});
    profile->xpBarImg = engine::GameObject::CreateUI("XpBar", t)->AddComponent<engine::Image>();
    profile->flagImg = engine::GameObject::CreateUI("Flag", t)->AddComponent<engine::Image>();
    go->SetActive(true);
    return profile;
}

void PlayerProfile::Start() {
    StartCoroutine(StartWhenLoaded());
}

engine::Routine PlayerProfile::StartWhenLoaded() {
    // Checks again each frame until App exists and has reached Loaded; Instance stays unset by
    // this strip until then.
    while (!App::Instance || App::Instance->state != AppState::Loaded) {
        co_await engine::NextFrame();
    }
    Instance = this;
    Messenger::AddListener(ConnectManager::POPUP_PSEUDO_CLOSED, this,
                           &PlayerProfile::RefreshPlayerNickname);
    // Remembered so that OnDestroy removes the listener only if this wait got far enough to add
    // it.
    listening_ = true;
    RefreshPlayerNickname();
    // Must come before the two updates below, which return at once while it is false.
    isStarted = true;
    UpdateXPBarAndLvl();
    UpdatePlayerTeam();
}

void PlayerProfile::OnDestroy() {
    // A strip destroyed during the wait never subscribed, and the event may already be gone from
    // the table; in both cases there is nothing to remove.
    if (listening_ && Messenger::eventTable().contains(ConnectManager::POPUP_PSEUDO_CLOSED.name)) {
        Messenger::RemoveListener(ConnectManager::POPUP_PSEUDO_CLOSED, this,
                                  &PlayerProfile::RefreshPlayerNickname);
    }
    // If a later strip has taken over Instance, its reference must survive the end of this one.
    if (Instance.get() == this) {
        Instance = nullptr;
    }
}

void PlayerProfile::RefreshPlayerNickname() {
    if (const PlayerData* player = PlayerData::instance().get()) {
        playerNicknameMainMenu->SetText(player->GetNickName());
    }
}

void PlayerProfile::UpdateXPBarAndLvl() {
    const PlayerData* player = PlayerData::instance().get();
    if (!isStarted || !player) {
        return;  // the strip shows the current values when it starts
    }
    if (engine::Image* bar = xpBarImg.get()) {
        // The bar shows progress within the current level, not the total. With 100 as the previous
        // threshold, 300 as the next and 150 XP now, it is 50 / 200 = 0.25. A span of zero or less
        // gives a full bar and avoids the division.
        const int32_t span = player->GetNextXPForLevelUp() - player->GetPreviousXP();
        bar->SetFillAmount(span > 0 ? float(player->GetCurrentXP() - player->GetPreviousXP()) /
                                          float(span)
                                    : 1.0f);
    }
    currentLevelTextMainMenu->SetText(
        TextManager::Tr("_TXT_LEVEL", "Level {0}", {std::to_string(player->GetCurrentLevel())}));
}

void PlayerProfile::UpdatePlayerTeam() {
    const PlayerData* player = PlayerData::instance().get();
    if (!isStarted || !player) {
        return;
    }
    // An earlier call may have hidden the line for want of a reward, so it is switched on before
    // the cases are told apart.
    txtTeamName->gameObject()->SetActive(true);
    if (const auto& team = player->GetPlayerTeam()) {
        txtTeamName->SetText(team->name);
        flagImg->gameObject()->SetActive(true);
        flagImg->sprite = LocalizationDatas::GetIcon(team->location);
        return;
    }
    flagImg->gameObject()->SetActive(false);
    // Stays 0, which hides the line, when the reward was already obtained, the list is empty or
    // its first entry is not a table.
    int32_t gems = 0;
    if (!PlayerRewards::IsRewardObtained(PlayerRewards::REWARD_FIRST_CLAN)) {
        try {
            const core::ListPtr reward = GDDefines::GetArray("REWARD_FIRST_CLAN");
            if (reward && reward->Count() > 0 && reward->At(0).IsTable()) {
                gems = economy::IntOr(*reward->At(0).AsTable(), "nb_coins");
            }
        } catch (const std::exception&) {
            gems = 0;  // no such define: no line
        }
    }
    if (gems > 0) {
        txtTeamName->SetText(TextManager::Tr(
            "_REWARD_FIRST_CLAN_TXT", "Join a clan and get {0} Gems !", {std::to_string(gems)}));
    } else {
        txtTeamName->gameObject()->SetActive(false);
    }
}

void PlayerProfile::Register() {
    engine::ComponentRegistry::Register<PlayerProfile>("PlayerProfile")
        .Member("xpBarImg", &PlayerProfile::xpBarImg)
        .Member("currentLevelTextMainMenu", &PlayerProfile::currentLevelTextMainMenu)
        .Member("playerNicknameMainMenu", &PlayerProfile::playerNicknameMainMenu)
        .Member("txtTeamName", &PlayerProfile::txtTeamName)
        .Member("flagImg", &PlayerProfile::flagImg);
}
