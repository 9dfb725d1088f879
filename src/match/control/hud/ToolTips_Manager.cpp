#include "match/control/hud/ToolTips_Manager.h"

#include <cmath>
#include <cstdint>

#include "app/pictures/AsyncImage.h"
#include "app/texts/TextManager.h"
#include "core/Statics.h"
#include "data/HeroInfo_Manager.h"
#include "data/SpellsDatas.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Jungle.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/control/SpwanScript.h"
#include "match/control/hud/HudRules.h"
#include "match/control/hud/Menu_Manager.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/MatchDefines.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/gamepopups/SpellUnlockView.h"
#include "ui/widgets/WidgetSteps.h"

engine::Ref<ToolTips_Manager> ToolTips_Manager::instance;

namespace {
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
    const auto whole = static_cast<int64_t>(std::floor(seconds));
    const auto tenths = static_cast<int64_t>(std::floor(seconds * 10.0f)) % 10;
    return std::to_string(whole) + "." + std::to_string(tenths);
}

void ToolTipCore::Update() {
    const Round_Manager* rounds = Round_Manager::Instance();
    ui::SetLabel(TextTimer, TimerText(rounds != nullptr ? rounds->TimerTurn : 0.0f));
}

void ToolTipCore::Register() {
    engine::ComponentRegistry::Register<ToolTipCore>("ToolTipCore")
        .Member("TextTimer", &ToolTipCore::TextTimer)
        .Member("TextDesc", &ToolTipCore::TextDesc)
        .Member("TextMove", &ToolTipCore::TextMove)
        .Member("TextHp", &ToolTipCore::TextHp);
}

namespace {
std::shared_ptr<SpellsDatas::SpellData> SpellByClientId(int32_t clientId) {
    for (const auto& spell : SpellsDatas::instance().GetSpells()) {
        if (spell && spell->client_id == clientId) {
            return spell;
        }
    }
    return nullptr;
}

std::string Decimal(float value) {
    std::string text = std::to_string(value);
    // Locale-free and without trailing zeros ("4.5", "6").
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}
}  // namespace

namespace {
void SetSprite(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (image != nullptr && sprite != nullptr) {
        image->sprite = sprite;
    }
}

void SetMaterial(engine::Graphic* graphic, const std::shared_ptr<engine::Material>& material) {
    if (graphic != nullptr) {
        graphic->material = material;
    }
}

engine::Graphic* GraphicOf(AsyncImage* picture) {
    return picture != nullptr ? picture->GetComponent<engine::RawImage>() : nullptr;
}
}  // namespace

ToolTipHero::SpellBlock ToolTipHero::Block(int32_t index) const {
    if (index == 1) {
        return {goSpell1.get(),
                txtSpell1.get(),
                txtTitle1.get(),
                txtTrigger1.get(),
                imgSpell1.get(),
                rainbowImg1.get(),
                backgroundSpell1.get(),
                backgroundTriggerSpell1.get(),
                backGroundTriggerTypeSpell1.get()};
    }
    return {goSpell2.get(),
            txtSpell2.get(),
            txtTitle2.get(),
            txtTrigger2.get(),
            imgSpell2.get(),
            rainbowImg2.get(),
            backgroundSpell2.get(),
            backgroundTriggerSpell2.get(),
            backGroundTriggerTypeSpell2.get()};
}

void ToolTipHero::FillStats(HeroScript& hero, const std::shared_ptr<engine::Sprite>& frame) {
    ui::SetLabel(textDK, TextManager::Tr("_TOOLTIP_KILL_DEATH", "{0} KILL / {1} DEATH", hero.kill,
                                         hero.death));
    ui::SetLabel(textLvl, hero.level == -1 ? TextManager::Tr("_TOOLTIP_LEVEL_MAX", "Level Max")
                                           : TextManager::Tr("_TOOLTIP_LEVEL", "Level {0} / {1}",
                                                             hero.level, hero.heroEntityTier));
    ui::SetLabel(textHpMax, std::to_string(hero.HP()));
    ui::SetLabel(textAttack, std::to_string(hero.heroAttack));
    ui::SetLabel(textImpact, std::to_string(hero.heroForceImpact));
    ui::SetLabel(textSpeed, Decimal(hero.speed));
    SetSprite(backgroundStats.get(), frame);
}

void ToolTipHero::FillSpell(const std::shared_ptr<SpellsDatas::SpellData>& spell, bool none,
                            bool unlocked, const SpellBlock& parts,
                            const std::shared_ptr<engine::Sprite>& frame) {
    engine::GameObject* iconObject = parts.icon != nullptr ? parts.icon->gameObject() : nullptr;
    if (none) {
        if (parts.desc != nullptr) {
            parts.desc->SetText("");
        }
        if (iconObject != nullptr) {
            iconObject->SetActive(false);
        }
        return;
    }
    if (iconObject != nullptr) {
        iconObject->SetActive(true);
    }
    const std::shared_ptr<engine::Material> material = unlocked ? nullptr : grayScaler;
    SetMaterial(GraphicOf(parts.icon), material);
    for (engine::Image* image :
         {parts.background, parts.triggerFrame, parts.triggerTypeFrame, parts.rainbow}) {
        SetMaterial(image, material);
    }
    SetSprite(parts.triggerFrame, frame);
    SetSprite(parts.triggerTypeFrame, frame);
    const core::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    for (engine::Text* text : {parts.desc, parts.title, parts.trigger}) {
        if (text != nullptr) {
            text->color = unlocked ? textColor : grey;
        }
    }
    if (!spell) {
        return;
    }
    if (parts.desc != nullptr && spell->description_short && !spell->description_short->empty()) {
        parts.desc->SetText(*spell->description_short);
    }
    const std::string triggerType = spell->trigger_type.value_or("");
    if (parts.title != nullptr) {
        parts.title->SetText(triggerType);
    }
    if (parts.trigger != nullptr) {
        parts.trigger->SetText(spell->trigger_condition.value_or(""));
    }
    if (parts.icon != nullptr) {
        parts.icon->SetImage("ability/icon", spell->slug.value_or(""), 1, "png");
    }
    if (parts.rainbow != nullptr) {
        parts.rainbow->SetEnabled(SpellUnlockView::IsTapTriggered(triggerType));
    }
}

void ToolTipHero::RestartPulse() {
    timerScaleEffect = 0.0f;
    isExpending = true;
}

void ToolTipHero::OnEnable() {
    RestartPulse();
}

void ToolTipHero::Update() {
    const std::pair<engine::Image*, std::pair<bool, core::Vector2>> rainbows[2] = {
        {rainbowImg1.get(), {spell1Unlocked, scaleRainbow1}},
        {rainbowImg2.get(), {spell2Unlocked, scaleRainbow2}}};
    for (const auto& [rainbow, state] : rainbows) {
        if (rainbow != nullptr && rainbow->enabled() && state.first) {
            SpellUnlockView::AnimateMarker(rainbow->gameObject(), state.second, isExpending,
                                           timerScaleEffect);
        }
    }
    SpellUnlockView::AdvancePulse(true, isExpending, timerScaleEffect);
}

void ToolTipHero::Init(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    if (hero->get_heroAlterationMgr().HasSpecialAlterationID(
            GameConstants::ALTERATION_TYPES::ALT_OCTOPUS)) {
        InitHeroWithOcotpusToolTip(hero);
    } else {
        InitHeroToolTip(hero);
    }
}

void ToolTipHero::InitHeroToolTip(HeroScript* hero) {
    FillStats(*hero, opaqueFrame);
    const auto info = HeroInfo_Manager::instance().HeroInfoWithID(hero->uniqueID);
    const int32_t spell1 = info ? info->spell1_id : -1;
    const int32_t spell2 = info ? info->spell2_id : -1;
    const int32_t unlockedSkills = info ? info->skillsUnlocked : 0;
    spell1Unlocked = unlockedSkills > 0;
    FillSpell(SpellByClientId(spell1), spell1 == -1, spell1Unlocked, Block(1), opaqueFrame);
    if (spell2 == kOctopusSpell || spell2 == -1) {
        if (goSpell2) {
            goSpell2->SetActive(false);
        }
        if (goBottomLayoutElement) {
            goBottomLayoutElement->SetActive(true);
        }
    } else {
        if (goSpell2) {
            goSpell2->SetActive(true);
        }
        if (goBottomLayoutElement) {
            goBottomLayoutElement->SetActive(false);
        }
        spell2Unlocked = unlockedSkills > 1;
        FillSpell(SpellByClientId(spell2), false, spell2Unlocked, Block(2), opaqueFrame);
    }
    RestartPulse();
}

void ToolTipHero::InitHeroWithOcotpusToolTip(HeroScript* hero) {
    FillStats(*hero, octopusFrame);
    spell1Unlocked = true;
    spell2Unlocked = true;
    FillSpell(SpellByClientId(kBlackVenom), false, true, Block(1), octopusFrame);
    FillSpell(SpellByClientId(kDeadlyGrip), false, true, Block(2), octopusFrame);
    RestartPulse();
}

void ToolTipHero::ShowInMainMenu(const EntityHeroDatas::HeroData& heroData) {
    ui::SetLabel(textDK, "");
    ui::SetLabel(textLvl, "");
    const auto* level = heroData.Level(1);
    const auto* tier = heroData.heroTiers.Find(1);
    ui::SetLabel(textHpMax, std::to_string(level != nullptr ? level->hp : 0));
    ui::SetLabel(textAttack, std::to_string(level != nullptr ? level->hero_attack : 0));
    ui::SetLabel(textImpact, std::to_string(tier != nullptr ? tier->impactForce : 0));
    ui::SetLabel(textSpeed, Decimal(level != nullptr ? level->speed : 0.0f));
    // No lock state in the lobby: both spells show as unlocked, and their rainbows pulse.
    spell1Unlocked = true;
    spell2Unlocked = true;
    const SpellsDatas& spells = SpellsDatas::instance();
    FillSpell(spells.GetSpell(heroData.spell1ID), heroData.spell1ID == -1, true, Block(1), nullptr);
    FillSpell(spells.GetSpell(heroData.spell2ID), heroData.spell2ID == -1, true, Block(2), nullptr);
    RestartPulse();
}

void ToolTipHero::Register() {
    engine::ComponentRegistry::Register<ToolTipHero>("ToolTipHero")
        .Member("textColor", &ToolTipHero::textColor)
        .Member("grayScaler", &ToolTipHero::grayScaler)
        .Member("imgHero", &ToolTipHero::imgHero)
        .Member("imgHeroBg", &ToolTipHero::imgHeroBg)
        .Member("imgHeroLife", &ToolTipHero::imgHeroLife)
        .Member("backgroundStats", &ToolTipHero::backgroundStats)
        .Member("goBottomLayoutElement", &ToolTipHero::goBottomLayoutElement)
        .Member("textDK", &ToolTipHero::textDK)
        .Member("textLvl", &ToolTipHero::textLvl)
        .Member("textHpMax", &ToolTipHero::textHpMax)
        .Member("textAttack", &ToolTipHero::textAttack)
        .Member("textImpact", &ToolTipHero::textImpact)
        .Member("textSpeed", &ToolTipHero::textSpeed)
        .Member("goSpell1", &ToolTipHero::goSpell1)
        .Member("txtSpell1", &ToolTipHero::txtSpell1)
        .Member("txtTitle1", &ToolTipHero::txtTitle1)
        .Member("txtTrigger1", &ToolTipHero::txtTrigger1)
        .Member("imgSpell1", &ToolTipHero::imgSpell1)
        .Member("rainbowImg1", &ToolTipHero::rainbowImg1)
        .Member("backgroundSpell1", &ToolTipHero::backgroundSpell1)
        .Member("backgroundTriggerSpell1", &ToolTipHero::backgroundTriggerSpell1)
        .Member("backGroundTriggerTypeSpell1", &ToolTipHero::backGroundTriggerTypeSpell1)
        .Member("goSpell2", &ToolTipHero::goSpell2)
        .Member("txtSpell2", &ToolTipHero::txtSpell2)
        .Member("txtTitle2", &ToolTipHero::txtTitle2)
        .Member("txtTrigger2", &ToolTipHero::txtTrigger2)
        .Member("imgSpell2", &ToolTipHero::imgSpell2)
        .Member("rainbowImg2", &ToolTipHero::rainbowImg2)
        .Member("backgroundSpell2", &ToolTipHero::backgroundSpell2)
        .Member("backgroundTriggerSpell2", &ToolTipHero::backgroundTriggerSpell2)
        .Member("backGroundTriggerTypeSpell2", &ToolTipHero::backGroundTriggerTypeSpell2)
        .Member("BlueCircle", &ToolTipHero::BlueCircle)
        .Member("RedCircle", &ToolTipHero::RedCircle)
        .Member("opaqueFrame", &ToolTipHero::opaqueFrame)
        .Member("octopusFrame", &ToolTipHero::octopusFrame)
        .Member("scaleRainbow1", &ToolTipHero::scaleRainbow1)
        .Member("scaleRainbow2", &ToolTipHero::scaleRainbow2)
        .Member("circleSpike", &ToolTipHero::circleSpike);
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
    ui::SetLabel(view->TextHp, std::to_string(core->GetLife()));
    if (core->owner == HudRules::LocalSide()) {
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

void ToolTips_Manager::ShowToolTipHero(HeroScript* hero) {
    const GameFunctionsController* functions = GameFunctionsController::instance.get();
    ToolTipHero* view = toolTipHero.get();
    if (hero == nullptr || view == nullptr || functions == nullptr ||
        !functions->CanShowHeroTooltips()) {
        return;
    }
    ShowToolTips(hero->gameObject(), view->gameObject(), true);
    view->Init(hero);
}

namespace {
// A number as the tooltips write it: without decimals when whole, else with up to two.
std::string Number(float value) {
    const float hundredths = std::round(value * 100.0f);
    if (std::fmod(hundredths, 100.0f) == 0.0f) {
        return std::to_string(static_cast<int64_t>(hundredths / 100.0f));
    }
    std::string text = std::to_string(hundredths / 100.0f);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

// A ratio as a percentage text ("15%", "12.5%").
std::string RatioPercent(float ratio) {
    return Number(ratio * 100.0f) + "%";
}

// A define ratio as a percentage text ("15%"); "0%" when the define is missing.
std::string Percent(const char* define) {
    const float ratio = MatchDefines::Float(define, 0.0f);
    return std::to_string(static_cast<int32_t>(std::lround(ratio * 100.0f))) + "%";
}

// The base buff value of this round between two defines.
float BuffValue(const char* minDefine, const char* maxDefine) {
    return Jungle::CalculateBuffValue(MatchDefines::Float(minDefine, 0.0f),
                                      MatchDefines::Float(maxDefine, 0.0f));
}
}  // namespace

void ToolTips_Manager::ShowToolTipTower(TowerScript* tower) {
    const GameFunctionsController* functions = GameFunctionsController::instance.get();
    ToolTipTower* view = toolTipTower.get();
    if (tower == nullptr || view == nullptr || functions == nullptr ||
        !functions->CanShowTowerTooltips()) {
        return;
    }
    ShowToolTips(tower->gameObject(), view->gameObject(), true);
    ui::SetLabel(view->TextHp, std::to_string(tower->GetHp()));
    ui::SetLabel(view->TextAttack,
                 std::to_string(tower->minAttack) + " - " + std::to_string(tower->maxAttack));
    if (!tower->IsPortal()) {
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
    if (tower->mapPosition == TowerScript::TOWER_MAP_POSTION::PORTAL_TOP) {
        const float v = BuffValue("JUNGLE_LIFE_STEAL_VALUES_MIN", "JUNGLE_LIFE_STEAL_VALUES_MAX");
        ui::SetLabel(view->TextBuff,
                     TextManager::Tr("_TOOLTIP_PORTAL_B_DESC",
                                     "When the enemy tower in this lane is destroyed, spawn a {0} "
                                     "regeneration bonus that heroes can take passing through.",
                                     Percent("BUFF_REGEN_PORTAL")));
        ui::SetLabel(view->TextBuffValue, TextManager::Tr("_TOOLTIP_PORTAL_B_BUFF",
                                                          "{0} Regeneration", RatioPercent(v)));
    } else {
        const float v = BuffValue("BUFF_REGEN_PORTAL_MIN", "BUFF_REGEN_PORTAL_MAX");
        ui::SetLabel(view->TextBuff,
                     TextManager::Tr("_TOOLTIP_PORTAL_A_DESC",
                                     "When the enemy tower in this lane is destroyed, spawn a {0} "
                                     "retaliation bonus that heroes can take passing through.",
                                     Percent("BUFF_REFLECTION_PORTAL")));
        ui::SetLabel(view->TextBuffValue,
                     TextManager::Tr("_TOOLTIP_PORTAL_A_BUFF", "{0} Retaliation", RatioPercent(v)));
    }
    ui::SetLabel(view->TextDesc, TextManager::Tr("_TOOLTIP_PORTAL_RULE",
                                                 "As long as the external tower is linked to "
                                                 "this portal, it cannot be destroyed."));
}

void ToolTips_Manager::ShowToolTipJungle(Jungle* jungle) {
    ToolTipJungle* view = toolTipJungle.get();
    if (jungle == nullptr || view == nullptr) {
        return;
    }
    ShowToolTips(jungle->gameObject(), view->gameObject(), true);
    ui::SetLabel(view->TextDesc,
                 TextManager::Tr("_TOOLTIP_JUNGLECAMP_MATCHING",
                                 "Taking another buff replaces your previous one", 2));
    const auto position = static_cast<int32_t>(jungle->mapPosition);
    if (position < 0 || position > 5) {
        return;
    }
    switch (position % 3) {
        case 0: {
            // The same defines and built-in values as the camp's take.
            const float v =
                Jungle::CalculateBuffValue(Jungle::DefineFloat("JUNGLE_BUFF_DOT_DAMAGE_MIN"),
                                           Jungle::DefineFloat("JUNGLE_BUFF_DOT_DAMAGE_MAX"));
            ui::SetLabel(view->TextBuffDescription,
                         TextManager::Tr("_TOOLTIP_JUNGLECAMP_A",
                                         "Grants Combo Bonus : consecutive hits deal double to "
                                         "quintuple damages",
                                         0, 2));
            ui::SetLabel(view->TextBuffValue,
                         TextManager::Tr("_TOOLTIP_JUNGLECAMP_A_BUFF", "{0} bonus type",
                                         static_cast<int64_t>(std::ceil(v))));
            break;
        }
        case 1: {
            const float v =
                BuffValue("JUNGLE_RANGE_ATTACK_VALUES_MIN", "JUNGLE_RANGE_ATTACK_VALUES_MAX");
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
        default: {
            const float v = BuffValue("BUFF_REFLECTION_PORTAL_MIN", "BUFF_REFLECTION_PORTAL_MAX");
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

void ToolTips_Manager::ShowToolTipTeleport(engine::GameObject* spawn) {
    ToolTipTeleport* view = toolTipTeleport.get();
    if (spawn == nullptr || view == nullptr) {
        return;
    }
    ShowToolTips(spawn, view->gameObject(), true);
    const PlayerControl* control = PlayerControl::Instance();
    ui::SetLabel(view->TextTimeToTeleport,
                 TextManager::Tr("_TOOLTIP_TELEPORT_TIME", "Teleportation time : {0} seconds",
                                 Number(control != nullptr ? control->recallTime() : 0.0f)));
    const SpwanScript* point = spawn->GetComponent<SpwanScript>();
    const engine::GameObject* campObject = point != nullptr ? point->jungle.get() : nullptr;
    const Jungle* camp = campObject != nullptr ? campObject->GetComponent<Jungle>() : nullptr;
    if (engine::Text* remaining = view->TextRemainingTime.get()) {
        engine::Transform* line = remaining->transform()->parent();
        if (line != nullptr) {
            line->gameObject()->SetActive(camp != nullptr);
        }
        if (camp != nullptr) {
            remaining->SetText(TextManager::Tr("_TOOLTIP_TELEPORT_DURATION",
                                               "Remaining time : {0} rounds",
                                               camp->GetRoundCounter(Jungle::kReactivate)));
        }
    }
    ui::SetLabel(view->TextDescription,
                 TextManager::Tr("_TOOLTIP_TELEPORT_DESCRIPTION",
                                 "Teleport any allly from his position to this outpost"));
}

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

void ToolTips_Manager::ShowToolTipItem(engine::GameObject* item, const std::string& itemName,
                                       const std::string& itemDesc) {
    ToolTipItem* view = toolTipItem.get();
    if (view == nullptr) {
        return;
    }
    ShowToolTips(item, view->gameObject(), false);
    ui::SetLabel(view->TextName, itemName);
    ui::SetLabel(view->TextDesc, itemDesc);
}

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
