/*
 * Gathers the HUD's component registrations in one call by running each class's static Register().
 */
#include "match/control/hud/HudComponents.h"

#include "match/control/hud/Damage_Popup.h"
#include "match/control/hud/HudFeedbacks.h"
#include "match/control/hud/InformationPopup.h"
#include "match/control/hud/MenuItem_Item.h"
#include "match/control/hud/MenuItem_LevelUp.h"
#include "match/control/hud/Menu_Manager.h"
#include "match/control/hud/Rotation_Manager.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/control/hud/ToolTips_Manager.h"

// Damage_Popup, PopupStat and the two purchase feedbacks each enter engine::ComponentRegistry
// under their class name this way, and PopupStat also names its members there. A new HUD component
// needs its own line here, unless other code registers it.
void RegisterHudComponents() {
    SubMenuPanel::Register();
    MenuItem_Item::Register();
    MenuItem_LevelUp::Register();
    FeedbackMenu_BuyItem::Register();
    LevelUpFeedbackMenu::Register();
    Menu_Manager::Register();
    MenuPanel::Register();
    HeroGameItem::Register();
    UI_Heroes::Register();
    ToolTips_Manager::Register();
    ToolTipCore::Register();
    ToolTipItem::Register();
    ToolTipJungle::Register();
    ToolTipTeleport::Register();
    ToolTipHero::Register();
    ToolTipTower::Register();
    ToolTipOctopus::Register();
    Damage_Popup::Register();
    PopupStat::Register();
    Rotation_Manager::Register();
    InformationPopup::Register();
    InformationLine::Register();
}
