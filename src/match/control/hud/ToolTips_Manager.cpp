// The tooltip manager: one tooltip at a time, above or below what it tells of, the small
// tooltips' fields, and the hero and item tooltips.
#include "match/control/hud/ToolTips_Manager.h"

#include <cmath>
#include <cstdint>

#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/control/hud/Menu_Manager.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/widgets/WidgetSteps.h"

// Start sets it, while OnDestroy and the reset registered below clear it, so it is empty before
// the first Start and code that reads it has to test for that.
engine::Ref<ToolTips_Manager> ToolTips_Manager::instance;

namespace {
// The flag exists only for its initialiser: working out its value runs the lambda during static
// initialisation, which hands core::Statics the reset. Nothing reads the value, hence
// maybe_unused.
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("ToolTips_Manager::instance",
                            [] { ToolTips_Manager::instance.reset(); });
    return true;
}();

}  // namespace

std::string ToolTipCore::TimerText(float seconds) {
    if (seconds <= 0.0f) {
        return "--";
    }
    // Both parts are cut down, not rounded, so the label doesn't run ahead of the clock: 12.39
    // gives 12 and floor(123.9) % 10 = 3, shown as "12.3". A positive remainder under a tenth
    // reads "0.0", which stays distinct from the "--" of a stopped timer.
    const auto whole = static_cast<int64_t>(std::floor(seconds));
    const auto tenths = static_cast<int64_t>(std::floor(seconds * 10.0f)) % 10;
    return std::to_string(whole) + "." + std::to_string(tenths);
}

void ToolTipCore::Update() {
    const Round_Manager* rounds = Round_Manager::Instance();
    // With no round manager the time passed is 0, so the label falls back to "--" instead of
    // keeping an old figure.
    ui::SetLabel(TextTimer, TimerText(rounds != nullptr ? rounds->TimerTurn : 0.0f));
}

void ToolTipCore::Register() {
    engine::ComponentRegistry::Register<ToolTipCore>("ToolTipCore")
        .Member("TextTimer", &ToolTipCore::TextTimer)
        .Member("TextDesc", &ToolTipCore::TextDesc)
        .Member("TextMove", &ToolTipCore::TextMove)
        .Member("TextHp", &ToolTipCore::TextHp);
}

void ToolTipTower::Register() {
    engine::ComponentRegistry::Register<ToolTipTower>("ToolTipTower")
        .Member("TextLevel", &ToolTipTower::TextLevel)
        .Member("TextAttack", &ToolTipTower::TextAttack)
        .Member("TextHp", &ToolTipTower::TextHp)
        .Member("TextDesc", &ToolTipTower::TextDesc)
        .Member("TextBuff", &ToolTipTower::TextBuff)
        .Member("TextBuffValue", &ToolTipTower::TextBuffValue)
        .Member("BuffPanel", &ToolTipTower::BuffPanel);
}

void ToolTipOctopus::Register() {
    engine::ComponentRegistry::Register<ToolTipOctopus>("ToolTipOctopus")
        .Member("TextTimer", &ToolTipOctopus::TextTimer)
        .Member("TextDesc", &ToolTipOctopus::TextDesc)
        .Member("TextDescBis", &ToolTipOctopus::TextDescBis)
        .Member("TextDescTer", &ToolTipOctopus::TextDescTer);
}

void ToolTipJungle::Register() {
    engine::ComponentRegistry::Register<ToolTipJungle>("ToolTipJungle")
        .Member("TextState", &ToolTipJungle::TextState)
        .Member("TextDesc", &ToolTipJungle::TextDesc)
        .Member("TextBuffDescription", &ToolTipJungle::TextBuffDescription)
        .Member("TextBuffValue", &ToolTipJungle::TextBuffValue);
}

void ToolTipTeleport::Register() {
    engine::ComponentRegistry::Register<ToolTipTeleport>("ToolTipTeleport")
        .Member("TextTimeToTeleport", &ToolTipTeleport::TextTimeToTeleport)
        .Member("TextRemainingTime", &ToolTipTeleport::TextRemainingTime)
        .Member("TextDescription", &ToolTipTeleport::TextDescription);
}

void ToolTipItem::Register() {
    engine::ComponentRegistry::Register<ToolTipItem>("ToolTipItem")
        .Member("TextName", &ToolTipItem::TextName)
        .Member("TextDesc", &ToolTipItem::TextDesc);
}

void ToolTips_Manager::Start() {
    // The manager started last wins; an earlier one is simply replaced.
    instance = this;
}

void ToolTips_Manager::OnDestroy() {
    // When a newer manager has already started, destroying the old one must leave the newer
    // reference alone.
    if (instance == this) {
        instance.reset();
    }
}

// The shared container goes off together with the tooltip held in current. A second call in a row
// finds current empty and changes nothing.
void ToolTips_Manager::HideToolTips() {
    if (engine::GameObject* shown = current.get()) {
        shown->SetActive(false);
        if (engine::GameObject* container = toolTips.get()) {
            container->SetActive(false);
        }
    }
    current.reset();
}

bool ToolTips_Manager::ShowToolTips(engine::GameObject* source, engine::GameObject* toolTip,
                                    bool hideSubMenu) {
    // Hiding comes before the checks below, so a refused call still takes down the previous
    // tooltip and, when asked, the sub-menu. Callers can't count on the old tooltip staying up
    // after a false.
    HideToolTips();
    if (hideSubMenu) {
        if (Menu_Manager* menu = Menu_Manager::instance.get()) {
            menu->HideSubMenu();
        }
    }
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    const Round_Manager* rounds = Round_Manager::Instance();
    // The two missing managers count differently: without a synchronizator the tooltip may still
    // show, without a round manager it is refused.
    if ((sync != nullptr && sync->isSamplerActive) || rounds == nullptr || !rounds->isStarted ||
        Base_Manager::IsGameEnded() || !canShowToolTip || source == nullptr || toolTip == nullptr) {
        return false;
    }
    if (engine::GameObject* container = toolTips.get()) {
        const core::Vector3 at = container->transform()->localPosition();
        // The source's world height picks the side: at y = 120 the container goes to -325, at y =
        // -120 or exactly 0 it goes to 325. Only the container's local y changes, x and z keep
        // their values.
        const float y = source->transform()->position().y > 0.0f ? -kOffsetY : kOffsetY;
        container->transform()->SetLocalPosition({at.x, y, at.z});
        container->SetActive(true);
    }
    // HideToolTips finds the tooltip only through current, so this has to be set for each one
    // shown. It happens even without a container, and the call then still returns true.
    current = toolTip;
    toolTip->SetActive(true);
    return true;
}

void ToolTips_Manager::ShowToolTipHero(HeroScript* hero) {
    const GameFunctionsController* functions = GameFunctionsController::instance.get();
    ToolTipHero* view = toolTipHero.get();
    // These checks return before ShowToolTips is reached, so a refused hero tooltip leaves
    // whatever is showing in place.
    if (hero == nullptr || view == nullptr || functions == nullptr ||
        !functions->CanShowHeroTooltips()) {
        return;
    }
    ShowToolTips(hero->gameObject(), view->gameObject(), true);
    // The view is filled whatever ShowToolTips answered. When it agreed, the object is already
    // active by the time Init runs.
    view->Init(hero);
}

void ToolTips_Manager::ShowToolTipItem(engine::GameObject* item, const std::string& itemName,
                                       const std::string& itemDesc) {
    ToolTipItem* view = toolTipItem.get();
    if (view == nullptr) {
        return;
    }
    // Passing false keeps the sub-menu open while the item's tooltip shows. The labels are then
    // written whatever the result, replacing the texts of the item before.
    ShowToolTips(item, view->gameObject(), false);
    ui::SetLabel(view->TextName, itemName);
    ui::SetLabel(view->TextDesc, itemDesc);
}

// The container and the seven tooltip views are registered; current and canShowToolTip are left
// out, being state that changes during play and starts from the header's defaults.
void ToolTips_Manager::Register() {
    engine::ComponentRegistry::Register<ToolTips_Manager>("ToolTips_Manager")
        .Member("toolTips", &ToolTips_Manager::toolTips)
        .Member("toolTipCore", &ToolTips_Manager::toolTipCore)
        .Member("toolTipItem", &ToolTips_Manager::toolTipItem)
        .Member("toolTipHero", &ToolTips_Manager::toolTipHero)
        .Member("toolTipTower", &ToolTips_Manager::toolTipTower)
        .Member("toolTipOctopus", &ToolTips_Manager::toolTipOctopus)
        .Member("toolTipJungle", &ToolTips_Manager::toolTipJungle)
        .Member("toolTipTeleport", &ToolTips_Manager::toolTipTeleport);
}
