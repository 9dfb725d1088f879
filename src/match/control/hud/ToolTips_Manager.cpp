#include "match/control/hud/ToolTips_Manager.h"

#include <cmath>

#include "app/texts/TextManager.h"
#include "core/Statics.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "match/arena/CoreScript.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/HudRules.h"
#include "match/control/hud/Menu_Manager.h"
#include "match/session/Base_Manager.h"
#include "match/session/MatchDefines.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

engine::Ref<ToolTips_Manager> ToolTips_Manager::instance;

namespace {
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("ToolTips_Manager::instance",
                            [] { ToolTips_Manager::instance.reset(); });
    return true;
}();

void SetText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* text = ref.get()) {
        text->SetText(value);
    }
}
}  // namespace

std::string ToolTipCore::TimerText(float seconds) {
    if (seconds <= 0.0f) {
        return "--";
    }
    const auto whole = static_cast<int64_t>(std::floor(seconds));
    const auto tenths = static_cast<int64_t>(std::floor(seconds * 10.0f)) % 10;
    return std::to_string(whole) + "." + std::to_string(tenths);
}

void ToolTipCore::Update() {
    const Round_Manager* rounds = Round_Manager::Instance();
    SetText(TextTimer, TimerText(rounds != nullptr ? rounds->TimerTurn : 0.0f));
}

void ToolTipCore::Register() {
    engine::ComponentRegistry::Register<ToolTipCore>("ToolTipCore")
        .Member("TextTimer", &ToolTipCore::TextTimer)
        .Member("TextDesc", &ToolTipCore::TextDesc)
        .Member("TextMove", &ToolTipCore::TextMove)
        .Member("TextHp", &ToolTipCore::TextHp);
}

void ToolTipItem::Register() {
    engine::ComponentRegistry::Register<ToolTipItem>("ToolTipItem")
        .Member("TextName", &ToolTipItem::TextName)
        .Member("TextDesc", &ToolTipItem::TextDesc);
}

void ToolTips_Manager::Start() {
    instance = this;
}

void ToolTips_Manager::OnDestroy() {
    if (instance == this) {
        instance.reset();
    }
}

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
    HideToolTips();
    if (hideSubMenu) {
        if (Menu_Manager* menu = Menu_Manager::instance.get()) {
            menu->HideSubMenu();
        }
    }
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    const Round_Manager* rounds = Round_Manager::Instance();
    if ((sync != nullptr && sync->isSamplerActive) || rounds == nullptr || !rounds->isStarted ||
        Base_Manager::IsGameEnded() || !canShowToolTip || source == nullptr || toolTip == nullptr) {
        return false;
    }
    if (engine::GameObject* container = toolTips.get()) {
        const core::Vector3 at = container->transform()->localPosition();
        const float y = source->transform()->position().y > 0.0f ? -kOffsetY : kOffsetY;
        container->transform()->SetLocalPosition({at.x, y, at.z});
        container->SetActive(true);
    }
    current = toolTip;
    toolTip->SetActive(true);
    return true;
}

void ToolTips_Manager::ShowToolTipCore(CoreScript* core) {
    ToolTipCore* view = toolTipCore.get();
    if (core == nullptr || view == nullptr) {
        return;
    }
    ShowToolTips(core->gameObject(), view->gameObject(), true);
    SetText(view->TextHp, std::to_string(core->GetLife()));
    if (core->owner == HudRules::LocalSide()) {
        int32_t moves = 0;
        if (HudRules::IsPlayerTurn()) {
            const PlayerControl* control = PlayerControl::Instance();
            moves = MatchDefines::Int("NUMBER_MOVABLE_HEROES_PER_ROUND", 4) -
                    (control != nullptr ? control->numberOfHeroesMovedThisRound : 0);
        }
        SetText(view->TextMove, TextManager::Tr("_TOOLTIP_MOVE", "{0} moves left", moves));
    }
    SetText(view->TextDesc,
            TextManager::Tr("_TOOLTIP_CORE_DESC",
                            "As long as both gatess hold the base, this core is invulnerable."));
}

void ToolTips_Manager::ShowToolTipItem(engine::GameObject* item, const std::string& itemName,
                                       const std::string& itemDesc) {
    ToolTipItem* view = toolTipItem.get();
    if (view == nullptr) {
        return;
    }
    ShowToolTips(item, view->gameObject(), false);
    SetText(view->TextName, itemName);
    SetText(view->TextDesc, itemDesc);
}

void ToolTips_Manager::Register() {
    engine::ComponentRegistry::Register<ToolTips_Manager>("ToolTips_Manager")
        .Member("toolTips", &ToolTips_Manager::toolTips)
        .Member("toolTipCore", &ToolTips_Manager::toolTipCore)
        .Member("toolTipItem", &ToolTips_Manager::toolTipItem);
}
