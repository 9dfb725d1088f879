/*
 * Shows one daily quest as a card and carries out its two buttons. Create builds the card and
 * wires the buttons, SetData fills it from a quest table, and the card keeps that table in datas
 * for later calls. ResetQuest asks the server for another quest, and OnResetQuestCB passes the
 * answer to DailyQuestDatas and back through SetData. The go button starts a game or, when the
 * quest's hero is not in the deck, opens the build panel. Two coroutines animate the card and
 * fetch it anew from a Ref after a wait, since it may be gone by then.
 */
#include "economy/DailyQuestItem.h"

#include <algorithm>
#include <string>

#include "app/bus/Messenger.h"
#include "app/pictures/AsyncImage.h"
#include "app/pools/QGSoundManager.h"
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
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "lobby/api/LobbyPanels.h"
#include "net/QGateway.h"
#include "ui/gamepopups/PopupFadingText.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

using economy::IntOr;
using economy::TextOr;

using HT = HashtableExtensions;

// OnDestroy asks this before it removes its listener, so nothing is removed for an event the bus
// does not have in its table.
bool IsBusEvent(const char* name) {
    return Messenger::eventTable().contains(name);
}

// A child over the whole of its parent.
void Fill(engine::GameObject* child) {
    auto* rect = static_cast<engine::RectTransform*>(child->transform());
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    // With the anchors on opposite corners the size delta is measured against the parent, so zero
    // means exactly the parent's size.
    rect->SetSizeDelta({0.0f, 0.0f});
}

}  // namespace

// Adds the parts that only a tiny card has: the progress bar that SetData fills and the flash that
// ProgressFlash plays. Start tells the two kinds of card apart by whether imageProgressFlash is
// set.
void DailyQuestItem::AddTinyProgress(DailyQuestItem* item, engine::Transform* t) {
    engine::GameObject* panel = engine::GameObject::CreateUI("ProgressPanel", t);
    static_cast<engine::RectTransform*>(panel->transform())->SetAnchoredPosition({0.0f, -40.0f});
    static_cast<engine::RectTransform*>(panel->transform())->SetSizeDelta({760.0f, 12.0f});
    panel->AddComponent<engine::Image>()->color = core::Color(0.3f, 0.36f, 0.45f);
    engine::GameObject* bar = engine::GameObject::CreateUI("ProgressBar", panel->transform());
    Fill(bar);
    auto* barImage = bar->AddComponent<engine::Image>();
    barImage->color = core::Color(0.3f, 0.7f, 0.25f);
    barImage->type = engine::ImageType::Filled;
    barImage->fillMethod = engine::FillMethod::Horizontal;
    barImage->raycastTarget = false;
    item->progressBarImage = barImage;
    item->panelProgress = panel;
    item->panelProgressImage = bar;
    panel->SetActive(false);
    engine::GameObject* flash = engine::GameObject::CreateUI("ProgressFlash", t);
    Fill(flash);
    auto* flashImage = flash->AddComponent<engine::Image>();
    flashImage->color = core::Color(1.0f, 1.0f, 1.0f, 0.0f);
    flashImage->raycastTarget = false;
    item->imageProgressFlash = flashImage;
}

DailyQuestItem* DailyQuestItem::Create(engine::Transform* parent, bool tiny) {
    engine::GameObject* go = engine::GameObject::CreateUI("DailyQuestItem", parent);
    // The card is built while inactive and switched on at the end, so it first becomes active with
    // its fields set; Start, for one, depends on imageProgressFlash.
    go->SetActive(false);
    auto* item = go->AddComponent<DailyQuestItem>();
    item->isDisplayedAsTiny = tiny;
    item->itemGO = go;
    // A row of the pop-up (780 x 96): the quest's picture, its name and description, the gold
    // reward and the chest, then the "GO !" button with the progress under its caption and the
    // reset button. The face is "Content"; "Backface" shows while the card is turned.
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({780.0f, 96.0f});
    engine::GameObject* face = engine::GameObject::CreateUI("Content", go->transform());
    Fill(face);
    face->AddComponent<engine::Image>()->color = core::Color(0.91f, 0.93f, 0.96f);
    item->content = face;
    engine::GameObject* back = engine::GameObject::CreateUI("Backface", go->transform());
    Fill(back);
    back->AddComponent<engine::Image>()->color = core::Color(0.23f, 0.43f, 0.65f);
    back->SetActive(false);
    item->backface = back;
    engine::Transform* t = face->transform();
    engine::GameObject* picture = engine::GameObject::CreateUI("Picture", t);
    static_cast<engine::RectTransform*>(picture->transform())->SetAnchoredPosition({-345.0f, 0.0f});
    static_cast<engine::RectTransform*>(picture->transform())->SetSizeDelta({80.0f, 80.0f});
    picture->AddComponent<engine::RawImage>()->raycastTarget = false;
    item->image = picture->AddComponent<AsyncImage>();
    item->textName = economy::AddText("Name", t, {-150.0f, 22.0f}, {300.0f, 40.0f});
    item->textDescription = economy::AddText("Description", t, {-150.0f, -22.0f}, {300.0f, 40.0f});
    item->textGoldGoal = economy::AddText("Gold", t, {20.0f, 0.0f}, {80.0f, 40.0f});
    item->panelChestReward = engine::GameObject::CreateUI("ChestReward", t);
    static_cast<engine::RectTransform*>(item->panelChestReward->transform())
        ->SetAnchoredPosition({92.0f, 0.0f});
    static_cast<engine::RectTransform*>(item->panelChestReward->transform())
        ->SetSizeDelta({60.0f, 60.0f});
    item->panelChestReward->AddComponent<engine::RawImage>()->raycastTarget = false;
    item->imageChestReward = item->panelChestReward->AddComponent<AsyncImage>();
    item->lockChestReward =
        engine::GameObject::CreateUI("Lock", item->panelChestReward->transform());
    item->btnGo = economy::AddButton("GoButton", t, {230.0f, 0.0f}, {200.0f, 84.0f});
    item->btnGo->GetComponent<engine::Image>()->color = core::Color(0.85f, 0.45f, 0.1f);
    item->textProgress =
        economy::AddText("Progress", item->btnGo->transform(), {0.0f, 0.0f}, {190.0f, 80.0f});
    item->btnReset = economy::AddButton("ResetButton", t, {365.0f, 0.0f}, {50.0f, 84.0f});
    item->btnReset->GetComponent<engine::Image>()->color = core::Color(0.3f, 0.36f, 0.45f);
    engine::Text* resetLabel =
        economy::AddText("Label", item->btnReset->transform(), {0.0f, 0.0f}, {50.0f, 84.0f});
    resetLabel->SetText("↻");
    if (tiny) {
        AddTinyProgress(item, t);
    }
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
    // A description longer than its line ("Play 2 matches with Brutus" in the window's font)
    // shrinks to stand whole in its 40 units rather than lose its last words.
    item->textDescription->resizeTextForBestFit = true;
    item->textDescription->resizeTextMinSize = 12;
    item->textDescription->resizeTextMaxSize = 22;
    // The listeners hold a Ref and not the raw pointer, so a click that arrives after the item is
    // destroyed finds null and does nothing.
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
    // The cards all listen, so a reset on one hides the reset button on the others too.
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
        // The mark is taken out of the quest table itself, so a card made later from the same
        // table does not play the highlight again.
        datas->Remove("new_delayed");
        StartHighlight();
    }
    if (imageProgressFlash) {
        StartProgressFlash();
    }
}

void DailyQuestItem::StartHighlight() {
    ++highlights;
    StartCoroutine(HighlightAnimation(engine::Ref<DailyQuestItem>(this)));
}

void DailyQuestItem::StartProgressFlash() {
    ++progressFlashes;
    StartCoroutine(ProgressFlash(engine::Ref<DailyQuestItem>(this)));
}

namespace {

// One step of the highlight: turn about the vertical axis from one angle to another and move
// between two heights over the time, frame by frame in scaled time.
engine::Routine Turn(engine::Ref<DailyQuestItem> self, float fromDeg, float toDeg, float fromY,
                     float toY, float seconds, core::Vector3 rest) {
    for (float elapsed = 0.0f;;) {
        elapsed += engine::Time::deltaTime();
        // Time is added before the first step, so the turn moves at once; t is capped at 1 so that
        // the last step lands exactly on toDeg and toY however long the frame was.
        const float t = std::min(elapsed / seconds, 1.0f);
        DailyQuestItem* item = self.get();
        engine::GameObject* card = item != nullptr ? item->itemGO.get() : nullptr;
        if (card == nullptr) {
            co_return;
        }
        card->transform()->SetLocalRotation(
            core::Quaternion::Euler(0.0f, fromDeg + (toDeg - fromDeg) * t, 0.0f));
        // Heights are offsets from rest and not from the present place, so successive turns do not
        // add up: going from 0 to 100, t at 0.5 puts the card 50 above rest.
        card->transform()->SetLocalPosition({rest.x, rest.y + fromY + (toY - fromY) * t, rest.z});
        if (t >= 1.0f) {
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Called when the card stands edge-on, at 90 or 270 degrees, where the swap cannot be seen.
void ShowFace(DailyQuestItem& item, bool face) {
    ui::SetShown(item.backface, !face);
    ui::SetShown(item.content, face);
}

}  // namespace

// Plays the sound, then lifts the card 100 units, flips it and sets it down. The full run turns
// from 0 through 90, 180 and 270 to 450 degrees, then from 90 through 270 to 360: two whole turns
// in about 1.2 s of scaled time. With loadingAnim set the middle part is left out, for one turn in
// about 0.6 s.
engine::Routine DailyQuestItem::HighlightAnimation(engine::Ref<DailyQuestItem> self) {
    constexpr float kStep = 0.15f;
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->Play("AudioS NewReward");
    }
    // The card's place is read once the pop-up has laid it out.
    co_await engine::NextFrame();
    engine::GameObject* card = self ? self->itemGO.get() : nullptr;
    if (card == nullptr) {
        co_return;
    }
    const core::Vector3 rest = card->transform()->localPosition();
    co_await Turn(self, 0.0f, 90.0f, 0.0f, 100.0f, kStep, rest);
    // Tested only now, after the first quarter turn, so a reset whose reply has come by then gets
    // the full run.
    if (self && !self->loadingAnim) {
        ShowFace(*self.get(), false);
        co_await Turn(self, 90.0f, 180.0f, 100.0f, 100.0f, kStep, rest);
        co_await Turn(self, 180.0f, 270.0f, 100.0f, 100.0f, kStep, rest);
        if (self) {
            ShowFace(*self.get(), true);
        }
        // This ends at 450 degrees, which looks the same as 90, so the next turn can start from 90
        // without a jump.
        co_await Turn(self, 270.0f, 450.0f, 100.0f, 100.0f, 2.0f * kStep, rest);
    }
    if (self) {
        ShowFace(*self.get(), false);
    }
    co_await Turn(self, 90.0f, 270.0f, 100.0f, 100.0f, 2.0f * kStep, rest);
    if (self) {
        ShowFace(*self.get(), true);
    }
    co_await Turn(self, 270.0f, 360.0f, 100.0f, 0.0f, kStep, rest);
    if (DailyQuestItem* item = self.get(); item != nullptr && item->itemGO) {
        // Writes the exact resting pose, so no rounding from the turns is left behind.
        item->itemGO->transform()->SetLocalRotation(core::Quaternion::Identity());
        item->itemGO->transform()->SetLocalPosition(rest);
    }
}

engine::Routine DailyQuestItem::ProgressFlash(engine::Ref<DailyQuestItem> self) {
    constexpr float kLength = 0.25f;
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->Play("AudioS SimpleReward");
    }
    // Time is added after the wait here, so the first frame draws the flash at scale 0 and alpha
    // 0; at 0.125 s both are 0.5, and at 0.25 s the loop ends.
    for (float elapsed = 0.0f;;) {
        DailyQuestItem* item = self.get();
        engine::Image* flash = item != nullptr ? item->imageProgressFlash.get() : nullptr;
        if (flash == nullptr) {
            co_return;
        }
        const float t = std::min(elapsed / kLength, 1.0f);
        flash->transform()->SetLocalScale({t, t, 1.0f});
        core::Color c = flash->color;
        c.a = t;
        flash->color = c;
        if (t >= 1.0f) {
            break;
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    DailyQuestItem* item = self.get();
    if (item == nullptr) {
        co_return;
    }
    if (auto* own = item->content ? item->content->GetComponent<engine::Image>() : nullptr) {
        own->SetEnabled(true);
    }
    // No wait lies between the check in the loop's last round and this line, so the flash image is
    // still there.
    item->imageProgressFlash->gameObject()->SetActive(false);
    // The flash gives way to the progress panel, which AddTinyProgress left switched off.
    if (engine::GameObject* panel = item->panelProgress.get()) {
        panel->SetActive(true);
    }
    if (engine::GameObject* bar = item->panelProgressImage.get()) {
        bar->SetActive(true);
    }
}

// Tells whether the quest can be played with the present deck. Only a quest whose entity_type is
// hero sets a condition: its daily_quest_type_params holds the hero's id, which must be among the
// deck's heroes. A card without a quest counts as playable, so a false answer means that datas is
// set, which OnExecuteQuestBtnClick relies on.
bool DailyQuestItem::IsPlayable() const {
    if (!datas || TextOr(*datas, "entity_type") != "hero") {
        return true;
    }
    const int32_t hero = IntOr(*datas, "daily_quest_type_params");
    const std::vector<int32_t> deck = PlayerEntityDeck::instance().GetHeroesID();
    return std::find(deck.begin(), deck.end(), hero) != deck.end();
}

// Takes the quest table as the card's own state and redraws from it. Null is stored too, which
// leaves the old texts standing, makes IsPlayable true and turns ResetQuest into a no-op.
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
        if (engine::Image* bar = progressBarImage.get()) {
            // With progress 3 and goal 10 the bar fills to 0.3; a goal of 0 or less gives an empty
            // bar instead of a division by zero.
            bar->SetFillAmount(goal > 0 ? static_cast<float>(progress) / static_cast<float>(goal)
                                        : 0.0f);
        }
    } else {
        // A larger card has no bar, so its button carries two lines: the call to go, with a remark
        // when the hero is not in the deck, and the progress, such as 3/10.
        const std::string go =
            IsPlayable() ? TextManager::Tr("_TXT_BTN_GO_EXECUTE_DAILY_QUEST", "GO !")
                         : TextManager::Tr("_TXT_BTN_GO_EXECUTE_DAILY_QUEST_WHILE_HERO_NOT_IN_DECK",
                                           "GO !(hero not in deck)");
        textProgress->SetText(
            go + "\n" + TextManager::Tr("_TXT_PROGRESS_DAILY_QUEST", "Progress: {0}", {ratio}));
    }
    const std::string picture = TextOr(*datas, "image");
    if (!picture.empty()) {
        economy::LoadPicture(image.get(), "entity/icon", "B_" + picture);
    }
    if (datas->Contains("new")) {
        datas->Remove("new");
        StartHighlight();
    }
    const int32_t chest = IntOr(*datas, "chest_type_reward");
    panelChestReward->SetActive(chest > 0);
    if (chest > 0) {
        economy::LoadPicture(imageChestReward.get(), "shop/chest_packs/close",
                             "Runes_pack_" + std::to_string(chest));
        // A chest_reward in the quest decides the lock when there is one: the bool false or the
        // text false locks, anything else does not. When it is null, ChestDatas is asked whether
        // the chest can be stacked, and a refusal locks.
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
    ui::SetShown(btnReset, false);
}

void DailyQuestItem::ResetQuest() {
    if (!datas) {
        return;
    }
    // Set before the highlight starts, because HighlightAnimation reads it to choose the short run
    // while the reply is awaited.
    loadingAnim = true;
    StartHighlight();
    // The buttons go before the request is sent, so a second reset cannot be started from them
    // while the first is under way.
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

// Ends the waiting state on success and failure alike; the card changes only if the reply holds a
// new_quest table and the card still has its old quest.
void DailyQuestItem::OnResetQuestCB(const core::Value& reply) {
    loadingAnim = false;
    if (!economy::Succeeded(reply)) {
        return;  // the old quest stays, the reset buttons stay hidden
    }
    const core::Value& quest = reply.AsTable()->Get("new_quest");
    if (!quest.IsTable() || !datas) {
        return;
    }
    // The old quest's id is read from datas, so this must come before SetData puts the new quest
    // there.
    DailyQuestDatas::instance().ReplaceQuest(IntOr(*datas, "id"), quest);
    SetData(quest.AsTable());
}

void DailyQuestItem::OnExecuteQuestBtnClick() {
    const bool playable = IsPlayable();
    LobbyPanels* menu = LobbyPanels::Current();
    if (menu) {
        menu->CloseCurrentPanel();
    }
    // The pop-up is closed even when there is no lobby; the steps after it need one.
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
    menu->OpenPanel(LobbyPanels::BUILD_PANEL);
    const auto hero = EntityHeroDatas::instance().GetHero(IntOr(*datas, "daily_quest_type_params"));
    // An unknown hero, or one without a name, leaves the name in the notice empty.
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
