/*
 * Runs the in-match menu: opening it from a held or tapped button, switching its pages, listing
 * the heroes and leaving the match. Menu_Manager turns pointer events into Btn_Menu, which
 * activates the panel and lets MenuPanel choose a page. MenuPanel fills the heroes page from the
 * synchronized hero objects, passing one table per hero to a HeroGameItem cell, while UI_Heroes
 * sets the face pictures once. Pressing a cell broadcasts a picture name over Messenger, and
 * MenuPanel answers by showing the large illustration until the release broadcasts an empty name.
 */
#include "match/control/hud/Menu_Manager.h"

#include "app/bus/Messenger.h"
#include "app/pictures/AsyncImage.h"
#include "app/shell/App.h"
#include "core/Callback.h"
#include "core/Statics.h"
#include "data/EntityHeroDatas.h"
#include "data/HeroInfo_Manager.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/api/MatchEntry.h"
#include "match/control/hud/HudHost.h"
#include "match/control/hud/HudRules.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/Game.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/WidgetSteps.h"

engine::Ref<Menu_Manager> Menu_Manager::instance;

namespace {
// The initializer runs at program start for its side effect: it registers how to clear the static
// instance, which otherwise outlives a match.
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("Menu_Manager::instance", [] { Menu_Manager::instance.reset(); });
    return true;
}();
}  // namespace

engine::GameObject* MenuPanel::Page(int32_t index) const {
    switch (index) {
        case MENU_HEROES:
            return menuHeroes.get();
        case MENU_SETTINGS:
            return menuSettings.get();
        case MENU_SURREND:
            return menuSurrend.get();
        default:
            return nullptr;
    }
}

// -1 asks for the default page, the heroes; other values pass through and are range-checked in
// SetMenuIndex.
void MenuPanel::Init(int32_t index) {
    SetMenuIndex(index == -1 ? MENU_HEROES : index);
}

void MenuPanel::SetMenuIndex(int32_t index) {
    // An index out of range leaves the current page and the back stack untouched.
    if (index < MENU_HEROES || index > MENU_SURREND) {
        return;
    }
    // currentIndex is -1 until a page has been chosen, so the first call has no page to hide and
    // no back entry to remove. A later page change takes the last entry off before adding its own,
    // so that walking through the tabs does not pile up entries.
    if (currentIndex != -1) {
        if (engine::GameObject* page = Page(currentIndex)) {
            page->SetActive(false);
        }
        MatchEntry::RemoveLastBackFunction();
    }
    currentIndex = index;
    if (engine::GameObject* page = Page(index)) {
        page->SetActive(true);
    }
    if (index == MENU_HEROES) {
        // The rows are rebuilt each time this page is chosen, so health, attack and the other
        // values are those of that moment.
        FillHeroesPage();
    }
    MatchEntry::AddBackFunction(core::Callback<>(this, &MenuPanel::CloseWithBackBtn));
}

namespace {
constexpr core::Color kSideOneColor{0.29f, 0.565f, 0.886f, 1.0f};
constexpr core::Color kSideTwoColor{0.886f, 0.357f, 0.29f, 1.0f};
constexpr core::Color kDeadTextColor{1.0f, 1.0f, 1.0f, 1.0f};

// Skips empty references and objects without a HeroScript, so callers can use each pointer
// unchecked. The order is that of goHeroesList, and the raw pointers are meant for immediate use.
std::vector<HeroScript*> SynchronizedHeroes() {
    std::vector<HeroScript*> heroes;
    if (const Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        for (const auto& object : sync->goHeroesList) {
            if (HeroScript* hero = object ? object->GetComponent<HeroScript>() : nullptr) {
                heroes.push_back(hero);
            }
        }
    }
    return heroes;
}
}  // namespace

// Makes one row per synchronized hero, under the keys that HeroGameItem::SetData looks up; a
// renamed key must change in both places or its label goes blank. Without a HudHost the critical
// chance is 0.
std::vector<core::TablePtr> MenuPanel::HeroRows() {
    std::vector<core::TablePtr> rows;
    const HudHost* host = HudHost::Required("the heroes' menu");
    for (HeroScript* hero : SynchronizedHeroes()) {
        const bool sideOne = hero->owner == GameConstants::PLAYER_ID::PLAYER_1;
        const float critical = host != nullptr ? host->CriticalHitChance(hero) : 0.0f;
        const auto info = HeroInfo_Manager::instance().HeroInfoWithID(hero->uniqueID);
        // The picture comes from the hero's info record when it has one, else from the hero's own
        // heroImageName; SideFacePicture then adapts the name.
        const std::string image = hero->SideFacePicture(
            info && info->image_name ? *info->image_name : hero->heroImageName);
        const auto entry = EntityHeroDatas::instance().GetHero(hero->heroID);
        const std::string name = entry && entry->name ? *entry->name : std::string();
        rows.push_back(std::make_shared<core::Table>(std::initializer_list<core::Table::Entry>{
            {"image_name", image},
            {"name", name},
            {"color", core::Value(sideOne ? kSideOneColor : kSideTwoColor)},
            {"attack", hero->heroAttack},
            {"hp", hero->_HP},
            {"speed", hero->get_speed()},
            {"vision", hero->visionRange},
            {"critic_rate", critical},
            {"role", hero->role},
            {"dead", hero->deadNbRound},
            {"owner", static_cast<int32_t>(hero->owner)},
            {"color_text", core::Value(kDeadTextColor)}}));
    }
    return rows;
}

void MenuPanel::FillHeroesPage() {
    const std::vector<core::TablePtr> rows = HeroRows();
    for (size_t i = 0; i < heroCells.size(); ++i) {
        HeroGameItem* cell = heroCells[i].get();
        if (cell == nullptr) {
            continue;
        }
        // Cells beyond the last row are switched off: with 6 heroes and 8 cells, the last two are
        // hidden. Heroes beyond the last cell are not listed.
        cell->gameObject()->SetActive(i < rows.size());
        if (i < rows.size()) {
            cell->SetData(rows[i]);
        }
    }
    if (UI_Heroes* faces = heroFaces.get()) {
        faces->Init();
    }
}

// Fills the faces a single time; later openings of the page return at the flag, unlike the cells,
// which are refilled.
void UI_Heroes::Init() {
    if (isInititalized) {
        return;
    }
    heroUniqueIDs.assign(8, 0);
    size_t j = 0;
    size_t i = 0;
    for (HeroScript* hero : SynchronizedHeroes()) {
        const auto info = HeroInfo_Manager::instance().HeroInfoWithID(hero->uniqueID);
        const std::string image =
            hero->SideFacePicture(info && info->image_name ? *info->image_name : std::string());
        const bool sideOne = hero->owner == GameConstants::PLAYER_ID::PLAYER_1;
        std::vector<engine::Ref<AsyncImage>>& faces = sideOne ? heroP1List : heroP2List;
        // Each side counts its own faces, j for side one and i for side two, so heroes of both
        // sides may come mixed in the list.
        size_t& next = sideOne ? j : i;
        if (next >= faces.size() || next >= 4) {
            continue;  // more heroes of a side than faces
        }
        // Side two takes slots 0 to 3 and side one 4 to 7, so the second hero of side one lands in
        // slot 5. The limit of 4 per side above keeps the index inside the eight entries.
        heroUniqueIDs[sideOne ? next + 4 : next] = hero->uniqueID;
        if (AsyncImage* face = faces[next].get()) {
            face->SetImage("entity_hero/face_v2", image, 1, "png");
        }
        // A missing face reference still uses up its position, which keeps ids and faces aligned.
        ++next;
    }
    isInititalized = true;
}

void UI_Heroes::Register() {
    engine::ComponentRegistry::Register<UI_Heroes>("UI_Heroes")
        .Member("heroP1List", &UI_Heroes::heroP1List)
        .Member("heroP2List", &UI_Heroes::heroP2List);
}

// Serves as the callback on the back stack. It leaves the stack alone, whereas Close, the button's
// way out, also takes the last entry off.
void MenuPanel::CloseWithBackBtn() {
    gameObject()->SetActive(false);
    if (Menu_Manager* menu = Menu_Manager::instance.get()) {
        menu->isOpenned = false;
    }
}

void MenuPanel::Close() {
    CloseWithBackBtn();
    MatchEntry::RemoveLastBackFunction();
}

void MenuPanel::Awake() {
    // The flag pairs one AddListener with one RemoveListener, even if Awake runs again.
    if (!listening_) {
        Messenger::AddListener(ON_HERO_IMG_CLICK, this, &MenuPanel::OnHeroImgClick);
        listening_ = true;
    }
}

void MenuPanel::OnDestroy() {
    // The stack and the bus hold the panel's raw address: nothing may stay behind once it is
    // gone.
    MatchEntry::RemoveBackFunctionsOf(this);
    if (listening_) {
        Messenger::RemoveListener(ON_HERO_IMG_CLICK, this, &MenuPanel::OnHeroImgClick);
        listening_ = false;
    }
}

// A name loads the picture and shows the panel; an empty name hides the panel and leaves the last
// picture in place.
void MenuPanel::OnHeroImgClick(std::string imageName) {
    if (!imageName.empty()) {
        if (AsyncImage* image = imgIllus.get()) {
            image->SetImage("entity_hero/illustration", imageName, 1, "jpg");
        }
    }
    if (engine::GameObject* panel = panelIllus.get()) {
        panel->SetActive(!imageName.empty());
    }
}

namespace {
// A row value as a label shows it: text as it is, numbers in decimal, anything else empty.
std::string ValueText(const core::Table& row, const char* key) {
    const core::Value* value = row.Find(key);
    if (value == nullptr) {
        return "";
    }
    if (value->IsText()) {
        return value->AsText();
    }
    // Integers are handled before the general number case, so they never pass through floating
    // point.
    if (value->IsInteger()) {
        return std::to_string(value->ToInt64());
    }
    if (value->IsNumber()) {
        std::string text = std::to_string(value->ToDouble());
        // std::to_string writes six decimals, which are trimmed here: 0.25 comes as "0.250000" and
        // leaves as "0.25", 10.0 goes from "10.000000" to "10." and then "10". The decimal point
        // stops the loop before it can eat the zero of the 10.
        while (!text.empty() && text.back() == '0') {
            text.pop_back();
        }
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
        return text;
    }
    return "";
}

}  // namespace

void HeroGameItem::SetData(const core::TablePtr& objectData) {
    // The base call comes first, ahead of the null test, and a null row leaves the labels as they
    // were.
    QGListItem::SetData(objectData);
    if (!objectData) {
        return;
    }
    const core::Table& row = *objectData;
    if (AsyncImage* face = heroImage.get()) {
        face->SetImage("entity_hero/face_v2", ValueText(row, "image_name"), 1, "png");
    }
    const core::Value* color = row.Find("color");
    // The type is tested before AsColor; a row without a colour keeps the present background.
    if (engine::Image* bg = bgImage.get();
        bg != nullptr && color != nullptr && color->GetIf<core::Color>()) {
        bg->color = color->AsColor();
    }
    ui::SetLabel(txtAttack, ValueText(row, "attack"));
    ui::SetLabel(txtHp, ValueText(row, "hp"));
    ui::SetLabel(txtSpeed, ValueText(row, "speed"));
    ui::SetLabel(txtVision, ValueText(row, "vision"));
    ui::SetLabel(txtCriticRate, ValueText(row, "critic_rate"));
    ui::SetLabel(txtDead, ValueText(row, "dead"));
    ui::SetLabel(txtRole, ValueText(row, "role"));
    ui::SetLabel(txtName, ValueText(row, "name"));
    // A cell is filled again for other heroes or a later state, so the death marks are cleared
    // before the dead case turns them on. Otherwise a living hero could inherit the marks of the
    // row before.
    ui::SetShown(deathImageBlue, false);
    ui::SetShown(deathImageRed, false);
    if (txtDead) {
        txtDead->gameObject()->SetActive(false);
    }
    const core::Value* dead = row.Find("dead");
    // "dead" carries deadNbRound, so a value of 1 or more marks the hero as dead and is also the
    // number shown in txtDead.
    if (dead != nullptr && dead->IsNumber() && dead->ToInt32() >= 1) {
        const core::Value* owner = row.Find("owner");
        const bool sideOne = owner != nullptr && owner->IsNumber() && owner->ToInt32() == 1;
        // Owner 1 gets deathImageRed; another owner, or a row without one, gets deathImageBlue.
        ui::SetShown(sideOne ? deathImageRed : deathImageBlue, true);
        if (engine::Text* label = txtDead.get()) {
            label->gameObject()->SetActive(true);
            const core::Value* textColor = row.Find("color_text");
            if (textColor != nullptr && textColor->GetIf<core::Color>()) {
                label->color = textColor->AsColor();
            }
        }
    }
}

// Sends the name over the bus, so the cell needs no reference to its panel. A cell that has
// received no row sends an empty name, which opens nothing.
void HeroGameItem::OnClickImage() {
    Messenger::Broadcast(MenuPanel::ON_HERO_IMG_CLICK,
                         data ? ValueText(*data, "image_name") : std::string());
}

void HeroGameItem::OnReleaseImage() {
    Messenger::Broadcast(MenuPanel::ON_HERO_IMG_CLICK, std::string());
}

void HeroGameItem::Register() {
    engine::ComponentRegistry::Register<HeroGameItem>("HeroGameItem")
        .Member("heroImage", &HeroGameItem::heroImage)
        .Member("bgImage", &HeroGameItem::bgImage)
        .Member("deathImageBlue", &HeroGameItem::deathImageBlue)
        .Member("deathImageRed", &HeroGameItem::deathImageRed)
        .Member("txtAttack", &HeroGameItem::txtAttack)
        .Member("txtHp", &HeroGameItem::txtHp)
        .Member("txtSpeed", &HeroGameItem::txtSpeed)
        .Member("txtVision", &HeroGameItem::txtVision)
        .Member("txtCriticRate", &HeroGameItem::txtCriticRate)
        .Member("txtDead", &HeroGameItem::txtDead)
        .Member("txtRole", &HeroGameItem::txtRole)
        .Member("txtName", &HeroGameItem::txtName);
}

// Press and release form a pair: the illustration stays up only while the finger is down.
void HeroGameItem::OnPointerDown(engine::PointerEventData& eventData) {
    (void)eventData;
    OnClickImage();
}

void HeroGameItem::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    OnReleaseImage();
}

const engine::MethodTable& HeroGameItem::Methods() const {
    // Built at the first call and shared by all cells; it starts from QGListItem's table, so the
    // inherited names remain.
    static const engine::MethodTable table =
        engine::MethodTable(&QGListItem::Methods())
            .Add("OnClickImage", &HeroGameItem::OnClickImage)
            .Add("OnReleaseImage", &HeroGameItem::OnReleaseImage);
    return table;
}

const engine::MethodTable& MenuPanel::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("OnClickBtnHeroes", &MenuPanel::OnClickBtnHeroes)
            .Add("OnClickBtnSettings", &MenuPanel::OnClickBtnSettings)
            .Add("OnClickBtSurrend", &MenuPanel::OnClickBtSurrend)
            .Add("Close", &MenuPanel::Close);
    return table;
}

void MenuPanel::Register() {
    engine::ComponentRegistry::Register<MenuPanel>("MenuPanel")
        .Member("menuHeroes", &MenuPanel::menuHeroes)
        .Member("menuSettings", &MenuPanel::menuSettings)
        .Member("menuSurrend", &MenuPanel::menuSurrend)
        .Member("heroCells", &MenuPanel::heroCells)
        .Member("heroFaces", &MenuPanel::heroFaces);
}

void Menu_Manager::Start() {
    instance = this;
    // Popups are attached to this scene's layer when both the layer and the popup manager exist;
    // otherwise popupParent is left unchanged.
    if (engine::RectTransform* layer = popupLayer.get()) {
        if (engine::Ref<PopupManager> popups = PopupManager::instance()) {
            popups->popupParent = layer;
        }
    }
}

void Menu_Manager::OnDestroy() {
    // Cleared only if it still points here, so that a late destruction does not wipe out a newer
    // manager that has already started.
    if (instance == this) {
        instance.reset();
    }
}

void Menu_Manager::Update() {
    if (!isBtnMenuHolded) {
        return;
    }
    // The time adds up over frames while the button is held. Once it reaches kHoldSeconds the menu
    // opens without waiting for the release, and the cleared flag keeps this from firing again in
    // the next frame.
    timerOpenMenu += engine::Time::deltaTime();
    if (timerOpenMenu >= kHoldSeconds) {
        Btn_Menu(-1);
        timerOpenMenu = 0.0f;
        isBtnMenuHolded = false;
    }
}

// Drops a hold in progress without opening the menu.
void Menu_Manager::Reset_Hold_Btn_Menu() {
    isBtnMenuHolded = false;
    timerOpenMenu = 0.0f;
}

void Menu_Manager::OnPointerDown(engine::PointerEventData& eventData) {
    (void)eventData;
    Btn_Menu_Hold();
}

void Menu_Manager::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    // A tap opens the menu as well as a hold does: a button reading "MENU" that a short press
    // leaves shut is a dead end. A hold that already opened it has cleared the hold flag.
    if (isBtnMenuExit || (isBtnMenuHolded && !isOpenned)) {
        Btn_Menu(-1);
    }
    // All three hold values are reset on release, whether or not the menu opened, so the next
    // press counts from zero.
    timerOpenMenu = 0.0f;
    isBtnMenuHolded = false;
    isBtnMenuExit = false;
}

void Menu_Manager::OnPointerExit(engine::PointerEventData& eventData) {
    (void)eventData;
    // A held press that leaves the button still opens the menu. A pointer that merely passes
    // (or leaves after a tap, towards a tab) arms nothing: the hold's 0.3 s would open the
    // menu at its heroes page over the tab just chosen.
    if (isBtnMenuHolded) {
        isBtnMenuExit = true;
    }
}

void Menu_Manager::Btn_Menu(int32_t index) {
    engine::GameObject* panel = menuPanel.get();
    if (panel == nullptr) {
        return;
    }
    // The panel is activated before Init picks the page, so the page is set up inside an active
    // panel.
    panel->SetActive(true);
    isOpenned = true;
    if (auto* pages = panel->GetComponent<MenuPanel>()) {
        pages->Init(index);
    }
}

void Menu_Manager::Btn_Close() {
    if (engine::GameObject* panel = menuPanel.get()) {
        panel->SetActive(false);
    }
    isOpenned = false;
}

void Menu_Manager::Btn_Exit() {
    const engine::Ref<App> app = App::GetInstance();
    // A local match of its own (no application, so no lobby to go back to) is given up like
    // any other: its end screen is the way out.
    if (HudRules::IsReplayMode() || (HudRules::IsLocalMode() && app)) {
        if (app) {
            app->LoadScene("MainMenu", false, true);
        }
        if (Game* game = Game::instance) {
            game->OnEndGame(false, false);
        }
        return;
    }
    if (Base_Manager* base = Base_Manager::instance.get()) {
        base->Surrender(false);
    }
    Btn_Close();
}

void Menu_Manager::ShowPopUpSurrend(PLAYER_ID player) {
    // Calls for the other side are ignored. Side one uses entry 0 of surrendPopUp and side two
    // entry 1; a list too short for the index shows nothing.
    if (player != HudRules::LocalSide()) {
        return;
    }
    const size_t index = player == PLAYER_ID::PLAYER_1 ? 0 : 1;
    if (engine::GameObject* popup =
            index < surrendPopUp.size() ? surrendPopUp[index].get() : nullptr) {
        popup->SetActive(true);
    }
}

// Forwards to the shop panel, and does nothing while there is none.
void Menu_Manager::HideSubMenu() {
    if (SubMenuPanel* shop = SubMenuPanel::instance.get()) {
        shop->hideAllSubMenu();
    }
}

const engine::MethodTable& Menu_Manager::Methods() const {
    static const engine::MethodTable table = engine::MethodTable(&Behaviour::Methods())
                                                 .Add("Btn_Menu", &Menu_Manager::Btn_Menu)
                                                 .Add("Btn_Close", &Menu_Manager::Btn_Close)
                                                 .Add("Btn_Exit", &Menu_Manager::Btn_Exit);
    return table;
}

void Menu_Manager::Register() {
    engine::ComponentRegistry::Register<Menu_Manager>("Menu_Manager")
        .Member("menuPanel", &Menu_Manager::menuPanel)
        .Member("popupLayer", &Menu_Manager::popupLayer)
        .Member("surrendPopUp", &Menu_Manager::surrendPopUp);
}
