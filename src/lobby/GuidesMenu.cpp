/*
 * Switches the pages of the guides panel, builds the link to the web guides and fills the items
 * page. OpenPanel and CloseCurrentPanel share currentOpenPanel, where -1 means that no page is
 * open, and use it as the index into the panels, highlights, optional open and close functions and
 * analytics names, which therefore all keep one page order. openGuideOnWeb gathers the root, path
 * and language, and GuideUrl checks and joins them. ItemsMenu works apart from the tabs: its Start
 * launches a coroutine that waits for the app to load before it writes the labels. The two
 * Register methods tie scene names to fields.
 */
#include "lobby/GuidesMenu.h"

#include <vector>

#include "app/services/QGAnalytics.h"
#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/EntityItemDatas.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "lobby/api/LobbyLinks.h"
#include "platform/DeviceActions.h"
#include "platform/Http.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// The scene names the items page's nine labels one by one (A1 .. C3).
template <size_t I>
struct ItemLabel {
    // The array's elements have no member pointer of their own to register, so each label gets its
    // own accessor pair, with the index fixed at compile time. Rows of three give the index: C2 is
    // 2 * 3 + 1 = 7.
    static engine::Ref<engine::Text> Get(const ItemsMenu& menu) { return menu.itemLabels[I]; }
    static void Set(ItemsMenu& menu, const engine::Ref<engine::Text>& label) {
        menu.itemLabels[I] = label;
    }
};

}  // namespace

engine::Ref<GuidesMenu> GuidesMenu::instance;

// One name per page constant, in the same order: page 3, ITEMS_INFO, is logged as "itemsInfo". A
// new page needs its entry here at the same index.
const std::array<const char*, GuidesMenu::PAGE_COUNT> GuidesMenu::analytics_field = {
    "gettingStarted", "mercsInfo", "mapInfo", "itemsInfo", "skillsInfo", "advancedGuides"};

void GuidesMenu::Awake() {
    instance = this;
    // The static reference outlives any one menu, so a callback that clears it is handed over
    // here.
    core::Statics::Register("GuidesMenu::instance", [] { GuidesMenu::instance.reset(); });
    FillTables();
}

void GuidesMenu::OnDestroy() {
    // Another menu may have taken over the instance in its own Awake by now; clearing it without
    // this test would drop the newer one.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

// Copies the six named panel references into page order. They are copies, so a panel assigned
// later is seen by index only after the next call.
void GuidesMenu::FillTables() {
    panelsGO = {gettingStartedPanel, mercsInfoPanel,  mapInfoPanel,
                itemsInfoPanel,      skillsInfoPanel, advancedGuidePanel};
}

void GuidesMenu::SetHighlight(int32_t page, bool shown) {
    ui::SetShown(buttonsActivatedImgList[page], shown);
}

// Switches from the open page, if there is one, to numPanel. Going from page 1 to 3 runs close
// function 1, turns highlight 1 off and hides the mercs panel, then shows the items panel, turns
// highlight 3 on, runs open function 3 and logs "itemsInfo".
void GuidesMenu::OpenPanel(int32_t numPanel) {
    // The number indexes fixed arrays of PAGE_COUNT entries, so only 0 to 5 may go past this
    // point.
    if (numPanel < 0 || numPanel >= PAGE_COUNT) {
        core::Log::Warning("lobby", "guides: no page " + std::to_string(numPanel));
        return;
    }
    // Pressing the tab of the open page changes nothing and logs no second screen event.
    if (numPanel == currentOpenPanel) {
        return;
    }
    FillTables();
    if (currentOpenPanel != -1) {
        // The close function runs first, while its page is still shown and still the current one.
        // A null entry means that the page has nothing extra to do.
        if (CloseFunction close = closePanelFunctionList[currentOpenPanel]) {
            (this->*close)();
        }
        SetHighlight(currentOpenPanel, false);
        ui::SetShown(panelsGO[currentOpenPanel], false);
    }
    // Set before the open function runs, so that a call to CloseCurrentPanel from inside it would
    // act on the new page and not on the old one.
    currentOpenPanel = numPanel;
    ui::SetShown(panelsGO[numPanel], true);
    SetHighlight(numPanel, true);
    if (OpenFunction open = openPanelFunctionList[numPanel]) {
        (this->*open)();
    }
    QGAnalytics::LogEvent("Launcher", "Screens", core::Value(analytics_field[numPanel]), 1);
}

// Does the closing half of OpenPanel and goes back to -1, so that the same page can be opened, and
// logged, again. With no page open it does nothing.
void GuidesMenu::CloseCurrentPanel() {
    if (currentOpenPanel == -1) {
        return;
    }
    if (CloseFunction close = closePanelFunctionList[currentOpenPanel]) {
        (this->*close)();
    }
    SetHighlight(currentOpenPanel, false);
    ui::SetShown(panelsGO[currentOpenPanel], false);
    currentOpenPanel = -1;
}

void GuidesMenu::Button_Tuto() {
    // The tutorial's own first match, with its step.
    LobbyLinks::Current().ReplayFirstMatch();
}

std::string GuidesMenu::GuideUrl(const std::string& urlRoot, const std::string& suffix,
                                 const std::string& lang) {
    // The scheme is compared exactly, so any other kind of address gives an empty result and never
    // reaches the device's browser.
    const std::string scheme = platform::DeviceActions::SchemeOf(urlRoot);
    if (scheme != "http" && scheme != "https") {
        return {};
    }
    // Skips the scheme and the "://" after it: for "https" that is 5 + 3 = 8 characters. What is
    // left has to start with a host, so nothing at all, or a slash straight away, is refused.
    const std::string rest = urlRoot.substr(scheme.size() + 3);
    if (rest.empty() || rest.front() == '/') {
        return {};
    }
    // The form encodes the language, so that characters with a meaning in a query can't break the
    // address. It is joined with "&", which means that the root or the suffix must already have
    // opened the query with "?".
    platform::HttpForm form;
    form.AddField("lang", lang);
    return urlRoot + suffix + "&" + form.UrlEncoded();
}

void GuidesMenu::openGuideOnWeb() {
    // Without a manager or a loaded configuration the root stays empty, and the call ends at the
    // warning below with nothing opened.
    const GameManager* manager = GameManager::instance().get();
    const std::string root =
        manager && manager->GetCurrentConfig() ? manager->GetCurrentConfig()->url_root : "";
    GDDefine define;
    // The suffix comes from the game data and is used only if the define exists and holds text;
    // otherwise it is empty.
    const std::string suffix =
        GDDefines::instance().GetDefine("SUFFIXE_URL_GUIDES", define) && define.value.IsText()
            ? define.value.AsText()
            : std::string();
    const std::string url = GuideUrl(root, suffix, manager ? manager->GetPlayerLang() : "");
    if (url.empty()) {
        core::Log::Warning("lobby", "guides: the web root is not an http or https address");
        return;
    }
    platform::DeviceActions::Current().OpenURL(url);
}

const engine::MethodTable& GuidesMenu::Methods() const {
    // Built once, on the first call, on top of the base class's table, so the names known to
    // Behaviour remain available.
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("OpenPanel", &GuidesMenu::OpenPanel)
            .Add("CloseCurrentPanel", &GuidesMenu::CloseCurrentPanel)
            .Add("Button_Tuto", &GuidesMenu::Button_Tuto)
            .Add("openGuideOnWeb", &GuidesMenu::openGuideOnWeb);
    return table;
}

void GuidesMenu::Register() {
    engine::ComponentRegistry::Register<GuidesMenu>("GuidesMenu")
        .Member("gettingStartedPanel", &GuidesMenu::gettingStartedPanel)
        .Member("mercsInfoPanel", &GuidesMenu::mercsInfoPanel)
        .Member("mapInfoPanel", &GuidesMenu::mapInfoPanel)
        .Member("itemsInfoPanel", &GuidesMenu::itemsInfoPanel)
        .Member("skillsInfoPanel", &GuidesMenu::skillsInfoPanel)
        .Member("advancedGuidePanel", &GuidesMenu::advancedGuidePanel)
        .Property(
            "buttonsActivatedImgList",
            [](const GuidesMenu& menu) {
                // The field is a fixed array and the scene property a vector, so both directions
                // copy. Reading gives PAGE_COUNT entries, empty ones included.
                return std::vector<engine::Ref<engine::GameObject>>(
                    menu.buttonsActivatedImgList.begin(), menu.buttonsActivatedImgList.end());
            },
            [](GuidesMenu& menu, const std::vector<engine::Ref<engine::GameObject>>& list) {
                // One highlight per page; a shorter list leaves the rest without one.
                for (size_t i = 0; i < menu.buttonsActivatedImgList.size(); ++i) {
                    // Entries past the sixth in a longer list are ignored, since the loop is bound
                    // by the array.
                    menu.buttonsActivatedImgList[i] = i < list.size() ? list[i] : nullptr;
                }
            });
}

// ---- ItemsMenu ----

void ItemsMenu::Start() {
    StartCoroutine(Init());
}

engine::Routine ItemsMenu::Init() {
    // The condition is tested before the first wait, so a page started after loading is filled
    // without losing a frame. The texts and the item catalogue are read only after this loop.
    while (!App::Instance || App::Instance->state != AppState::Loaded) {
        co_await engine::NextFrame();
    }
    // A label that isn't set in the scene is skipped, so one missing reference doesn't stop the
    // others from being filled.
    const auto set = [](const engine::Ref<engine::Text>& label, const char* key) {
        if (engine::Text* text = label.get()) {
            text->SetText(TextManager::Tr(key, ""));
        }
    };
    set(txtGuide_items, "_GUIDE_ITEMS_TEXT");
    set(txtFightTitle, "_GUIDE_ITEMS_FIGHT_TITLE");
    set(txtFightCategoryTitle, "_GUIDE_ITEMS_FIGHT_TITLE");
    set(txtPushTitle, "_GUIDE_ITEMS_PUSH_TITLE");
    set(txtPushCategoryTitle, "_GUIDE_ITEMS_PUSH_TITLE");
    set(txtDefenseTitle, "_GUIDE_ITEMS_DEFENSE_TITLE");
    set(txtDefenseCategoryTitle, "_GUIDE_ITEMS_DEFENSE_TITLE");
    set(txtFight, "_GUIDE_ITEMS_FIGHT_TEXT");
    set(txtPush, "_GUIDE_ITEMS_PUSH_TEXT");
    set(txtDefense, "_GUIDE_ITEMS_DEFENSE_TEXT");
    set(txtKeysAndGold1, "_GUIDE_ITEMS_KEYSANDSTARS_P1_TEXT");
    set(txtKeysAndGold2, "_GUIDE_ITEMS_KEYSANDSTARS_P2_TEXT");
    // With fewer than nine items in the catalogue the labels left over stay empty.
    const auto items = EntityItemDatas::instance().GetItems();
    for (size_t i = 0; i < itemLabels.size(); ++i) {
        if (engine::Text* label = itemLabels[i].get()) {
            // The list itself, the index and the entry are tested in that order, each guarding the
            // next. Label i takes item i, so B2, index 4, shows the fifth item; an item without a
            // description leaves its label empty.
            const bool known = items && i < items->size() && (*items)[i];
            label->SetText(known ? (*items)[i]->description.value_or("") : std::string());
        }
    }
    co_await engine::NextFrame();
    // Set one frame after the texts, so whoever reads it as true finds labels that have already
    // had a frame to take their new content.
    filled = true;
}

void ItemsMenu::Register() {
    engine::ComponentRegistry::Register<ItemsMenu>("ItemsMenu")
        .Member("txtGuide_items", &ItemsMenu::txtGuide_items)
        .Member("txtFightTitle", &ItemsMenu::txtFightTitle)
        .Member("txtPushTitle", &ItemsMenu::txtPushTitle)
        .Member("txtDefenseTitle", &ItemsMenu::txtDefenseTitle)
        .Member("txtFight", &ItemsMenu::txtFight)
        .Member("txtPush", &ItemsMenu::txtPush)
        .Member("txtDefense", &ItemsMenu::txtDefense)
        .Member("txtKeysAndGold1", &ItemsMenu::txtKeysAndGold1)
        .Member("txtKeysAndGold2", &ItemsMenu::txtKeysAndGold2)
        .Member("txtFightCategoryTitle", &ItemsMenu::txtFightCategoryTitle)
        .Member("txtPushCategoryTitle", &ItemsMenu::txtPushCategoryTitle)
        .Member("txtDefenseCategoryTitle", &ItemsMenu::txtDefenseCategoryTitle)
        .Property("txtItemA1", ItemLabel<0>::Get, ItemLabel<0>::Set)
        .Property("txtItemA2", ItemLabel<1>::Get, ItemLabel<1>::Set)
        .Property("txtItemA3", ItemLabel<2>::Get, ItemLabel<2>::Set)
        .Property("txtItemB1", ItemLabel<3>::Get, ItemLabel<3>::Set)
        .Property("txtItemB2", ItemLabel<4>::Get, ItemLabel<4>::Set)
        .Property("txtItemB3", ItemLabel<5>::Get, ItemLabel<5>::Set)
        .Property("txtItemC1", ItemLabel<6>::Get, ItemLabel<6>::Set)
        .Property("txtItemC2", ItemLabel<7>::Get, ItemLabel<7>::Set)
        .Property("txtItemC3", ItemLabel<8>::Get, ItemLabel<8>::Set);
}
