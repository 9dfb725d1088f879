/*
 * Builds the chest details pop-up in code and fills it from one table. Show creates the frame, the
 * four action buttons and the content panels, binds the buttons, and only then calls SetDatas,
 * which relies on those widgets being there. SetDatas stores the table in datas, has ShowContents
 * describe what the chest holds, and then picks the action to offer: a purchase when there is no
 * open_time, otherwise a countdown start or a gem unlock. The other methods read the table back
 * from datas, so it is replaced before anything is drawn.
 */
#include "economy/PopupPack.h"

#include "app/bus/Messenger.h"
#include "app/pictures/AsyncImage.h"
#include "app/services/QGAnalytics.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "app/util/ColorUtils.h"
#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "data/ChestDatas.h"
#include "data/CurrencyBalance.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/GDDefines.h"
#include "data/LeagueDatas.h"
#include "data/PlayerData.h"
#include "economy/ChestCommandResender.h"
#include "economy/ChestTexts.h"
#include "economy/EconomyPopupBuilder.h"
#include "economy/MapChest.h"
#include "economy/PlayerWallets.h"
#include "economy/PopupChestOpenning.h"
#include "economy/ReplySuccess.h"
#include "economy/Shop.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupManager.h"

namespace {

using HT = HashtableExtensions;

constexpr const char* kDomain = "economy";

// A missing wallet counts as an empty one, so a price above 0 is then drawn red.
int32_t Validated(int32_t type) {
    const CurrencyBalance* wallet = PlayerWallets::Get(type);
    return wallet ? wallet->GetValidatedAmount() : 0;
}

// One of the pop-up's actions: a button with its caption over the amount (price or duration).
engine::Button* Choice(const char* name, engine::Transform* parent, float x,
                       const std::string& caption, engine::Text** text) {
    // The height is fixed, so x alone keeps two visible choices apart: at -160 and 160 the 260
    // wide buttons span -290 to -30 and 30 to 290, leaving a gap of 60.
    engine::Button* button = economy::AddButton(name, parent, {x, -195.0f}, {260.0f, 110.0f});
    button->GetComponent<engine::Image>()->color = core::Color(0.24f, 0.56f, 0.25f);
    engine::Text* label =
        economy::AddText("Caption", button->transform(), {0.0f, 25.0f}, {240.0f, 50.0f});
    label->SetText(caption);
    *text = economy::AddText("Text", button->transform(), {0.0f, -25.0f}, {240.0f, 50.0f});
    // Neither text takes raycasts, so a tap on the words reaches the button beneath.
    for (engine::Text* line : {label, *text}) {
        line->fontSize = 30;
        line->alignment = engine::TextAnchor::MiddleCenter;
        line->raycastTarget = false;
    }
    return button;
}

// Default text colour of Line; RarityRow replaces it with white through the returned pointer, as
// its texts lie on a coloured badge.
const core::Color kInk(0.12f, 0.15f, 0.2f);

engine::GameObject* Part(const char* name, engine::Transform* parent, core::Vector2 position,
                         core::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    // The static cast relies on CreateUI giving the object a RectTransform as its transform.
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return go;
}

engine::Text* Line(const char* name, engine::Transform* parent, core::Vector2 position,
                   core::Vector2 size, int32_t fontSize, const std::string& text = {}) {
    engine::Text* line = economy::AddText(name, parent, position, size);
    line->fontSize = fontSize;
    line->alignment = engine::TextAnchor::MiddleCenter;
    line->color = kInk;
    line->raycastTarget = false;
    line->SetText(text);
    return line;
}

// A list of card icons laid out in rows, centred.
engine::Transform* IconGrid(const char* name, engine::Transform* parent, core::Vector2 position,
                            core::Vector2 size) {
    engine::GameObject* go = Part(name, parent, position, size);
    auto* grid = go->AddComponent<engine::GridLayoutGroup>();
    // With 56 wide cells and gaps of 6, nine icons need 9 * 56 + 8 * 6 = 552 and fit the 580 wide
    // lists; a tenth would need 614 and starts a new row.
    grid->cellSize = {56.0f, 56.0f};
    grid->spacing = {6.0f, 6.0f};
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    return go->transform();
}

// A guaranteed row: a coloured badge with the kind's name over "Texts/TextNb".
engine::GameObject* RarityRow(const char* name, engine::Transform* parent, const std::string& label,
                              const core::Color& colour) {
    engine::GameObject* row = Part(name, parent, {0.0f, 0.0f}, {130.0f, 90.0f});
    // The size is given twice: on the rect for a parent that leaves child sizes alone, and here as
    // the preferred size for a parent layout that controls them.
    auto* element = row->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(130.0f);
    element->SetPreferredHeight(90.0f);
    auto* badge = row->AddComponent<engine::Image>();
    badge->color = colour;
    badge->raycastTarget = false;
    Line("Label", row->transform(), {0.0f, 20.0f}, {126.0f, 40.0f}, 22, label)->color =
        core::Color::white();
    // ShowGuaranteedCards finds the count by the path Texts/TextNb, so these two object names must
    // stay in step with it.
    engine::GameObject* texts = Part("Texts", row->transform(), {0.0f, -20.0f}, {126.0f, 40.0f});
    Line("TextNb", texts->transform(), {0.0f, 0.0f}, {126.0f, 40.0f}, 28)->color =
        core::Color::white();
    return row;
}

// The pop-up's own parts over the common frame: a dark band for the title (which takes the
// chest's colour), the chest on its coloured background at the left, what it may hold at the
// right, the lock message and the actions at the bottom.
void BuildContents(PopupPack* popup, engine::Transform* t) {
    auto* band =
        Part("TitleBand", t, {0.0f, 250.0f}, {900.0f, 100.0f})->AddComponent<engine::Image>();
    band->color = core::Color(0.02f, 0.03f, 0.04f);
    band->raycastTarget = false;
    // As the first sibling the band is drawn behind the title and the other parts.
    band->transform()->SetSiblingIndex(0);

    engine::GameObject* chest = Part("BackgroundChest", t, {-290.0f, 40.0f}, {240.0f, 240.0f});
    popup->backgroundChest = chest->AddComponent<engine::Image>();
    popup->backgroundChest->raycastTarget = false;
    engine::GameObject* picture = Part("Image", chest->transform(), {0.0f, 0.0f}, {200.0f, 200.0f});
    picture->AddComponent<engine::RawImage>()->raycastTarget = false;
    popup->image = picture->AddComponent<AsyncImage>();

    engine::GameObject* goldAndCards =
        Part("PanelGoldAndCards", t, {140.0f, 125.0f}, {560.0f, 100.0f});
    popup->panelGoldAndCards = goldAndCards;
    popup->txtNbRunes =
        Line("NbRunes", goldAndCards->transform(), {-140.0f, -15.0f}, {270.0f, 50.0f}, 30);
    Line("Caption", popup->txtNbRunes->transform(), {0.0f, 40.0f}, {270.0f, 40.0f}, 26,
         TextManager::Tr("_TXT_CARDS", "Cards"));
    // The gold panel is a child of the gold and cards panel: hiding the outer one hides both,
    // while the gold part alone can be hidden for a chest without gold.
    popup->panelGold =
        Part("PanelGold", goldAndCards->transform(), {140.0f, 0.0f}, {270.0f, 100.0f});
    popup->txtNbGold =
        Line("NbGold", popup->panelGold->transform(), {0.0f, -15.0f}, {270.0f, 50.0f}, 30);
    Line("Caption", popup->panelGold->transform(), {0.0f, 25.0f}, {270.0f, 40.0f}, 26,
         TextManager::Tr("_TXT_GOLD", "Gold"));

    popup->rarityContent = Part("RarityContent", t, {140.0f, 20.0f}, {580.0f, 90.0f});
    // Child control and forced expansion are off, so each row keeps its own 130 by 90. Four rows
    // and three gaps take 4 * 130 + 3 * 10 = 550 of the 580 available.
    auto* rows = popup->rarityContent->AddComponent<engine::HorizontalLayoutGroup>();
    rows->spacing = 10.0f;
    rows->childAlignment = engine::TextAnchor::MiddleCenter;
    rows->childControlWidth = false;
    rows->childControlHeight = false;
    rows->childForceExpandWidth = false;
    rows->childForceExpandHeight = false;
    engine::Transform* r = popup->rarityContent->transform();
    popup->rarity_2 = RarityRow("rarity_2", r, TextManager::Tr("_TXT_RARITY_2", "Rare"),
                                core::Color(0.2f, 0.45f, 0.8f));
    popup->rarity_3 = RarityRow("rarity_3", r, TextManager::Tr("_TXT_RARITY_3", "Epic"),
                                core::Color(0.5f, 0.25f, 0.75f));
    popup->rarity_4 = RarityRow("rarity_4", r, TextManager::Tr("_TXT_RARITY_4", "Legendary"),
                                core::Color(0.8f, 0.5f, 0.1f));
    popup->mercenary = RarityRow("mercenary", r, TextManager::Tr("_TXT_MERCENARY", "Mercenary"),
                                 core::Color(0.72f, 0.2f, 0.18f));

    // This panel reaches from y -100 to 90 and covers the rarity rows at -25 to 65, so
    // ShowContents never leaves both visible.
    popup->panelMerc = Part("PanelMerc", t, {140.0f, -5.0f}, {580.0f, 190.0f});
    popup->txtMerc =
        Line("TxtMerc", popup->panelMerc->transform(), {0.0f, 65.0f}, {580.0f, 60.0f}, 22);
    popup->contentMerc =
        IconGrid("ContentMerc", popup->panelMerc->transform(), {0.0f, -30.0f}, {580.0f, 120.0f});

    // From y -80 to 160 this panel lies over the rarity rows and part of the gold and cards panel
    // (75 to 175); ShowContents hides those two when it shows this one.
    popup->panelEntity = Part("PanelEntity", t, {140.0f, 40.0f}, {580.0f, 240.0f});
    Line("Caption", popup->panelEntity->transform(), {0.0f, 100.0f}, {580.0f, 40.0f}, 26,
         TextManager::Tr("_TXT_CHEST_MAY_GIVE", "Cards it may give"));
    popup->contentEntity = IconGrid("ContentEntity", popup->panelEntity->transform(),
                                    {0.0f, -20.0f}, {580.0f, 190.0f});

    // The lock line takes y -132 to -92, just clear of the buttons, whose top edge is at -140.
    popup->textLocked = Line("Locked", t, {0.0f, -112.0f}, {800.0f, 40.0f}, 28);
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
    // The common confirm button stays hidden because the four choices below take its place.
    parts.confirm->gameObject()->SetActive(false);
    const std::string buy = TextManager::Tr("_TXT_BUY", "BUY");
    // The two purchase buttons share the spot at x 0, which works because SetDatas activates at
    // most one of them.
    popup->panelSoft = Choice("PanelSoft", t, 0.0f, buy + " (gold)", &popup->txtSoftAmount);
    popup->panelHard = Choice("PanelHard", t, 0.0f, buy + " (gems)", &popup->txtHardAmount);
    popup->panelTimer =
        Choice("PanelTimer", t, -160.0f, TextManager::Tr("_TXT_START", "START"), &popup->txtTimer);
    popup->panelUnlock =
        Choice("PanelUnlock", t, 160.0f, TextManager::Tr("_TXT_OPEN_NOW", "OPEN NOW"),
               &popup->txtHardUnlockAmount);
    BuildContents(popup, t);
    // The handlers capture a Ref instead of the raw pointer and test it on each click, so a click
    // that comes after the pop-up is gone does nothing.
    const engine::Ref<PopupPack> ref(popup);
    auto bind = [ref](engine::Button* button, void (PopupPack::*method)()) {
        button->onClick.AddListener([ref, method] {
            if (PopupPack* p = ref.get()) {
                (p->*method)();
            }
        });
    };
    // Both purchase buttons lead to the same method, which takes no argument, so the tap itself
    // does not tell it the currency; that is in datas.
    bind(popup->panelSoft, &PopupPack::OpenPack);
    bind(popup->panelHard, &PopupPack::OpenPack);
    bind(popup->panelTimer, &PopupPack::OnTimerClick);
    bind(popup->panelUnlock, &PopupPack::OnUnlockClick);
    parts.root->SetActive(true);
    // The buttons, texts and panels must be stored in the pop-up by now, as SetDatas uses them
    // without null checks.
    popup->SetDatas(datas);
    popup->backgroundCanClose = true;
    popup->SetConfirmCallback(std::move(confirmCallback));
    popup->SetCloseCallback(std::move(closeCallback));
    popup->forced = force;
    popup->Popup::Show();
    return popup;
}

// Anything but the exact text soft, a missing currency included, is treated as a price in gems.
bool PopupPack::IsSoft() const {
    return HT::getString(datas, "currency").value_or("") == "soft";
}

// A missing cost reads as 0, which SetDatas then shows as the price.
int32_t PopupPack::Cost() const {
    return HT::isSet(datas, "cost") ? HT::getInt(datas, "cost") : 0;
}

// A running countdown is priced by what is left of it, one not yet started by its full length:
// remaining_time 600 with open_time 3600 charges for 600 seconds, remaining_time 0 charges for
// 3600. With neither value set the price is worked out for 0 seconds.
int32_t PopupPack::UnlockPrice(const core::Table& chest) {
    const int32_t remaining =
        HT::isSet(chest, "remaining_time") ? HT::getInt(chest, "remaining_time") : 0;
    const int32_t seconds =
        remaining > 0 ? remaining
                      : (HT::isSet(chest, "open_time") ? HT::getInt(chest, "open_time") : 0);
    return chesttexts::UnlockGems(seconds, GDDefines::GetInt("CHEST_UNLOCK_HARD_SECONDE_RATIO"));
}

void PopupPack::SetDatas(const core::Value& value) {
    // A value that is not a table becomes an empty one, so the reads below have a table to work
    // on; it is then displayed as a gem pack of type 0 with price 0.
    datas = value.IsTable() ? value.AsTable() : core::Table::Make();
    const int32_t type = ChestType();
    QGAnalytics::LogActivity("PopupChest_display", core::Value(std::to_string(type)));
    textLocked->gameObject()->SetActive(false);
    // All four start hidden, so no button from an earlier call stays visible beside the ones
    // chosen below.
    for (engine::Button* b : {panelSoft, panelHard, panelTimer, panelUnlock}) {
        b->gameObject()->SetActive(false);
    }
    ShowContents();
    // Whether open_time is set separates a map chest from a shop pack. A pack gets its single
    // purchase button and the method ends here.
    if (!HT::isSet(datas, "open_time")) {
        engine::Button* panel = IsSoft() ? panelSoft : panelHard;
        engine::Text* text = IsSoft() ? txtSoftAmount : txtHardAmount;
        panel->gameObject()->SetActive(true);
        text->SetText(std::to_string(Cost()));
        const int32_t type =
            IsSoft() ? CurrencyBalance::TYPE_CURRENCY_SOFT : CurrencyBalance::TYPE_CURRENCY_HARD;
        // Red only signals that the balance is too low; the button stays active. With 80 in the
        // wallet a price of 100 is red and a price of 80 is white.
        text->color = Validated(type) < Cost() ? core::Color::red() : core::Color::white();
        return;
    }
    panelTimer->gameObject()->SetActive(true);
    const int32_t remaining =
        HT::isSet(datas, "remaining_time") ? HT::getInt(datas, "remaining_time") : 0;
    ChestDatas& chests = ChestDatas::instance();
    // A daily chest, recognised by its state, has to pass a second check of its own before its
    // countdown can start.
    const bool daily = HT::getString(datas, "state").value_or("") == "daily_slot";
    // Shared by the running and the blocked cases below, in which paying gems is the only action
    // button left.
    auto showUnlock = [this](int32_t gems) {
        panelUnlock->gameObject()->SetActive(true);
        txtHardUnlockAmount->SetText(std::to_string(gems));
        txtHardUnlockAmount->color = Validated(CurrencyBalance::TYPE_CURRENCY_HARD) < gems
                                         ? core::Color::red()
                                         : core::Color::white();
    };
    // The countdown already runs, so there is nothing to start: the line shows the time left and
    // the gem price covers just that time.
    if (remaining > 0) {
        textLocked->gameObject()->SetActive(true);
        textLocked->SetText(chesttexts::Countdown(remaining));
        panelTimer->gameObject()->SetActive(false);
        showUnlock(UnlockPrice(*datas));
        return;
    }
    // The flag starts false and stays so if a check throws, so a failed check withholds the start
    // button.
    bool canStart = false;
    try {
        canStart = chests.CanActiveChest() && (!daily || chests.CanActiveDailyQuestChest());
    } catch (const std::exception& error) {
        core::Log::Warning(kDomain, std::string("chest pop-up: ") + error.what());
    }
    if (canStart) {
        // The start button carries the full unlock duration. The gem button stays hidden as long
        // as the countdown can be started.
        txtTimer->SetText(chesttexts::UnlockDuration(HT::getInt(datas, "open_time")));
        return;
    }
    panelTimer->gameObject()->SetActive(false);
    textLocked->gameObject()->SetActive(true);
    // For a chest that is not daily only the general check counts, so the first message applies.
    // For a daily chest that check is asked again: if it passes, the daily check was the obstacle
    // and the message speaks of map slots instead.
    textLocked->SetText(
        !daily || !chests.CanActiveChest()
            ? TextManager::Tr("_CHEST_LOCK_ALREADY_PROGRESS",
                              "There already is a chest in progress")
            : TextManager::Tr("_CHEST_LOCK_NO_SLOT", "There isn't slot available in map"));
    // No time is left over from a countdown on this path, so the whole open_time is priced, as
    // UnlockPrice does when remaining_time is 0.
    showUnlock(chesttexts::UnlockGems(HT::getInt(datas, "open_time"),
                                      GDDefines::GetInt("CHEST_UNLOCK_HARD_SECONDE_RATIO")));
}

// The number selects the title text and the pack picture: a table with no type and a chest_type of
// 3 gives _PACK_NAME_3 and Runes_pack_3.
int32_t PopupPack::ChestType() const {
    return HT::isSet(datas, "type")
               ? HT::getInt(datas, "type")
               : (HT::isSet(datas, "chest_type") ? HT::getInt(datas, "chest_type") : 0);
}

// No position or size is set because the callers pass a list made by IconGrid, whose grid layout
// places and sizes its children.
engine::GameObject* PopupPack::AddIcon(engine::Transform* content, const std::string& name,
                                       const std::string& file) {
    engine::GameObject* icon = engine::GameObject::CreateUI(name.c_str(), content);
    icon->AddComponent<engine::RawImage>()->raycastTarget = false;
    economy::LoadPicture(icon->AddComponent<AsyncImage>(), "entity/icon", file);
    return icon;
}

void PopupPack::ShowGuaranteedCards() {
    bool anyRow = false;
    const std::pair<const char*, engine::GameObject*> rows[] = {{"rarity_2", rarity_2},
                                                                {"rarity_3", rarity_3},
                                                                {"rarity_4", rarity_4},
                                                                {"mercenary_5", mercenary}};
    for (const auto& [key, row] : rows) {
        const core::Value list = datas->Get(key);
        int32_t count = 0;
        // The count is read at index 1, so a list of 2 and 3 shows x3. A missing key, a shorter
        // list or a second value that is not a number leaves the count at 0 and hides the row.
        if (list.IsList() && list.AsList()->Count() > 1 && list.AsList()->At(1).IsNumber()) {
            count = list.AsList()->At(1).ToInt32();
        }
        row->SetActive(count > 0);
        if (count > 0) {
            anyRow = true;
            if (engine::Transform* nb = row->transform()->Find("Texts/TextNb")) {
                if (auto* text = nb->gameObject()->GetComponent<engine::Text>()) {
                    text->SetText("x" + std::to_string(count));
                }
            }
        }
    }
    // The holder is shown only when at least one row is. ShowContents may still hide it for a hero
    // or pool chest, so this method has to run before those branches.
    rarityContent->SetActive(anyRow);
}

void PopupPack::ListNewHeroes() {
    const core::TablePtr& league = LeagueDatas::instance().GetPlayerDatas();
    // League ids fall as leagues rise, so the test in the loop drops heroes of leagues above the
    // player's: with the player in league 5, a hero of league 4 is skipped while 5 and 6 pass.
    // Without player data the value is 0, and no hero with a league id of 0 or more is dropped for
    // its league.
    const int32_t playerLeague =
        league && HT::isSet(league, "league") ? HT::getInt(league, "league") : 0;
    int32_t listed = 0;
    if (const auto heroes = EntityHeroDatas::instance().GetHeroes()) {
        for (const auto& hero : *heroes) {
            // A card the server never gives (not released) is not offered either.
            if (!hero || hero->released == 0 ||
                EntityCollectionDatas::instance().Contains(hero->id) ||
                hero->league_id < playerLeague) {
                continue;
            }
            AddIcon(contentMerc, " hero_" + std::to_string(hero->id),
                    "B_" + hero->image_name.value_or(""));
            ++listed;
        }
    }
    txtMerc->SetText(listed > 0
                         ? TextManager::Tr("_CHEST_MERCO_UNLOCK_MSG",
                                           "UNLOCK A NEW MERC\nwith enough cards to upgrade "
                                           "to lvl 5 !!!")
                         : TextManager::Tr("_CHEST_MERCO_UPGRADE_MSG",
                                           "CONGRATS!! You own all mercs!!\nUpgrade them!!"));
}

void PopupPack::ShowContents() {
    const std::string type = std::to_string(ChestType());
    const std::optional<std::string> colourText = HT::getString(datas, "color_text");
    // One colour serves both the title and the chest's background; white stands in when the table
    // names none.
    const core::Color colour =
        colourText ? ColorUtils::HexToColor(*colourText) : core::Color::white();
    SetTitle(TextManager::Tr("_PACK_NAME_" + type, ""));
    if (titleText) {
        titleText->color = colour;
    }
    backgroundChest->color = colour;
    economy::LoadPicture(image, "shop/chest_packs/close", "Runes_pack_" + type);
    txtNbRunes->SetText(HT::isSet(datas, "card_number")
                            ? "x " + std::to_string(HT::getInt(datas, "card_number"))
                            : "x0");

    ShowGuaranteedCards();

    // The lower bound decides whether gold is shown: 50 with a maximum of 80 reads 50 - 80, 50
    // alone reads 50, and a maximum without a minimum shows nothing.
    panelGold->SetActive(HT::isSet(datas, "gold_min"));
    if (HT::isSet(datas, "gold_min")) {
        std::string gold = std::to_string(HT::getInt(datas, "gold_min"));
        if (HT::isSet(datas, "gold_max")) {
            gold += " - " + std::to_string(HT::getInt(datas, "gold_max"));
        }
        txtNbGold->SetText(gold);
    }

    // The plain arrangement is set first, so the hero and pool branches below only change what
    // differs for them.
    panelGoldAndCards->SetActive(true);
    panelMerc->SetActive(false);
    panelEntity->SetActive(false);
    // A hero chest ("probability_new_hero" 100, or chest type 5) names the heroes it can give.
    const bool heroChest = (HT::isSet(datas, "probability_new_hero") &&
                            HT::getFloat(datas, "probability_new_hero") == 100.0f) ||
                           type == "5";
    // Only exactly 100 counts, a value a float holds without rounding; 99.5 does not make a hero
    // chest. The type test also reaches map chests, since ChestType falls back to chest_type.
    if (heroChest) {
        panelGoldAndCards->SetActive(true);
        panelMerc->SetActive(true);
        // ShowGuaranteedCards may have just turned these rows on; the hero panel now needs their
        // space.
        rarityContent->SetActive(false);
        ListNewHeroes();
    }

    const core::Value pools = datas->Get("pools");
    if (pools.IsList()) {
        for (const core::Value& pool : *pools.AsList()) {
            const core::Value cards = pool.IsTable() ? pool.AsTable()->Get("cards") : core::Value();
            if (!cards.IsList()) {
                continue;
            }
            for (const core::Value& card : *cards.AsList()) {
                // Entries that are not numbers, and further down ids without an entity, are
                // skipped one by one, so a bad entry does not stop the rest of the list. An id
                // found in two pools gets two icons.
                if (!card.IsNumber()) {
                    continue;
                }
                const int32_t id = card.ToInt32();
                const auto entity = EntityDatas::instance().GetEntity(id);
                if (!entity) {
                    continue;
                }
                // A hero's picture file has B_ in front of its image name and an item's has not,
                // so the kind must be known before the name is put together.
                const bool hero = EntityHeroDatas::instance().Contains(id);
                AddIcon(contentEntity, "card_" + std::to_string(id),
                        (hero ? "B_" : "") + entity->image_name.value_or(""));
            }
        }
        // This runs for any list under pools, even an empty one, and comes last so that it
        // overrides the gold, card count and rarity parts switched on above.
        panelGoldAndCards->SetActive(false);
        rarityContent->SetActive(false);
        panelEntity->SetActive(true);
    }
}
