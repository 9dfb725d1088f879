// The hero tooltip: the hero's stats, level and spells, in the match and in the main menu.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "app/pictures/AsyncImage.h"
#include "app/texts/TextManager.h"
#include "data/HeroInfo_Manager.h"
#include "data/SpellsDatas.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "match/control/hud/ToolTips_Manager.h"
#include "match/heroes/HeroScript.h"
#include "ui/gamepopups/SpellUnlockView.h"
#include "ui/widgets/WidgetSteps.h"

namespace {
// Walks the whole spell list and returns the first entry with this client id, stepping over null
// entries. An id that matches nothing gives null, which FillSpell accepts.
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
        // Stops at the decimal point, so zeros of the whole part survive: 10 becomes "10.000000",
        // then "10.", and the next step drops the point to leave "10". In the same way 0 ends as
        // "0".
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}
}  // namespace

namespace {
// A null sprite means "keep the present picture". ShowInMainMenu relies on this when it passes no
// frame.
void SetSprite(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (image != nullptr && sprite != nullptr) {
        image->sprite = sprite;
    }
}

// Unlike SetSprite, null is written through here: it takes off a material set earlier, which is
// how an unlocked spell loses the gray look.
void SetMaterial(engine::Graphic* graphic, const std::shared_ptr<engine::Material>& material) {
    if (graphic != nullptr) {
        graphic->material = material;
    }
}

// The gray material has to go on the RawImage beside the AsyncImage. A missing picture or
// component gives null, which SetMaterial ignores.
engine::Graphic* GraphicOf(AsyncImage* picture) {
    return picture != nullptr ? picture->GetComponent<engine::RawImage>() : nullptr;
}
}  // namespace

// Gathers the parts of one spell block so that FillSpell can serve both. Index 1 picks the first
// block and any other value the second. The values are matched by position, so both lists must
// keep the order of SpellBlock's fields. The pointers don't own the parts, and FillSpell checks
// each one it uses for null.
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

// Shared by both in-match views, which differ here just in the frame put behind the stats.
void ToolTipHero::FillStats(HeroScript& hero, const std::shared_ptr<engine::Sprite>& frame) {
    ui::SetLabel(textDK, TextManager::Tr("_TOOLTIP_KILL_DEATH", "{0} KILL / {1} DEATH", hero.kill,
                                         hero.death));
    // A level of -1 marks the maximum and gets its own text. Otherwise level 2 with tier 3 reads
    // "Level 2 / 3" in the English text.
    ui::SetLabel(textLvl, hero.level == -1 ? TextManager::Tr("_TOOLTIP_LEVEL_MAX", "Level Max")
                                           : TextManager::Tr("_TOOLTIP_LEVEL", "Level {0} / {1}",
                                                             hero.level, hero.heroEntityTier));
    ui::SetLabel(textHpMax, std::to_string(hero.HP()));
    ui::SetLabel(textAttack, std::to_string(hero.heroAttack));
    ui::SetLabel(textImpact, std::to_string(hero.heroForceImpact));
    ui::SetLabel(textSpeed, Decimal(hero.speed));
    SetSprite(backgroundStats.get(), frame);
}

// Fills one block in two stages: first the locked or unlocked look, then the spell's own texts and
// icon. The flag none means the hero has no spell for this block, while a null spell without that
// flag means the id was not found in the data. The first case empties the description, hides the
// icon and stops; the second still gets its look and frames.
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
    // The same block is filled again for other heroes, so an icon hidden by an earlier call
    // without a spell has to be brought back.
    if (iconObject != nullptr) {
        iconObject->SetActive(true);
    }
    // Null is a real value here: it clears the gray left by a locked spell shown before in the
    // same block.
    const std::shared_ptr<engine::Material> material = unlocked ? nullptr : grayScaler;
    SetMaterial(GraphicOf(parts.icon), material);
    for (engine::Image* image :
         {parts.background, parts.triggerFrame, parts.triggerTypeFrame, parts.rainbow}) {
        SetMaterial(image, material);
    }
    SetSprite(parts.triggerFrame, frame);
    SetSprite(parts.triggerTypeFrame, frame);
    // The texts show their lock state by color instead of by material, going back to textColor
    // once the spell is unlocked.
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
    // A missing type becomes an empty text, which blanks the title and gives the rainbow test
    // below a valid string.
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
    // This switch also steers the animation, as Update skips a rainbow that is not enabled. The
    // rainbow is enabled even for a locked tap spell, but Update then leaves it still.
    if (parts.rainbow != nullptr) {
        parts.rainbow->SetEnabled(SpellUnlockView::IsTapTriggered(triggerType));
    }
}

// Puts the shared pulse back to its starting phase. It runs when the tooltip is enabled and after
// each fill, so newly shown rainbows start from the same point.
void ToolTipHero::RestartPulse() {
    timerScaleEffect = 0.0f;
    isExpending = true;
}

void ToolTipHero::OnEnable() {
    RestartPulse();
}

void ToolTipHero::Update() {
    // Pairs each rainbow with its unlocked flag and its base scale. Both are drawn from one timer
    // and one direction flag, so they pulse in step.
    const std::pair<engine::Image*, std::pair<bool, core::Vector2>> rainbows[2] = {
        {rainbowImg1.get(), {spell1Unlocked, scaleRainbow1}},
        {rainbowImg2.get(), {spell2Unlocked, scaleRainbow2}}};
    for (const auto& [rainbow, state] : rainbows) {
        if (rainbow != nullptr && rainbow->enabled() && state.first) {
            SpellUnlockView::AnimateMarker(rainbow->gameObject(), state.second, isExpending,
                                           timerScaleEffect);
        }
    }
    // Advanced once a frame, after both rainbows have used the same phase. Inside the loop it
    // would run twice as fast with two rainbows showing, and stop with none.
    SpellUnlockView::AdvancePulse(true, isExpending, timerScaleEffect);
}

// Chooses the view from the hero's alterations: with ALT_OCTOPUS the two fixed octopus spells are
// shown, otherwise the hero's own. A null hero leaves the tooltip as it is.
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
    // Without an info record both ids become -1 and no skill counts as unlocked, so the first
    // block is emptied and the second is hidden.
    const int32_t spell1 = info ? info->spell1_id : -1;
    const int32_t spell2 = info ? info->spell2_id : -1;
    const int32_t unlockedSkills = info ? info->skillsUnlocked : 0;
    // Skills unlock in order, so a count is enough: 1 opens the first spell alone, 2 opens both.
    spell1Unlocked = unlockedSkills > 0;
    FillSpell(SpellByClientId(spell1), spell1 == -1, spell1Unlocked, Block(1), opaqueFrame);
    // The octopus spell is not presented as a second spell of the hero. The second block and
    // goBottomLayoutElement are switched in opposite directions, so one takes the other's place,
    // and both branches must set both because the tooltip is reused.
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

// The stats remain the hero's own, but the spells are two constants, shown as unlocked whatever
// the hero's skill count is.
void ToolTipHero::InitHeroWithOcotpusToolTip(HeroScript* hero) {
    FillStats(*hero, octopusFrame);
    spell1Unlocked = true;
    spell2Unlocked = true;
    FillSpell(SpellByClientId(kBlackVenom), false, true, Block(1), octopusFrame);
    FillSpell(SpellByClientId(kDeadlyGrip), false, true, Block(2), octopusFrame);
    RestartPulse();
}

// Works from the static hero data, as there is no HeroScript to read: kills, deaths and level are
// blanked, and the numbers are those of level 1.
void ToolTipHero::ShowInMainMenu(const EntityHeroDatas::HeroData& heroData) {
    ui::SetLabel(textDK, "");
    ui::SetLabel(textLvl, "");
    // Either lookup may give null, in which case its numbers show as 0. The impact comes from the
    // tier, the other three stats from the level.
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
    // These ids go to GetSpell, not through the client id search used in the match. The null frame
    // leaves the block's present frame sprites in place.
    FillSpell(spells.GetSpell(heroData.spell1ID), heroData.spell1ID == -1, true, Block(1), nullptr);
    FillSpell(spells.GetSpell(heroData.spell2ID), heroData.spell2ID == -1, true, Block(2), nullptr);
    RestartPulse();
}

// Ties each name to the member beside it, so a new member has to be added here to be known to the
// registry. The unlocked flags and the pulse state are left out, since the fill methods and
// RestartPulse set them at run time.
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
