#include "economy/PopupPack.h"

#include "app/bus/Messenger.h"
#include "app/services/QGAnalytics.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "data/ChestDatas.h"
#include "data/GDDefines.h"
#include "data/PlayerData.h"
#include "economy/ChestCommandResender.h"
#include "economy/ChestTexts.h"
#include "economy/CurrencyBalance.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/MapChest.h"
#include "economy/PlayerWallets.h"
#include "economy/PopupChestOpenning.h"
#include "economy/ReplySuccess.h"
#include "economy/Shop.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupManager.h"

namespace {

using HT = HashtableExtensions;

constexpr const char* kDomain = "economy";

int32_t AppVersion() {
    const GameManager* manager = GameManager::instance().get();
    return manager != nullptr ? manager->GetAppVersion() : 0;
}

int32_t Validated(int32_t type) {
    const CurrencyBalance* wallet = PlayerWallets::Get(type);
    return wallet ? wallet->GetValidatedAmount() : 0;
}

// One of the pop-up's actions: a button with its caption over the amount (price or duration).
engine::Button* Choice(const char* name, engine::Transform* parent, float x,
                       const std::string& caption, engine::Text** text) {
    engine::Button* button = economy::AddButton(name, parent, {x, -120.0f}, {260.0f, 110.0f});
    button->GetComponent<engine::Image>()->color = core::Color(0.24f, 0.56f, 0.25f);
    engine::Text* label =
        economy::AddText("Caption", button->transform(), {0.0f, 25.0f}, {240.0f, 50.0f});
    label->SetText(caption);
    *text = economy::AddText("Text", button->transform(), {0.0f, -25.0f}, {240.0f, 50.0f});
    for (engine::Text* line : {label, *text}) {
        line->fontSize = 30;
        line->alignment = engine::TextAnchor::MiddleCenter;
        line->raycastTarget = false;
    }
    return button;
}

void ShowPackError(const core::Value& reply) {
    std::string message = TextManager::Tr(
        "_AN_ERROR_OCCURRED_POPUP_PACK_OPEN_CHEST_CONTENT",
        "Une erreur est survenue lors de l'ouverture de ce coffre veuillez réessayer plus tard");
    const PlayerData* player = PlayerData::instance().get();
    if (player && player->IsAdmin() && reply.IsTable() && HT::isSet(reply, "success")) {
        message += "\n Code d'erreur : \n  " + HT::getString(reply, "error").value_or("");
    }
    PopupAlert::Show(
        TextManager::Tr("_AN_ERROR_OCCURRED_POPUP_PACK_OPEN_CHEST_TITLE", "Erreur d'ouverture"),
        message);
}

}  // namespace

PopupPack* PopupPack::Show(const core::Value& datas, Action confirmCallback, Action closeCallback,
                           bool force) {
    economy::PopupParts parts = economy::BuildPopupParts("Popup Pack");
    engine::Transform* t = parts.root->transform();
    auto* popup = parts.root->AddComponent<PopupPack>();
    popup->titleText = parts.title;
    popup->messageText = parts.message;
    popup->confirmButton = parts.confirm;
    popup->confirmTitleButtonText = parts.confirmCaption;
    popup->closeButton = parts.close;
    parts.confirm->gameObject()->SetActive(false);
    const std::string buy = TextManager::Tr("_TXT_BUY", "BUY");
    popup->panelSoft = Choice("PanelSoft", t, 0.0f, buy + " (gold)", &popup->txtSoftAmount);
    popup->panelHard = Choice("PanelHard", t, 0.0f, buy + " (gems)", &popup->txtHardAmount);
    popup->panelTimer =
        Choice("PanelTimer", t, -160.0f, TextManager::Tr("_TXT_START", "START"), &popup->txtTimer);
    popup->panelUnlock =
        Choice("PanelUnlock", t, 160.0f, TextManager::Tr("_TXT_OPEN_NOW", "OPEN NOW"),
               &popup->txtHardUnlockAmount);
    popup->txtNbRunes = economy::AddText("NbRunes", t, {-200.0f, 120.0f}, {340.0f, 50.0f});
    popup->txtNbGold = economy::AddText("NbGold", t, {200.0f, 120.0f}, {340.0f, 50.0f});
    popup->textLocked = economy::AddText("Locked", t, {0.0f, 40.0f}, {800.0f, 50.0f});
    // What the chest holds: the card count and the gold range, each under its caption (which
    // goes with it when the line is hidden).
    engine::Text* cardsCaption =
        economy::AddText("Caption", popup->txtNbRunes->transform(), {0.0f, 50.0f}, {340.0f, 50.0f});
    cardsCaption->SetText(TextManager::Tr("_TXT_CARDS", "Cards"));
    engine::Text* goldCaption =
        economy::AddText("Caption", popup->txtNbGold->transform(), {0.0f, 50.0f}, {340.0f, 50.0f});
    goldCaption->SetText(TextManager::Tr("_TXT_GOLD", "Gold"));
    for (engine::Text* line :
         {popup->txtNbRunes, popup->txtNbGold, popup->textLocked, cardsCaption, goldCaption}) {
        line->fontSize = 30;
        line->alignment = engine::TextAnchor::MiddleCenter;
        line->color = core::Color(0.12f, 0.15f, 0.2f);
        line->raycastTarget = false;
    }
    const engine::Ref<PopupPack> ref(popup);
    auto bind = [ref](engine::Button* button, void (PopupPack::*method)()) {
        button->onClick.AddListener([ref, method] {
            if (PopupPack* p = ref.get()) {
                (p->*method)();
            }
        });
    };
    bind(popup->panelSoft, &PopupPack::OpenPack);
    bind(popup->panelHard, &PopupPack::OpenPack);
    bind(popup->panelTimer, &PopupPack::OnTimerClick);
    bind(popup->panelUnlock, &PopupPack::OnUnlockClick);
    parts.root->SetActive(true);
    popup->SetDatas(datas);
    popup->backgroundCanClose = true;
    popup->SetConfirmCallback(std::move(confirmCallback));
    popup->SetCloseCallback(std::move(closeCallback));
    popup->forced = force;
    popup->Popup::Show();
    return popup;
}

bool PopupPack::IsSoft() const {
    return HT::getString(datas, "currency").value_or("") == "soft";
}

int32_t PopupPack::Cost() const {
    return HT::isSet(datas, "cost") ? HT::getInt(datas, "cost") : 0;
}

int32_t PopupPack::UnlockPrice(const core::Table& chest) {
    const int32_t remaining =
        HT::isSet(chest, "remaining_time") ? HT::getInt(chest, "remaining_time") : 0;
    const int32_t seconds =
        remaining > 0 ? remaining
                      : (HT::isSet(chest, "open_time") ? HT::getInt(chest, "open_time") : 0);
    return chesttexts::UnlockGems(seconds, GDDefines::GetInt("CHEST_UNLOCK_HARD_SECONDE_RATIO"));
}

void PopupPack::SetDatas(const core::Value& value) {
    datas = value.IsTable() ? value.AsTable() : core::Table::Make();
    const int32_t type =
        HT::isSet(datas, "type")
            ? HT::getInt(datas, "type")
            : (HT::isSet(datas, "chest_type") ? HT::getInt(datas, "chest_type") : 0);
    QGAnalytics::LogActivity("PopupChest_display", core::Value(std::to_string(type)));
    textLocked->gameObject()->SetActive(false);
    for (engine::Button* b : {panelSoft, panelHard, panelTimer, panelUnlock}) {
        b->gameObject()->SetActive(false);
    }
    SetTitle(TextManager::Tr("_PACK_NAME_" + std::to_string(type), ""));
    txtNbRunes->SetText(HT::isSet(datas, "card_number")
                            ? "x " + std::to_string(HT::getInt(datas, "card_number"))
                            : "x0");
    txtNbGold->gameObject()->SetActive(HT::isSet(datas, "gold_min"));
    if (HT::isSet(datas, "gold_min")) {
        std::string gold = std::to_string(HT::getInt(datas, "gold_min"));
        if (HT::isSet(datas, "gold_max")) {
            gold += " - " + std::to_string(HT::getInt(datas, "gold_max"));
        }
        txtNbGold->SetText(gold);
    }
    if (!HT::isSet(datas, "open_time")) {
        engine::Button* panel = IsSoft() ? panelSoft : panelHard;
        engine::Text* text = IsSoft() ? txtSoftAmount : txtHardAmount;
        panel->gameObject()->SetActive(true);
        text->SetText(std::to_string(Cost()));
        const int32_t type =
            IsSoft() ? CurrencyBalance::TYPE_CURRENCY_SOFT : CurrencyBalance::TYPE_CURRENCY_HARD;
        text->color = Validated(type) < Cost() ? core::Color::red() : core::Color::white();
        return;
    }
    panelTimer->gameObject()->SetActive(true);
    const int32_t remaining =
        HT::isSet(datas, "remaining_time") ? HT::getInt(datas, "remaining_time") : 0;
    ChestDatas& chests = ChestDatas::instance();
    const bool daily = HT::getString(datas, "state").value_or("") == "daily_slot";
    auto showUnlock = [this](int32_t gems) {
        panelUnlock->gameObject()->SetActive(true);
        txtHardUnlockAmount->SetText(std::to_string(gems));
        txtHardUnlockAmount->color = Validated(CurrencyBalance::TYPE_CURRENCY_HARD) < gems
                                         ? core::Color::red()
                                         : core::Color::white();
    };
    if (remaining > 0) {
        textLocked->gameObject()->SetActive(true);
        textLocked->SetText(chesttexts::Countdown(remaining));
        panelTimer->gameObject()->SetActive(false);
        showUnlock(UnlockPrice(*datas));
        return;
    }
    bool canStart = false;
    try {
        canStart = chests.CanActiveChest() && (!daily || chests.CanActiveDailyQuestChest());
    } catch (const std::exception& error) {
        core::Log::Warning(kDomain, std::string("chest pop-up: ") + error.what());
    }
    if (canStart) {
        txtTimer->SetText(chesttexts::UnlockDuration(HT::getInt(datas, "open_time")));
        return;
    }
    panelTimer->gameObject()->SetActive(false);
    textLocked->gameObject()->SetActive(true);
    textLocked->SetText(
        !daily || !chests.CanActiveChest()
            ? TextManager::Tr("_CHEST_LOCK_ALREADY_PROGRESS",
                              "There already is a chest in progress")
            : TextManager::Tr("_CHEST_LOCK_NO_SLOT", "There isn't slot available in map"));
    showUnlock(chesttexts::UnlockGems(HT::getInt(datas, "open_time"),
                                      GDDefines::GetInt("CHEST_UNLOCK_HARD_SECONDE_RATIO")));
}

void PopupPack::OpenPack() {
    const int32_t price = Cost();
    const int32_t type =
        IsSoft() ? CurrencyBalance::TYPE_CURRENCY_SOFT : CurrencyBalance::TYPE_CURRENCY_HARD;
    PlayerData* player = PlayerData::instance().get();
    const engine::Ref<PopupPack> self(this);
    if (!player || !player->CheckCurrency(
                       price, type,
                       [self] {
                           if (PopupPack* p = self.get()) {
                               p->OpenPack();
                           }
                       },
                       Shop::PANEL_PACKS, true)) {
        Close();
        return;
    }
    panelHard->gameObject()->SetActive(false);
    panelSoft->gameObject()->SetActive(false);
    closeButton->gameObject()->SetActive(false);
    const int32_t packType = HT::getInt(datas, "type");
    PopupChestOpenning::Show(packType, {}, {}, false);
    const bool soft = IsSoft();
    const int32_t cost = Cost();
    // Never resent: each purchase pays. Without a reply the resender ends it as a failure. The
    // outcome is applied whether or not this pop-up is still there.
    ChestCommandResender::Get().Send(
        "ChestGateway_openChest",
        core::Value::Table({{"type", packType}, {"version", AppVersion()}}),
        [self, soft, cost](const core::Value& reply) {
            if (PopupPack* p = self.get()) {
                p->Close();
            }
            ApplyPackOutcome(reply, soft, cost);
        },
        false);
}

void PopupPack::OpenPackCB(const core::Value& reply) {
    Close();
    ApplyPackOutcome(reply, IsSoft(), Cost());
}

void PopupPack::ApplyPackOutcome(const core::Value& reply, bool soft, int32_t cost) {
    const bool ok = economy::Succeeded(reply);
    if (ok) {
        // A reply that carries the "player" section has set the wallet to the server's figure
        // already (sections reach their listeners first): taking the cost again would count it
        // twice.
        if (!HT::isSet(reply, "player")) {
            CurrencyBalance* wallet = PlayerWallets::Get(
                soft ? CurrencyBalance::TYPE_CURRENCY_SOFT : CurrencyBalance::TYPE_CURRENCY_HARD);
            if (wallet) {
                wallet->ForceChangeBalance(-cost);
            }
        }
        return;
    }
    if (auto* opening = dynamic_cast<PopupChestOpenning*>(PopupManager::current().get())) {
        opening->CloseAfterFailure();
    }
    ShowPackError(reply);
}

void PopupPack::OnTimerClick() {
    const int32_t id = HT::getInt(datas, "id");
    Messenger::Broadcast(MapChest::START_UNLOCK, id);
    ChestCommandResender::Get().Send("ChestGateway_activeChest", core::Value::Table({{"id", id}}),
                                     [](const core::Value&) {});
    Close();
}

void PopupPack::OnUnlockClick() {
    const int32_t type = HT::isSet(datas, "chest_type") ? HT::getInt(datas, "chest_type") : 0;
    QGAnalytics::LogActivity("Tuto_OnUnlockClick", core::Value(std::to_string(type)));
    const int32_t gems = UnlockPrice(*datas);
    PlayerData* player = PlayerData::instance().get();
    CurrencyBalance* wallet = PlayerWallets::Get(CurrencyBalance::TYPE_CURRENCY_HARD);
    if (!player || !wallet ||
        !player->CheckCurrency(gems, CurrencyBalance::TYPE_CURRENCY_HARD, {}, Shop::PANEL_PACKS,
                               true) ||
        !wallet->ForceChangeBalance(-gems)) {
        Close();
        return;
    }
    PopupChestOpenning::Show(type, {}, {}, false);
    Close();
    ChestCommandResender::Get().Send(
        "ChestGateway_unlockChest",
        core::Value::Table({{"id", HT::getInt(datas, "id")}, {"version", AppVersion()}}),
        [](const core::Value&) {}, false);
}
