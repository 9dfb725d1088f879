#include "economy/DailyQuestItem.h"

#include <algorithm>

#include "app/bus/Messenger.h"
#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "data/ChestDatas.h"
#include "data/DailyQuestDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/PlayerEntityDeck.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/ReplySuccess.h"
#include "economy/TolerantRead.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "net/QGateway.h"
#include "ui/gamepopups/PopupFadingText.h"
#include "ui/popups/PopupManager.h"

namespace {

using economy::IntOr;
using economy::TextOr;

using HT = HashtableExtensions;

bool IsBusEvent(const char* name) {
    return Messenger::eventTable().contains(name);
}

}  // namespace

DailyQuestItem* DailyQuestItem::Create(engine::Transform* parent, bool tiny) {
    engine::GameObject* go = engine::GameObject::CreateUI("DailyQuestItem", parent);
    go->SetActive(false);
    auto* item = go->AddComponent<DailyQuestItem>();
    engine::Transform* t = go->transform();
    item->isDisplayedAsTiny = tiny;
    // A row of the pop-up (780 x 96): the name and description on the left, the gold reward,
    // then the "GO !" button with the progress under its caption and the reset button.
    static_cast<engine::RectTransform*>(t)->SetSizeDelta({780.0f, 96.0f});
    go->AddComponent<engine::Image>()->color = core::Color(0.91f, 0.93f, 0.96f);
    item->textName = economy::AddText("Name", t, {-200.0f, 22.0f}, {360.0f, 40.0f});
    item->textDescription = economy::AddText("Description", t, {-200.0f, -22.0f}, {360.0f, 40.0f});
    item->textGoldGoal = economy::AddText("Gold", t, {40.0f, 0.0f}, {100.0f, 40.0f});
    item->panelChestReward = engine::GameObject::CreateUI("ChestReward", t);
    item->lockChestReward =
        engine::GameObject::CreateUI("Lock", item->panelChestReward->transform());
    item->btnGo = economy::AddButton("GoButton", t, {200.0f, 0.0f}, {240.0f, 84.0f});
    item->btnGo->GetComponent<engine::Image>()->color = core::Color(0.85f, 0.45f, 0.1f);
    item->textProgress =
        economy::AddText("Progress", item->btnGo->transform(), {0.0f, 0.0f}, {230.0f, 80.0f});
    item->btnReset = economy::AddButton("ResetButton", t, {360.0f, 0.0f}, {56.0f, 84.0f});
    item->btnReset->GetComponent<engine::Image>()->color = core::Color(0.3f, 0.36f, 0.45f);
    engine::Text* resetLabel =
        economy::AddText("Label", item->btnReset->transform(), {0.0f, 0.0f}, {56.0f, 84.0f});
    resetLabel->SetText("↻");
    const core::Color ink(0.12f, 0.15f, 0.2f);
    for (engine::Text* text : {item->textName.get(), item->textDescription.get(),
                               item->textGoldGoal.get(), item->textProgress.get(), resetLabel}) {
        text->fontSize = text == item->textName.get() ? 28 : 22;
        text->alignment = text == item->textName.get() || text == item->textDescription.get()
                              ? engine::TextAnchor::MiddleLeft
                              : engine::TextAnchor::MiddleCenter;
        text->color =
            text == item->textProgress.get() || text == resetLabel ? core::Color::white() : ink;
        text->raycastTarget = false;
    }
    const engine::Ref<DailyQuestItem> ref(item);
    item->btnReset->onClick.AddListener([ref] {
        if (DailyQuestItem* i = ref.get()) {
            i->ResetQuest();
        }
    });
    item->btnGo->onClick.AddListener([ref] {
        if (DailyQuestItem* i = ref.get()) {
            i->OnExecuteQuestBtnClick();
        }
    });
    go->SetActive(true);
    return item;
}

void DailyQuestItem::Awake() {
    Messenger::AddListener(HIDE_RESET_BTN, this, &DailyQuestItem::HideResetButton);
}

void DailyQuestItem::OnDestroy() {
    if (IsBusEvent(HIDE_RESET_BTN.name)) {
        Messenger::RemoveListener(HIDE_RESET_BTN, this, &DailyQuestItem::HideResetButton);
    }
}

void DailyQuestItem::Start() {
    // The pop-up waited in the stack: its new quest is highlighted now that it shows.
    if (datas && datas->Contains("new_delayed")) {
        datas->Remove("new_delayed");
        ++highlights;
    }
}

bool DailyQuestItem::IsPlayable() const {
    if (!datas || TextOr(*datas, "entity_type") != "hero") {
        return true;
    }
    const int32_t hero = IntOr(*datas, "daily_quest_type_params");
    const std::vector<int32_t> deck = PlayerEntityDeck::instance().GetHeroesID();
    return std::find(deck.begin(), deck.end(), hero) != deck.end();
}

void DailyQuestItem::SetData(core::TablePtr quest) {
    datas = std::move(quest);
    if (!datas) {
        return;
    }
    textName->SetText(TextOr(*datas, "name"));
    textDescription->SetText(TextOr(*datas, "description"));
    if (textGoldGoal) {
        textGoldGoal->SetText(TextOr(*datas, "gold_reward"));
    }
    const int32_t progress = IntOr(*datas, "daily_quest_progress_value");
    const int32_t goal = IntOr(*datas, "goal_value");
    const std::string ratio = std::to_string(progress) + "/" + std::to_string(goal);
    if (isDisplayedAsTiny) {
        textProgress->SetText(ratio);
    } else {
        const std::string go =
            IsPlayable() ? TextManager::Tr("_TXT_BTN_GO_EXECUTE_DAILY_QUEST", "GO !")
                         : TextManager::Tr("_TXT_BTN_GO_EXECUTE_DAILY_QUEST_WHILE_HERO_NOT_IN_DECK",
                                           "GO !(hero not in deck)");
        textProgress->SetText(
            go + "\n" + TextManager::Tr("_TXT_PROGRESS_DAILY_QUEST", "Progress: {0}", {ratio}));
    }
    if (datas->Contains("new")) {
        datas->Remove("new");
        ++highlights;
    }
    const int32_t chest = IntOr(*datas, "chest_type_reward");
    panelChestReward->SetActive(chest > 0);
    if (chest > 0) {
        bool locked = false;
        const core::Value& granted = datas->Get("chest_reward");
        if (!granted.IsNull()) {
            locked =
                granted.IsBool() ? !granted.AsBool() : TextOr(*datas, "chest_reward") == "false";
        } else {
            try {
                locked = !ChestDatas::instance().CanStackDailyQuestChest();
            } catch (const std::exception&) {
                locked = false;  // no chest list yet
            }
        }
        lockChestReward->SetActive(locked);
    }
}

void DailyQuestItem::HideResetButton() {
    if (btnReset) {
        btnReset->gameObject()->SetActive(false);
    }
}

void DailyQuestItem::ResetQuest() {
    if (!datas) {
        return;
    }
    loadingAnim = true;
    ++highlights;
    Messenger::Broadcast(HIDE_RESET_BTN);
    const engine::Ref<DailyQuestItem> self(this);
    QGateway::ExecuteWithCallback("DailyQuestGateway_resetQuest",
                                  core::Value::Table({{"quest_id", IntOr(*datas, "id")}}),
                                  [self](const core::Value& reply) {
                                      if (DailyQuestItem* item = self.get()) {
                                          item->OnResetQuestCB(reply);
                                      }
                                  });
}

void DailyQuestItem::OnResetQuestCB(const core::Value& reply) {
    loadingAnim = false;
    if (!economy::Succeeded(reply)) {
        return;  // the old quest stays, the reset buttons stay hidden
    }
    const core::Value& quest = reply.AsTable()->Get("new_quest");
    if (!quest.IsTable() || !datas) {
        return;
    }
    DailyQuestDatas::instance().ReplaceQuest(IntOr(*datas, "id"), quest);
    SetData(quest.AsTable());
}

void DailyQuestItem::OnExecuteQuestBtnClick() {
    const bool playable = IsPlayable();
    LaunchMenu* menu = LaunchMenu::Instance().get();
    if (menu) {
        menu->CloseCurrentPanel();
    }
    if (Popup* current = PopupManager::current().get()) {
        current->Close();
    }
    if (!menu) {
        return;
    }
    if (playable) {
        menu->Load_Game(true);
        return;
    }
    menu->OpenPanel(LaunchMenu::BUILD_PANEL);
    const auto hero = EntityHeroDatas::instance().GetHero(IntOr(*datas, "daily_quest_type_params"));
    const std::string name = hero && hero->name ? *hero->name : std::string();
    if (PopupFadingText* notice = PopupFadingText::Create()) {
        notice->Show(TextManager::Tr(
                         "_EXECUTE_QUEST_HERO_NOT_IN_DECK_TXT",
                         "You need to put <color=#F14D03FF>{0}</color> in your deck first", {name}),
                     1.5f, 2.0f);
    }
}

void DailyQuestItem::Register() {
    engine::ComponentRegistry::Register<DailyQuestItem>("DailyQuestItem")
        .Member("isDisplayedAsTiny", &DailyQuestItem::isDisplayedAsTiny)
        .Member("textName", &DailyQuestItem::textName)
        .Member("textDescription", &DailyQuestItem::textDescription)
        .Member("textProgress", &DailyQuestItem::textProgress)
        .Member("textGoldGoal", &DailyQuestItem::textGoldGoal)
        .Member("panelChestReward", &DailyQuestItem::panelChestReward)
        .Member("lockChestReward", &DailyQuestItem::lockChestReward)
        .Member("btnReset", &DailyQuestItem::btnReset)
        .Member("btnGo", &DailyQuestItem::btnGo);
}
