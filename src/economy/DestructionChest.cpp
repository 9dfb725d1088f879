#include "economy/DestructionChest.h"

#include <algorithm>

#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "data/PlayerDestructionChest.h"
#include "economy/ChestCommandResender.h"
#include "economy/ChestTexts.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/PopupChestOpenning.h"
#include "economy/ScheduledChest.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/QGateway.h"

engine::Ref<DestructionChest> DestructionChest::instance;

namespace {

// Bars are built from a define: keep a hostile value from making thousands of objects.
constexpr int32_t kMaxBars = 100;

}  // namespace

DestructionChest* DestructionChest::Create(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("DestructionChest", parent);
    root->SetActive(false);
    auto* chest = root->AddComponent<DestructionChest>();
    engine::Transform* t = root->transform();
    engine::Button* button = economy::AddButton("Chest", t, {0.0f, 0.0f}, {110.0f, 110.0f});
    chest->chestImg = button->GetComponent<engine::Image>();
    button->onClick.AddListener([ref = engine::Ref<DestructionChest>(chest)] {
        if (DestructionChest* c = ref.get()) {
            c->OnClickOnChest();
        }
    });
    chest->progressPanel = engine::GameObject::CreateUI("ProgressPanel", t);
    chest->quantityTxt = economy::AddText("Text", chest->progressPanel->transform(), {0.0f, -80.0f},
                                          {300.0f, 40.0f});
    chest->progressBarContainer =
        engine::GameObject::CreateUI("Bars", chest->progressPanel->transform());
    chest->timerPanel = engine::GameObject::CreateUI("TimerPanel", t);
    chest->timerText =
        economy::AddText("Text", chest->timerPanel->transform(), {0.0f, -80.0f}, {300.0f, 40.0f});
    chest->openPanel = engine::GameObject::CreateUI("OpenPanel", t);
    chest->openChestText =
        economy::AddText("Text", chest->openPanel->transform(), {0.0f, -80.0f}, {300.0f, 40.0f});
    root->SetActive(true);
    return chest;
}

void DestructionChest::Awake() {
    instance = this;
}

void DestructionChest::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void DestructionChest::Start() {
    chestAvailable = false;
    if (PlayerDestructionChest::instance().IsLoaded()) {
        BuildBars();
        UpdateUI(-1);
    }
}

void DestructionChest::BuildBars() {
    if (!progressBars.empty()) {
        return;
    }
    const int32_t required =
        std::clamp(PlayerDestructionChest::instance().GetNbDestructionRequired(), 0, kMaxBars);
    for (int32_t i = 0; i < required; ++i) {
        engine::GameObject* bar =
            engine::GameObject::CreateUI("Bar", progressBarContainer->transform());
        engine::Image* image = bar->AddComponent<engine::Image>();
        image->SetFillAmount(0.0f);
        progressBars.emplace_back(image);
    }
}

void DestructionChest::Init() {
    gameObject()->SetActive(true);
    BuildBars();
    PlayerDestructionChest& data = PlayerDestructionChest::instance();
    UpdateUI(data.previousNbDestruction == data.nbDestruction ? -1 : data.previousNbDestruction);
    data.previousNbDestruction = data.nbDestruction;
}

void DestructionChest::Hide() {
    gameObject()->SetActive(false);
}

void DestructionChest::UpdateUI(int32_t count) {
    openPanel->SetActive(false);
    progressPanel->SetActive(false);
    timerPanel->SetActive(false);
    PlayerDestructionChest& data = PlayerDestructionChest::instance();
    if (!data.IsChestAvailable()) {
        chestAvailable = false;
        chestImg->color = core::Color::gray();
        timerPanel->SetActive(true);
        return;
    }
    chestAvailable = true;
    chestImg->color = core::Color::white();
    const int32_t shown = count < 0 ? data.GetCurrentNbDestruction() : count;
    for (size_t i = 0; i < progressBars.size(); ++i) {
        if (engine::Image* bar = progressBars[i].get()) {
            bar->SetFillAmount(static_cast<int32_t>(i) < shown ? 1.0f : 0.0f);
        }
    }
    const int32_t required = data.GetNbDestructionRequired();
    if (shown < required) {
        progressPanel->SetActive(true);
        quantityTxt->SetText(std::to_string(shown) + "/" + std::to_string(required));
    } else {
        openPanel->SetActive(true);
        openChestText->SetText(TextManager::Tr("_OPEN", "OPEN"));
    }
    hasSendOpenChestCall = false;
}

void DestructionChest::Update() {
    if (!timerPanel || !timerPanel->activeSelf() || chestAvailable) {
        return;
    }
    // Signed, so that a missed second still ends the rest.
    const int32_t r = PlayerDestructionChest::instance().GetRemainingTimeBeforeAvailable();
    if (r > 0) {
        timerText->SetText(TextManager::Tr("_TXT_DESTRUCTION_CHEST_AVAILABLE_IN",
                                           "Available in {0}", {chesttexts::Countdown(r)}));
        return;
    }
    chestAvailable = true;
    UpdateUI(-1);
    QGateway::ExecuteWithCallback("ChestGateway_setDestructionChestStarted", core::Value::Table(),
                                  {});
}

void DestructionChest::OnClickOnChest() {
    PlayerDestructionChest& data = PlayerDestructionChest::instance();
    const int32_t required = data.GetNbDestructionRequired();
    if (!data.IsChestAvailable()) {
        const std::string hours = std::to_string(data.GetTimeBetweenChest() / 3600) +
                                  TextManager::Tr("_ABREVIATION_NB_HEURES", "h");
        ShowChestReminder(
            currentFadingPopup,
            TextManager::Tr("_TXT_DESTRUCTION_CHEST_NOT_AVAILABLE_YET",
                            "Come back every {0} to claim your destruction chest", {hours}));
        return;
    }
    if (data.GetCurrentNbDestruction() < required || hasSendOpenChestCall) {
        ShowChestReminder(currentFadingPopup,
                          TextManager::Tr("_NOT_ENOUGH_DESTR_TO_UNLOCK_DESTR_CHEST_TXT",
                                          "Destroy {0} structures in game to unlock this chest",
                                          {std::to_string(required)}));
        return;
    }
    hasSendOpenChestCall = true;
    PopupChestOpenning::Show(data.GetChestType(), {}, {}, false);
    const GameManager* manager = GameManager::instance().get();
    engine::Ref<DestructionChest> self(this);
    ChestCommandResender::Get().Send(
        "ChestGateway_openDestructionChest",
        core::Value::Table({{"version", manager ? manager->GetAppVersion() : 0}}),
        [self](const core::Value& reply) {
            if (DestructionChest* chest = self.get()) {
                chest->OnOpenDestructionChest(reply);
            }
        });
}

void DestructionChest::OnOpenDestructionChest(const core::Value& reply) {
    try {
        PlayerDestructionChest::instance().LoadExternal(reply, true);
    } catch (const std::exception& error) {
        core::Log::Warning("economy", std::string("destruction chest: ") + error.what());
    }
    UpdateUI(-1);
}
