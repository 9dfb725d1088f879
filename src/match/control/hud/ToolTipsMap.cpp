// The tooltips of the map's objects: the cores, the towers and portals, the jungle camps, the
// spawn points and the octopus. What they show of the arena comes through the HUD's host.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "match/control/PlayerControl.h"
#include "match/control/SpwanScript.h"
#include "match/control/hud/HudHost.h"
#include "match/control/hud/HudRules.h"
#include "match/control/hud/ToolTips_Manager.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/MatchDefines.h"
#include "ui/widgets/WidgetSteps.h"

namespace {
// A number as the tooltips write it: without decimals when whole, else with up to two.
std::string Number(float value) {
    // Rounding to hundredths before the test lets near-whole values count as whole: 2.999 gives
    // 300, remainder 0, and reads "3". 12.5 gives 1250, remainder 50, and goes on to the decimal
    // form.
    const float hundredths = std::round(value * 100.0f);
    if (std::fmod(hundredths, 100.0f) == 0.0f) {
        return std::to_string(static_cast<int64_t>(hundredths / 100.0f));
    }
    // std::to_string writes six decimals, so 12.5 arrives as "12.500000" and is cut to "12.5".
    // Whole values have already returned, so a nonzero decimal stops the cut before the point.
    std::string text = std::to_string(hundredths / 100.0f);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

// A ratio as a percentage text ("15%", "12.5%").
std::string RatioPercent(float ratio) {
    // The multiplication can leave a little float noise, which Number's rounding takes away.
    return Number(ratio * 100.0f) + "%";
}

// A define ratio as a percentage text ("15%"); "0%" when the define is missing.
std::string Percent(const char* define) {
    // Rounds to whole percents, unlike RatioPercent: 0.125 reads "13%" here and "12.5%" there.
    const float ratio = MatchDefines::Float(define, 0.0f);
    return std::to_string(static_cast<int32_t>(std::lround(ratio * 100.0f))) + "%";
}

// The base buff value of this round between two defines.
float BuffValue(const HudHost& host, const char* minDefine, const char* maxDefine) {
    // A missing define counts as 0 at its end of the range. The host works out the value between
    // the two.
    return host.CampBuffValue(MatchDefines::Float(minDefine, 0.0f),
                              MatchDefines::Float(maxDefine, 0.0f));
}
}  // namespace

// All checks come before ShowToolTips, so a missing core, view or host leaves the display
// untouched.
void ToolTips_Manager::ShowToolTipCore(CoreScript* core) {
    ToolTipCore* view = toolTipCore.get();
    const HudHost* host = HudHost::Required("the core's tooltip");
    if (core == nullptr || view == nullptr || host == nullptr) {
        return;
    }
    const HudHost::Structure shown = host->Core(*core);
    ShowToolTips(shown.object, view->gameObject(), true);
    ui::SetLabel(view->TextHp, std::to_string(shown.life));
    if (shown.owner == HudRules::LocalSide()) {
        // Outside the player's turn the count stays 0. In the turn it is the allowance less the
        // heroes already moved: with 4 allowed and 1 moved, "3 moves left". Without a
        // PlayerControl nothing is subtracted.
        int32_t moves = 0;
        if (HudRules::IsPlayerTurn()) {
            const PlayerControl* control = PlayerControl::Instance();
            moves = MatchDefines::Int("NUMBER_MOVABLE_HEROES_PER_ROUND", 4) -
                    (control != nullptr ? control->numberOfHeroesMovedThisRound : 0);
        }
        ui::SetLabel(view->TextMove, TextManager::Tr("_TOOLTIP_MOVE", "{0} moves left", moves));
    }
    ui::SetLabel(
        view->TextDesc,
        TextManager::Tr("_TOOLTIP_CORE_DESC",
                        "As long as both gatess hold the base, this core is invulnerable."));
}

// Serves both towers and portals with one view; the host's answer tells which it is. The
// controller is tested for null before it is asked whether tower tooltips may show, so the order
// of these conditions matters.
void ToolTips_Manager::ShowToolTipTower(TowerScript* tower) {
    const GameFunctionsController* functions = GameFunctionsController::instance.get();
    ToolTipTower* view = toolTipTower.get();
    const HudHost* host = HudHost::Required("the tower's tooltip");
    if (tower == nullptr || view == nullptr || functions == nullptr ||
        !functions->CanShowTowerTooltips() || host == nullptr) {
        return;
    }
    const HudHost::Structure shown = host->Tower(*tower);
    ShowToolTips(shown.object, view->gameObject(), true);
    ui::SetLabel(view->TextHp, std::to_string(shown.life));
    ui::SetLabel(view->TextAttack,
                 std::to_string(shown.minAttack) + " - " + std::to_string(shown.maxAttack));
    // A plain tower grants no buff, so its panel is hidden and the method ends here. As portals
    // use the same view, the panel has to be switched on again below.
    if (!shown.portal) {
        ui::SetLabel(view->TextDesc, TextManager::Tr("_TOOLTIP_TOWER_RULE",
                                                     "If this tower is destroyed, the portal "
                                                     "linked to it becomes vulnerable."));
        if (view->BuffPanel) {
            view->BuffPanel->SetActive(false);
        }
        return;
    }
    if (view->BuffPanel) {
        view->BuffPanel->SetActive(true);
    }
    // The base value of the buff the portal grants this round (no power's increase).
    if (shown.topPortal) {
        const float v =
            BuffValue(*host, "JUNGLE_LIFE_STEAL_VALUES_MIN", "JUNGLE_LIFE_STEAL_VALUES_MAX");
        // The two labels get their numbers by different routes. The description takes a single
        // define in whole percents, while the value label shows v, worked out by the host from a
        // minimum and a maximum, with up to two decimals.
        ui::SetLabel(view->TextBuff,
                     TextManager::Tr("_TOOLTIP_PORTAL_B_DESC",
                                     "When the enemy tower in this lane is destroyed, spawn a {0} "
                                     "regeneration bonus that heroes can take passing through.",
                                     Percent("BUFF_REGEN_PORTAL")));
        ui::SetLabel(view->TextBuffValue, TextManager::Tr("_TOOLTIP_PORTAL_B_BUFF",
                                                          "{0} Regeneration", RatioPercent(v)));
    } else {
        const float v = BuffValue(*host, "BUFF_REGEN_PORTAL_MIN", "BUFF_REGEN_PORTAL_MAX");
        ui::SetLabel(view->TextBuff,
                     TextManager::Tr("_TOOLTIP_PORTAL_A_DESC",
                                     "When the enemy tower in this lane is destroyed, spawn a {0} "
                                     "retaliation bonus that heroes can take passing through.",
                                     Percent("BUFF_REFLECTION_PORTAL")));
        ui::SetLabel(view->TextBuffValue,
                     TextManager::Tr("_TOOLTIP_PORTAL_A_BUFF", "{0} Retaliation", RatioPercent(v)));
    }
    // Reached by both kinds of portal, since plain towers have returned above. It replaces the
    // tower rule that the shared label may still hold.
    ui::SetLabel(view->TextDesc, TextManager::Tr("_TOOLTIP_PORTAL_RULE",
                                                 "As long as the external tower is linked to "
                                                 "this portal, it cannot be destroyed."));
}

void ToolTips_Manager::ShowToolTipJungle(Jungle* jungle) {
    ToolTipJungle* view = toolTipJungle.get();
    const HudHost* host = HudHost::Required("the camp's tooltip");
    if (jungle == nullptr || view == nullptr || host == nullptr) {
        return;
    }
    const HudHost::Camp camp = host->JungleCamp(*jungle);
    ShowToolTips(camp.object, view->gameObject(), true);
    // This text is common to all camps, so it is set before the position is looked at. The English
    // wording has no placeholder, so the extra argument does not appear in it; the same holds for
    // the three buff descriptions below.
    ui::SetLabel(view->TextDesc,
                 TextManager::Tr("_TOOLTIP_JUNGLECAMP_MATCHING",
                                 "Taking another buff replaces your previous one", 2));
    const int32_t position = camp.mapPosition;
    // The six positions hold three buff kinds, each twice. The check has to come before the
    // remainder: -1 % 3 is -1 in C++ and would land in the default case. A position out of range
    // keeps the tooltip open but sets no buff text.
    if (position < 0 || position > 5) {
        return;
    }
    // Positions 0 and 3 share the first kind, 1 and 4 the second, 2 and 5 the third; for example 4
    // % 3 is 1.
    switch (position % 3) {
        case 0: {
            // The same defines and built-in values as the camp's take.
            const float v = host->CampBuffValue(host->CampDefine("JUNGLE_BUFF_DOT_DAMAGE_MIN"),
                                                host->CampDefine("JUNGLE_BUFF_DOT_DAMAGE_MAX"));
            ui::SetLabel(view->TextBuffDescription,
                         TextManager::Tr("_TOOLTIP_JUNGLECAMP_A",
                                         "Grants Combo Bonus : consecutive hits deal double to "
                                         "quintuple damages",
                                         0, 2));
            // This bonus is written as a whole number, not as a percentage, and is rounded up: 2.1
            // reads as 3.
            ui::SetLabel(view->TextBuffValue,
                         TextManager::Tr("_TOOLTIP_JUNGLECAMP_A_BUFF", "{0} bonus type",
                                         static_cast<int64_t>(std::ceil(v))));
            break;
        }
        case 1: {
            // The value is a ratio, so 0.125 shows as "12.5%" in the label below.
            const float v = BuffValue(*host, "JUNGLE_RANGE_ATTACK_VALUES_MIN",
                                      "JUNGLE_RANGE_ATTACK_VALUES_MAX");
            ui::SetLabel(
                view->TextBuffDescription,
                TextManager::Tr("_TOOLTIP_JUNGLECAMP_B",
                                "Grants Range Bonus : each collision unleash a wave dealing "
                                "damages",
                                2));
            ui::SetLabel(view->TextBuffValue, TextManager::Tr("_TOOLTIP_JUNGLECAMP_B_BUFF",
                                                              "{0} bonus type", RatioPercent(v)));
            break;
        }
        // With the range checked above, just positions 2 and 5 come here.
        default: {
            const float v =
                BuffValue(*host, "BUFF_REFLECTION_PORTAL_MIN", "BUFF_REFLECTION_PORTAL_MAX");
            ui::SetLabel(view->TextBuffDescription,
                         TextManager::Tr("_TOOLTIP_JUNGLECAMP_C",
                                         "Grants Life steal Bonus : each hit regenerate life for a "
                                         "percentage of damage inflicted",
                                         0));
            ui::SetLabel(view->TextBuffValue, TextManager::Tr("_TOOLTIP_JUNGLECAMP_C_BUFF",
                                                              "{0} bonus type", RatioPercent(v)));
            break;
        }
    }
}

// Shows the teleport time for a spawn point and, when a camp is tied to it, the rounds that camp
// still needs. The tooltip opens before those are looked up, so a point without a camp still gets
// its other texts.
void ToolTips_Manager::ShowToolTipTeleport(engine::GameObject* spawn) {
    ToolTipTeleport* view = toolTipTeleport.get();
    if (spawn == nullptr || view == nullptr) {
        return;
    }
    ShowToolTips(spawn, view->gameObject(), true);
    const PlayerControl* control = PlayerControl::Instance();
    // Number keeps a fractional time and shortens a whole one: 1.5 stays "1.5" and 2 reads "2".
    // Without a PlayerControl the time reads 0.
    ui::SetLabel(view->TextTimeToTeleport,
                 TextManager::Tr("_TOOLTIP_TELEPORT_TIME", "Teleportation time : {0} seconds",
                                 Number(control != nullptr ? control->recallTime() : 0.0f)));
    // An object without a SpwanScript and a point without a camp both end as a null campObject, so
    // the code below handles them alike.
    const SpwanScript* point = spawn->GetComponent<SpwanScript>();
    const engine::GameObject* campObject = point != nullptr ? point->jungle.get() : nullptr;
    // Empty means there is no countdown to show, which differs from a count of 0: a 0 would still
    // be written out. The host is asked for only when there is a camp, as nothing else here needs
    // it.
    std::optional<int32_t> campRounds;
    if (campObject != nullptr) {
        if (const HudHost* host = HudHost::Required("the teleport tooltip")) {
            campRounds = host->CampRoundsToReactivate(*campObject);
        }
    }
    if (engine::Text* remaining = view->TextRemainingTime.get()) {
        // The parent is switched instead of the text, so whatever else sits under it goes and
        // comes with the number. It is set both ways on each call because the view is reused for
        // points with and without a countdown.
        engine::Transform* line = remaining->transform()->parent();
        if (line != nullptr) {
            line->gameObject()->SetActive(campRounds.has_value());
        }
        if (campRounds) {
            remaining->SetText(TextManager::Tr("_TOOLTIP_TELEPORT_DURATION",
                                               "Remaining time : {0} rounds", *campRounds));
        }
    }
    ui::SetLabel(view->TextDescription,
                 TextManager::Tr("_TOOLTIP_TELEPORT_DESCRIPTION",
                                 "Teleport any allly from his position to this outpost"));
}

// Needs neither the host nor the PlayerControl: the three texts are fixed and show nothing of the
// octopus's current state. The object itself is just handed to ShowToolTips.
void ToolTips_Manager::ShowToolTipOctopus(engine::GameObject* octopus) {
    ToolTipOctopus* view = toolTipOctopus.get();
    if (octopus == nullptr || view == nullptr) {
        return;
    }
    ShowToolTips(octopus, view->gameObject(), true);
    ui::SetLabel(
        view->TextDesc,
        TextManager::Tr("_TOOLTIP_OCTOPUS_DESC",
                        "The Octopus own a powerful Orb granting higher damages, grower size "
                        "and an additionnal move."));
    ui::SetLabel(
        view->TextDescBis,
        TextManager::Tr("_TOOLTIP_OCTOPUS_ORB",
                        "Only the tentacle secretly holding the Orb is vulnerable. Killing it "
                        "will pass the Orb to another living one."));
    ui::SetLabel(view->TextDescTer,
                 TextManager::Tr("_TOOLTIP_OCTOPUS_DESC_2",
                                 "The last one who find the Orb keeps it for himself and gain its "
                                 "powers."));
}
