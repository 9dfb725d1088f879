#include "collection/HeroDetails.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <iterator>
#include <utility>

#include "app/pictures/AsyncImage.h"
#include "app/texts/TextManager.h"
#include "collection/SpellDetails.h"
#include "data/GDDefines.h"
#include "data/HeroCollectionDatas.h"
#include "data/PlayerEntityDeck.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "tutorial/TutorialMainMenu.h"

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) {
        go->SetActive(shown);
    }
}

struct Stats {
    int32_t attack = 0;
    int32_t hp = 0;
    int32_t impact = 0;
};

Stats StatsAt(const EntityHeroDatas::HeroData& hero, int32_t tier) {
    Stats stats;
    if (const auto* level = hero.levels.Find(tier)) {
        stats.attack = level->hero_attack;
        stats.hp = level->hp;
    }
    if (const auto* heroTier = hero.heroTiers.Find(tier)) {
        stats.impact = heroTier->impactForce;
    }
    return stats;
}

std::string MaxText(int32_t atMax, int32_t now) {
    return atMax != now ? std::to_string(atMax) : std::string();
}

int32_t Share(int32_t v, int32_t m, int32_t n) {
    return m > 0 ? static_cast<int32_t>(static_cast<float>(v) / static_cast<float>(m) *
                                        static_cast<float>(n))
                 : 0;
}

}  // namespace

void HeroDetails::ComputeMaxReachable(int32_t& maxAttack, int32_t& maxHealth, int32_t& maxImpact) {
    maxAttack = maxHealth = maxImpact = 0;
    for (const auto& hero : *EntityHeroDatas::instance().GetHeroes()) {
        for (const auto& [level, row] : hero->levels) {
            maxAttack = std::max(maxAttack, row.hero_attack);
            maxHealth = std::max(maxHealth, row.hp);
        }
        for (const auto& [tier, row] : hero->heroTiers) {
            maxImpact = std::max(maxImpact, row.impactForce);
        }
    }
}

std::vector<HeroDetails::Bar> HeroDetails::Bars(int32_t v, int32_t w, int32_t m, int32_t n) {
    std::vector<Bar> bars(static_cast<size_t>(std::max(n, 0)));
    const int32_t lit = Share(v, m, n);
    const int32_t reachable = Share(w, m, n);
    for (int32_t i = 0; i < n; ++i) {
        Bar& bar = bars[static_cast<size_t>(i)];
        if (i > reachable && i != 0) {
            continue;
        }
        bar.reachable = true;
        bar.lit = i <= lit;
    }
    return bars;
}

int32_t HeroDetails::ColorIndex(int32_t v, int32_t m, int32_t length) {
    return std::clamp(Share(v, m, length), 0, std::max(length - 1, 0));
}

std::string HeroDetails::SpeedText(float speed, float multiplier) {
    const float value = std::nearbyint(speed * multiplier);
    return TextManager::Tr("_TXT_SPEED_UNIT", "{0} km/h",
                           {core::Value(static_cast<int32_t>(value))});
}

void HeroDetails::DisplayHero(int32_t heroId) {
    const auto hero = EntityHeroDatas::instance().GetHero(heroId);
    if (!hero) {
        return;
    }
    heroID = heroId;
    SetText(txtDescription, hero->description_short.value_or(""));
    std::string role = hero->role.value_or("");
    if (!role.empty()) {
        role[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(role[0])));
    }
    SetText(txtRole, role);

    const auto record = EntityCollectionDatas::instance().GetEntityCollection(heroId);
    const int32_t tier = record ? record->tier : 1;
    const Stats now = StatsAt(*hero, tier);
    const Stats top = StatsAt(*hero, hero->GetMaxTier());
    SetText(txtAttack, std::to_string(now.attack));
    SetText(txtHp, std::to_string(now.hp));
    SetText(txtImpact, std::to_string(now.impact));
    SetText(txtAttackMax, MaxText(top.attack, now.attack));
    SetText(txtHpMax, MaxText(top.hp, now.hp));
    SetText(txtImpactMax, MaxText(top.impact, now.impact));
    int32_t maxima[3] = {0, 0, 0};
    ComputeMaxReachable(maxima[0], maxima[1], maxima[2]);
    const int32_t values[3] = {now.attack, now.hp, now.impact};
    const int32_t tops[3] = {top.attack, top.hp, top.impact};
    const engine::Ref<engine::Text>* nowTexts[3] = {&txtAttack, &txtHp, &txtImpact};
    const engine::Ref<engine::Text>* topTexts[3] = {&txtAttackMax, &txtHpMax, &txtImpactMax};
    const auto length = static_cast<int32_t>(colorBlock.size());
    for (size_t c = 0; c < 3; ++c) {
        if (length > 0) {
            for (const auto& [text, value] :
                 {std::pair{nowTexts[c], values[c]}, std::pair{topTexts[c], tops[c]}}) {
                if (*text) {
                    (*text)->color =
                        colorBlock[static_cast<size_t>(ColorIndex(value, maxima[c], length))];
                }
            }
        }
        if (c >= reachedProgressBars.size() || !reachedProgressBars[c]) {
            continue;
        }
        engine::Transform* lit = reachedProgressBars[c]->transform();
        engine::Transform* ghost = c < maxProgressBars.size() && maxProgressBars[c]
                                       ? maxProgressBars[c]->transform()
                                       : nullptr;
        const std::vector<Bar> bars = Bars(values[c], tops[c], maxima[c], lit->childCount());
        for (size_t i = 0; i < bars.size(); ++i) {
            lit->GetChild(static_cast<int32_t>(i))->gameObject()->SetActive(bars[i].lit);
            if (ghost != nullptr && static_cast<int32_t>(i) < ghost->childCount()) {
                engine::GameObject* g = ghost->GetChild(static_cast<int32_t>(i))->gameObject();
                g->SetActive(bars[i].reachable);
                if (auto* image = g->GetComponent<engine::Image>()) {
                    image->color.a = 0.2f;
                }
            }
        }
    }
    float multiplier = 1.0f;
    try {
        multiplier = GDDefines::GetFloat("SPEED_MULTPLIER_IN_POPUP");
    } catch (const std::exception&) {
        multiplier = 1.0f;  // the speed as the catalogue has it
    }
    const auto* first = hero->levels.Find(1);
    SetText(txtSpeed, SpeedText(first != nullptr ? first->speed : 0.0f, multiplier));
    SetText(txtVision, std::to_string(first != nullptr ? first->vision_range : 0));
    if (imageHero) {
        imageHero->SetImage("entity/icon", "B_" + hero->image_name.value_or(""));
    }

    // The spells' unlock progress from the hero's match figures.
    const auto progress = HeroCollectionDatas::instance().GetHeroCollectionHero(heroId);
    const int32_t unlocked = progress ? progress->unlockedSkill : 0;
    // Each spell's panel, grey while the hero has not unlocked it (1: the first only).
    const std::pair<SpellDetails*, int32_t> spells[] = {{spellDetails1.get(), hero->spell1ID},
                                                        {spellDetails2.get(), hero->spell2ID}};
    for (size_t i = 0; i < std::size(spells); ++i) {
        if (SpellDetails* panel = spells[i].first) {
            panel->DisplaySpell(spells[i].second);
            panel->SetGrayScale(unlocked == 0 || (unlocked == 1 && i == 1));
        }
    }
    if (unlocked == 1) {
        SetShown(unlockProgress1, false);
        SetText(txtUnlockProgress1, "");
        SetShown(unlockProgress2, true);
        SetText(txtUnlockProgress2,
                TextManager::Tr("HERO_SPELL2_DESCRIPTION_UNLOCK",
                                "Hit {0} buildings to unlock: <color=yellow>{1}</color> left",
                                {core::Value(hero->spell2_unlock_value),
                                 core::Value(hero->spell2_unlock_value - progress->towerHit)}));
    } else if (unlocked != 0) {
        SetShown(unlockProgress1, false);
        SetShown(unlockProgress2, false);
    } else {
        SetShown(unlockProgress1, false);
        SetShown(unlockProgress2, false);
        const int32_t left = hero->spell1_unlock_value - (progress ? progress->distance : 0);
        SetText(txtUnlockProgress1,
                TextManager::Tr("HERO_SPELL1_DESCRIPTION_UNLOCK",
                                "Travel {0} km to unlock: <color=yellow>{1}</color> left",
                                {core::Value(hero->spell1_unlock_value), core::Value(left)}));
        SetText(txtUnlockProgress2, "");
    }
    UpdateHeroInfo(*hero, record.get());
}

void HeroDetails::UpdateHeroInfo(const EntityHeroDatas::HeroData& hero,
                                 const EntityCollectionDatas::EntityCollectionData* record) {
    const std::string name = hero.name.value_or("");
    SetText(txtName, name);
    if (record != nullptr) {
        SetText(txtHeroRole, std::to_string(record->tier));
        SetText(txtName, NameWithLevel(name, record->tier));
    }
    const bool inDeck = PlayerEntityDeck::instance().GetHeroSlotByHeroID(hero.id) != nullptr;
    UpdateCardControls(hero, record, inDeck);
}

void HeroDetails::OnClickButtonUpgrade() {
    if (TutorialMainMenu* tutorial = TutorialMainMenu::Raise()) {
        tutorial->OnCardUpgrade();
    }
    UpgradeHero();
}

void HeroDetails::Close() {
    if (TutorialMainMenu* tutorial = TutorialMainMenu::Raise()) {
        tutorial->OnCloseHeroInfo();
    }
    CardDetails::Close();
}

void HeroDetails::UpgradeHero() {
    engine::Ref<HeroDetails> self(this);
    const auto upgrade = UpgradeCard(heroID, [self] {
        if (HeroDetails* panel = self.get()) {
            panel->OnClickButtonUpgrade();
        }
    });
    if (!upgrade) {
        return;
    }
    // The stats move to the new tier at once (no bar animation headless).
    DisplayHero(heroID);
}

void HeroDetails::Register() {
    engine::ComponentRegistry::Register<HeroDetails>("HeroDetails")
        .Member("txtName", &HeroDetails::txtName)
        .Member("txtCounter", &HeroDetails::txtCounter)
        .Member("counterImage", &HeroDetails::counterImage)
        .Member("btnUpgrade", &HeroDetails::btnUpgrade)
        .Member("txtBtnUpgrade", &HeroDetails::txtBtnUpgrade)
        .Member("priceContent", &HeroDetails::priceContent)
        .Member("txtPrice", &HeroDetails::txtPrice)
        .Member("imgPrice", &HeroDetails::imgPrice)
        .Member("btnUse", &HeroDetails::btnUse)
        .Member("txtBtnUse", &HeroDetails::txtBtnUse)
        .Member("imageHero", &HeroDetails::imageHero)
        .Member("txtDescription", &HeroDetails::txtDescription)
        .Member("txtRole", &HeroDetails::txtRole)
        .Member("txtHeroRole", &HeroDetails::txtHeroRole)
        .Member("txtAttack", &HeroDetails::txtAttack)
        .Member("txtHp", &HeroDetails::txtHp)
        .Member("txtImpact", &HeroDetails::txtImpact)
        .Member("txtAttackMax", &HeroDetails::txtAttackMax)
        .Member("txtHpMax", &HeroDetails::txtHpMax)
        .Member("txtImpactMax", &HeroDetails::txtImpactMax)
        .Member("txtSpeed", &HeroDetails::txtSpeed)
        .Member("txtVision", &HeroDetails::txtVision)
        .Member("unlockProgress1", &HeroDetails::unlockProgress1)
        .Member("txtUnlockProgress1", &HeroDetails::txtUnlockProgress1)
        .Member("unlockProgress2", &HeroDetails::unlockProgress2)
        .Member("txtUnlockProgress2", &HeroDetails::txtUnlockProgress2)
        .Member("reachedProgressBars", &HeroDetails::reachedProgressBars)
        .Member("maxProgressBars", &HeroDetails::maxProgressBars)
        .Member("colorBlock", &HeroDetails::colorBlock)
        .Member("spellDetails1", &HeroDetails::spellDetails1)
        .Member("spellDetails2", &HeroDetails::spellDetails2);
}
