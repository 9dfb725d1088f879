#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The guides panel: six tabbed pages switched like a small panel manager, the tutorial match
// and the full guides on the web site in the player's language.
class GuidesMenu : public engine::Behaviour {
public:
    static constexpr int32_t GETTING_STARTED = 0;
    static constexpr int32_t MERCS_INFO = 1;
    static constexpr int32_t MAP_INFO = 2;
    static constexpr int32_t ITEMS_INFO = 3;
    static constexpr int32_t SKILLS_INFO = 4;
    static constexpr int32_t ADVANCED_GUIDES = 5;
    static constexpr int32_t PAGE_COUNT = 6;

    using OpenFunction = void (GuidesMenu::*)();
    using CloseFunction = void (GuidesMenu::*)();

    static engine::Ref<GuidesMenu> instance;
    static GuidesMenu* Instance() { return instance.get(); }

    engine::Ref<engine::GameObject> gettingStartedPanel;
    engine::Ref<engine::GameObject> mercsInfoPanel;
    engine::Ref<engine::GameObject> mapInfoPanel;
    engine::Ref<engine::GameObject> itemsInfoPanel;
    engine::Ref<engine::GameObject> skillsInfoPanel;
    engine::Ref<engine::GameObject> advancedGuidePanel;
    std::array<engine::Ref<engine::GameObject>, PAGE_COUNT> buttonsActivatedImgList;

    int32_t currentOpenPanel = -1;
    std::array<engine::Ref<engine::GameObject>, PAGE_COUNT> panelsGO;
    std::array<OpenFunction, PAGE_COUNT> openPanelFunctionList{};
    std::array<CloseFunction, PAGE_COUNT> closePanelFunctionList{};
    static const std::array<const char*, PAGE_COUNT> analytics_field;

    void Awake() override;
    void OnDestroy() override;

    void OpenPanel(int32_t numPanel);
    void CloseCurrentPanel();
    void Button_Tuto();
    void openGuideOnWeb();

    // The web guide's address: the web root, the guides' path, "&lang=" and the language,
    // URL-encoded; empty when the root is not an http or https address or has no host.
    static std::string GuideUrl(const std::string& urlRoot, const std::string& suffix,
                                const std::string& lang);

    static void Register();
    const engine::MethodTable& Methods() const override;

private:
    void FillTables();
    void SetHighlight(int32_t page, bool shown);
};

// The items page of the guides: its localised texts and the descriptions of the first nine
// items of the catalogue. It fills itself when it is first shown.
class ItemsMenu : public engine::Behaviour {
public:
    static constexpr int32_t ITEM_LABELS = 9;

    engine::Ref<engine::Text> txtGuide_items;
    engine::Ref<engine::Text> txtFightTitle;
    engine::Ref<engine::Text> txtPushTitle;
    engine::Ref<engine::Text> txtDefenseTitle;
    engine::Ref<engine::Text> txtFight;
    engine::Ref<engine::Text> txtPush;
    engine::Ref<engine::Text> txtDefense;
    engine::Ref<engine::Text> txtKeysAndGold1;
    engine::Ref<engine::Text> txtKeysAndGold2;
    engine::Ref<engine::Text> txtFightCategoryTitle;
    engine::Ref<engine::Text> txtPushCategoryTitle;
    engine::Ref<engine::Text> txtDefenseCategoryTitle;
    // A1, A2, A3, B1, B2, B3, C1, C2, C3.
    std::array<engine::Ref<engine::Text>, ITEM_LABELS> itemLabels;
    bool filled = false;

    void Start() override;
    engine::Routine Init();

    static void Register();
};
