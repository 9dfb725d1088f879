/*
 * Fills the counter, price and buttons that the details panels have in common, and carries out an
 * upgrade. UpdateCardControls clears the old click listeners, then shows one of three cases: not
 * owned, top tier, or a next tier on offer, which it leaves to ShowUpgradeOffer. A click on a
 * payable offer goes to the derived panel's OnClickButtonUpgrade. UpgradeCard is static and does
 * the checks, the debit, the command and the local update in that order.
 */
#include "collection/CardDetails.h"

#include "app/bus/Messenger.h"
#include "app/pools/QGSoundManager.h"
#include "app/texts/TextManager.h"
#include "collection/BuildEntity.h"
#include "collection/BuildMenu.h"
#include "data/CurrencyBalance.h"
#include "data/PlayerData.h"
#include "lobby/api/LobbyPanels.h"
#include "net/PlayerEntityCollectionGateway.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/PopupAlert.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// An unset graphic is skipped, so callers need no test of their own. A null material takes off a
// grey or upgrade look set earlier.
void SetMaterial(engine::Graphic* graphic, std::shared_ptr<engine::Material> material) {
    if (graphic != nullptr) {
        graphic->material = std::move(material);
    }
}

// The material belongs to the menu; without a menu the result is null and pictures are not greyed.
std::shared_ptr<engine::Material> GrayScale() {
    const BuildMenu* menu = BuildMenu::instance.get();
    return menu != nullptr ? menu->grayScaleMaterial : nullptr;
}

engine::Image* ImageOf(const engine::Ref<engine::Button>& button) {
    return button ? button->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

// With the fallback text, "Sword" at tier 3 gives "Sword - LEVEL 3".
std::string CardDetails::NameWithLevel(const std::string& name, int32_t tier) {
    return name + " - " + TextManager::Tr("_TXT_LEVEL", "LEVEL {0}", {core::Value(tier)});
}

void CardDetails::UpdateCardControls(const EntityDatas::EntityData& entity,
                                     const EntityCollectionDatas::EntityCollectionData* record,
                                     bool inDeck) {
    // The panel is refilled for other cards and after upgrades, so old listeners go first;
    // otherwise one click would also run the handlers of earlier fills.
    if (btnUpgrade) {
        btnUpgrade->onClick.RemoveAllListeners();
    }
    if (btnUse) {
        btnUse->onClick.RemoveAllListeners();
    }
    // Not owned: the listeners were just removed and none is added before the return, so the grey
    // buttons do nothing when clicked.
    if (record == nullptr) {
        if (btnUpgrade) {
            btnUpgrade->gameObject()->SetActive(true);
        }
        SetMaterial(ImageOf(btnUpgrade), GrayScale());
        if (txtBtnUpgrade) {
            txtBtnUpgrade->SetText(TextManager::Tr("_TXT_BTN_UPGRADE", "UPGRADE"));
        }
        ui::SetShown(priceContent.get(), false);
        SetMaterial(ImageOf(btnUse), GrayScale());
        if (txtBtnUse) {
            txtBtnUse->SetText(TextManager::Tr("_TXT_USE", "USE"));
        }
        if (counterImage) {
            counterImage->gameObject()->SetActive(false);
        }
        return;
    }
    const int32_t tier = record->tier;
    if (btnUse) {
        btnUse->gameObject()->SetActive(true);
    }
    // Undoes the grey left by a card that was not owned.
    SetMaterial(ImageOf(btnUse), nullptr);
    if (counterImage) {
        counterImage->gameObject()->SetActive(true);
    }
    const BuildEntity::Counter counter = BuildEntity::CounterOf(entity, tier, record->quantity);
    if (!counter.maxed) {
        // Dereferenced without a test, so this relies on CounterOf reporting maxed whenever the
        // tiers have no entry for tier + 1.
        const EntityDatas::EntityTier& next = *entity.tiers.Find(tier + 1);
        ShowUpgradeOffer(next, record->quantity, counter.upgradable);
    } else {
        if (btnUpgrade) {
            btnUpgrade->gameObject()->SetActive(false);
        }
        ui::SetShown(priceContent.get(), false);
        // The upgrade material may still be on the bar from the tier before.
        SetMaterial(counterImage.get(), nullptr);
    }
    if (txtCounter) {
        txtCounter->SetText(counter.text);
    }
    if (counterImage) {
        counterImage->SetFillAmount(counter.fill);
    }
    if (txtBtnUse) {
        txtBtnUse->SetText(inDeck ? TextManager::Tr("_TXT_MOVE", "MOVE")
                                  : TextManager::Tr("_TXT_USE", "USE"));
    }
    if (btnUse) {
        // inDeck is fixed when the listener is added, so the controls must be updated again once
        // the card enters or leaves the deck. The menu is looked up at click time.
        btnUse->onClick.AddListener([inDeck] {
            if (BuildMenu* menu = BuildMenu::instance.get()) {
                if (inDeck) {
                    menu->OnClickButtonMove();
                } else {
                    menu->OnClickButtonUse();
                }
            }
        });
    }
}

// Adds a single listener and counts on the caller having cleared the others. Both branches set the
// same three materials, so nothing of the previous offer's look remains.
void CardDetails::ShowUpgradeOffer(const EntityDatas::EntityTier& next, int32_t quantity,
                                   bool upgradable) {
    if (btnUpgrade) {
        btnUpgrade->gameObject()->SetActive(true);
    }
    if (txtBtnUpgrade) {
        txtBtnUpgrade->SetText(TextManager::Tr("_TXT_BTN_UPGRADE", "UPGRADE"));
    }
    ui::SetShown(priceContent.get(), true);
    if (PlayerData* player = PlayerData::instance().get()) {
        player->SetCurrencyPrice(next.cost, CurrencyBalance::TYPE_CURRENCY_SOFT, txtPrice.get(),
                                 imgPrice.get());
    }
    // The listeners can run after the panel has gone, so they hold a Ref and test it instead of
    // using a bare this.
    engine::Ref<CardDetails> self(this);
    if (!upgradable) {
        SetMaterial(ImageOf(btnUpgrade), GrayScale());
        SetMaterial(imgPrice.get(), GrayScale());
        SetMaterial(counterImage.get(), nullptr);
        // With 20 copies required and 14 owned the alert asks for 6 more. The figure is worked out
        // now, not at the click.
        const int32_t missing = next.quantityRequired - quantity;
        if (btnUpgrade) {
            btnUpgrade->onClick.AddListener([self, missing] {
                PopupAlert* alert = PopupAlert::Show(
                    TextManager::Tr("_POPUP_UPGRADE_ENTITY_NOT_ENOUGH_CARDS_TITLE",
                                    "Not enough cards"),
                    TextManager::Tr("_POPUP_UPGRADE_ENTITY_NOT_ENOUGH_CARDS_CONTENT",
                                    "You need {0} similar cards to upgrade this one, go to "
                                    "shop to buy more !",
                                    {core::Value(missing)}),
                    Popup::Action([self] {
                        // Close runs the last back entry on the stack, so it comes before the shop
                        // is opened, which keeps it clear of entries added later.
                        if (CardDetails* panel = self.get()) {
                            panel->Close();
                        }
                        if (LobbyPanels* menu = LobbyPanels::Current()) {
                            menu->OpenPanel(LobbyPanels::SHOP_PANEL);
                            menu->SelectNavButton(LobbyPanels::SHOP_BTN_INDEX);
                        }
                    }));
                alert->SetConfirmText(TextManager::Tr("_BTN_GO_TO_SHOP", "Go to shop"));
            });
        }
    } else {
        SetMaterial(ImageOf(btnUpgrade), nullptr);
        SetMaterial(imgPrice.get(), nullptr);
        const BuildMenu* menu = BuildMenu::instance.get();
        SetMaterial(counterImage.get(), menu != nullptr ? menu->upgradeMaterial : nullptr);
        if (btnUpgrade) {
            btnUpgrade->onClick.AddListener([self] {
                if (CardDetails* panel = self.get()) {
                    panel->OnClickButtonUpgrade();
                }
            });
        }
    }
}

// Each refusal returns nullopt before the command is sent or the record changed, so a returned
// value is the sign that the upgrade went through.
std::optional<CardDetails::Upgrade> CardDetails::UpgradeCard(int32_t entityID,
                                                             std::function<void()> retry) {
    const auto record = EntityCollectionDatas::instance().GetEntityCollection(entityID);
    const auto entity = EntityDatas::instance().GetEntity(entityID);
    PlayerData* player = PlayerData::instance().get();
    if (!record || !entity || player == nullptr || record->tier >= entity->GetMaxTier()) {
        return std::nullopt;
    }
    const EntityDatas::EntityTier* next = entity->tiers.Find(record->tier + 1);
    // Without the copies the server refuses: nothing is paid (the count never goes below 0).
    if (next == nullptr || record->quantity < next->quantityRequired) {
        return std::nullopt;
    }
    // When this check fails the call ends here. The retry is meant to start the upgrade from the
    // top, so tier and copies are checked again too.
    if (!player->CheckCurrency(next->cost, CurrencyBalance::TYPE_CURRENCY_SOFT, std::move(retry),
                               LobbyPanels::BUILD_PANEL, true)) {
        return std::nullopt;
    }
    // The cost is passed as a negative change; if the debit is refused, no command goes out.
    if (!player->GetSoftCurrencyBalance().ForceChangeBalance(-next->cost)) {
        return std::nullopt;
    }
    // No reply is awaited: the lines below raise the local record at once.
    PlayerEntityCollectionGateway::IncrementEntityTier(entityID, {});
    Upgrade upgrade;
    // The old figures are copied before the record changes. For example, tier 3 with 25 copies and
    // 20 required becomes tier 4 with 5 copies left.
    upgrade.oldTier = record->tier;
    upgrade.oldQuantity = record->quantity;
    upgrade.oldRequired = next->quantityRequired;
    record->tier += 1;
    record->quantity -= next->quantityRequired;
    upgrade.newTier = record->tier;
    upgrade.newQuantity = record->quantity;
    // record->tier is already raised, so this finds the tier after the new one; there is none when
    // the upgrade reached the top.
    const EntityDatas::EntityTier* after = entity->tiers.Find(record->tier + 1);
    upgrade.nextRequired = after != nullptr ? after->quantityRequired : 0;
    if (BuildMenu* menu = BuildMenu::instance.get()) {
        // Redraw and broadcast come after the record is raised, so that whoever reads the
        // collection in response finds the new tier.
        if (BuildEntity* selected = menu->currentEntitySelected.get()) {
            selected->InitEntityInCollectionOrDeck(false, true);
        }
    }
    Messenger::Broadcast(BuildEntity::REFRESH_ENTITY_INFO, entityID);
    if (const engine::Ref<QGSoundManager> sounds = QGSoundManager::instance()) {
        sounds->Play("AudioS ChestReward");
    }
    return upgrade;
}

void CardDetails::CloseWithBackButton() {
    if (BuildMenu* menu = BuildMenu::instance.get()) {
        if (menu->buildListScroll) {
            menu->buildListScroll->gameObject()->SetActive(true);
        }
    }
    // Hiding comes with OnDisable, where a derived panel can end its running animation.
    gameObject()->SetActive(false);
}

// Does not hide the panel itself but leaves that to the popped function. With no entry nothing
// happens. Popping before the call keeps the back key from running the same entry twice.
void CardDetails::Close() {
    const BackButtonHandler::BackFunction back =
        BackButtonHandler::RemoveLastBackFunctionFromStack();
    if (back) {
        back();
    }
}
