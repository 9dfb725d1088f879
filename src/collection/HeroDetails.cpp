/*
 * Fills the hero panel from the catalogue and the player's records, then animates its decorations
 * every frame. DisplayHero resets sizes and scroll, finds the hero, writes the texts and hands
 * over to ShowStats, ShowSpells and UpdateHeroInfo, in that order. ShowSpells reads heroID and
 * raises the play flags; Update uses those flags, with the base sizes DisplayHero recorded, to
 * pulse the rainbows and unlock boxes. OnDisable stops a running upgrade animation and puts back
 * the sizes Update changed, which the next DisplayHero depends on.
 */
#include "collection/HeroDetails.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <iterator>
#include <utility>

#include "app/pictures/AsyncImage.h"
#include "app/pictures/Palette.h"
#include "app/pools/QGSoundManager.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "collection/BuildMenu.h"
#include "collection/SpellDetails.h"
#include "data/GDDefines.h"
#include "data/HeroCollectionDatas.h"
#include "data/PlayerEntityDeck.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "tutorial/api/TutorialLobbyHooks.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

void TintText(const engine::Ref<engine::Text>& text, const core::Color& color) {
    if (engine::Text* t = text.get()) {
        t->color = color;
    }
}

// Gives an empty string when the top tier adds nothing, so a hero at its top tier shows one number
// instead of the same number twice.
std::string MaxText(int32_t atMax, int32_t now) {
    return atMax != now ? std::to_string(atMax) : std::string();
}

// Scales v from the range 0..m to 0..n and drops the fraction: v 50, m 100, n 5 gives 2.5 and so
// 2. A scale of zero or less gives 0, which avoids the division when no hero has a value for the
// stat. The result is not clamped: v equal to m gives n itself, one past the last index of n
// items.
int32_t Share(int32_t v, int32_t m, int32_t n) {
    return m > 0 ? static_cast<int32_t>(static_cast<float>(v) / static_cast<float>(m) *
                                        static_cast<float>(n))
                 : 0;
}

}  // namespace

// Attack and HP come from the level table and impact from the tier table, both looked up with the
// same tier number. A missing row leaves its stats at 0 and does not affect the other table's.
HeroDetails::Stats HeroDetails::StatsAt(const EntityHeroDatas::HeroData& hero, int32_t tier) {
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

// Walks the whole catalogue on each call and overwrites all three arguments. They start from 0, so
// an empty catalogue leaves scales of 0, which Share turns into empty shares.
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

// Both limits are inclusive, so bar 0 is lit even for a value of 0. With v 50, w 75, m 100 and n
// 10 the shares are 5 and 7: bars 0 to 5 are lit, 6 and 7 show only their ghost, 8 and 9 show
// neither.
std::vector<HeroDetails::Bar> HeroDetails::Bars(int32_t v, int32_t w, int32_t m, int32_t n) {
    // A negative n would wrap to a huge size_t, so it is raised to 0 and gives an empty list.
    std::vector<Bar> bars(static_cast<size_t>(std::max(n, 0)));
    const int32_t lit = Share(v, m, n);
    const int32_t reachable = Share(w, m, n);
    for (int32_t i = 0; i < n; ++i) {
        Bar& bar = bars[static_cast<size_t>(i)];
        // Bars past the top tier's share keep both flags false, so a lit bar is always a reachable
        // one too.
        if (i > reachable && i != 0) {
            continue;
        }
        bar.reachable = true;
        bar.lit = i <= lit;
    }
    return bars;
}

// The clamp matters for the best hero: with 5 colours and v equal to m, Share gives 5 and the last
// index is 4. A length of 0 still returns 0, so the caller must check that there is a colour
// before indexing.
int32_t HeroDetails::ColorIndex(int32_t v, int32_t m, int32_t length) {
    return std::clamp(Share(v, m, length), 0, std::max(length - 1, 0));
}

// nearbyint follows the current rounding mode, by default halves to even; std::round would take
// 12.5 to 13 instead. The cast then only changes the type of a number that is already whole.
std::string HeroDetails::SpeedText(float speed, float multiplier) {
    const float value = std::nearbyint(speed * multiplier);
    return TextManager::Tr("_TXT_SPEED_UNIT", "{0} km/h",
                           {core::Value(static_cast<int32_t>(value))});
}

// The scroll and size resets run before the lookup, so they happen for an unknown id as well. In
// that case heroID and the texts stay those of the hero shown before.
void HeroDetails::DisplayHero(int32_t heroId) {
    if (scroller) {
        scroller->SetHorizontalNormalizedPosition(0.5f);
    }
    // The rainbows have a fixed base of 1 by 1, unlike the unlock boxes below, whose base is read
    // from their current size.
    for (engine::RectTransform* rainbow : {rainbowImg1.get(), rainbowImg2.get()}) {
        if (rainbow != nullptr) {
            rainbow->SetSizeDelta({1.0f, 1.0f});
        }
    }
    rainbowBase1_ = rainbowBase2_ = {1.0f, 1.0f};
    if (auto* box =
            unlockProgress1 ? unlockProgress1->GetComponent<engine::RectTransform>() : nullptr) {
        // Update sizes the box as this base plus the pulse, so it has to be read while the box is
        // at rest. OnDisable puts that size back before the panel is shown again.
        unlockBase1_ = box->sizeDelta();
    }
    if (auto* box =
            unlockProgress2 ? unlockProgress2->GetComponent<engine::RectTransform>() : nullptr) {
        unlockBase2_ = box->sizeDelta();
    }
    const auto hero = EntityHeroDatas::instance().GetHero(heroId);
    if (!hero) {
        return;
    }
    // Must be set before ShowSpells, which looks up the match figures by heroID and not by the
    // hero passed to it.
    heroID = heroId;
    ui::SetLabel(txtDescription, hero->description_short.value_or(""));
    ui::SetLabel(txtCaption, hero->caption.value_or(""));
    ui::SetLabel(txtPlayStyle, hero->play_style.value_or(""));
    ui::SetLabel(txtStory, hero->story.value_or(""));
    ui::SetLabel(txtTips, hero->tips.value_or(""));
    std::string role = hero->role.value_or("");
    // An empty role has no first character to change. The cast to unsigned char is needed because
    // toupper is undefined for negative values, which a plain char can hold. Only this local copy
    // is changed; UpdateHeroInfo builds the role icon's name from the catalogue's own spelling.
    if (!role.empty()) {
        role[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(role[0])));
    }
    ui::SetLabel(txtRole, role);

    const auto record = EntityCollectionDatas::instance().GetEntityCollection(heroId);
    // A hero the player has no record for is shown with the stats of tier 1.
    const int32_t tier = record ? record->tier : 1;
    ShowStats(*hero, tier);
    float multiplier = 1.0f;
    // Catching here lets the rest of the panel, from speed to spells and buttons, still be filled
    // when the setting can't be read.
    try {
        multiplier = GDDefines::GetFloat("SPEED_MULTPLIER_IN_POPUP");
    } catch (const std::exception&) {
        multiplier = 1.0f;  // the speed as the catalogue has it
    }
    // Speed and vision are taken from level 1 whatever the owned tier, so an upgrade does not
    // change them. Without that row both show 0.
    const auto* first = hero->levels.Find(1);
    ui::SetLabel(txtSpeed, SpeedText(first != nullptr ? first->speed : 0.0f, multiplier));
    ui::SetLabel(txtVision, std::to_string(first != nullptr ? first->vision_range : 0));
    for (AsyncImage* picture : {imageHero.get(), imageFace.get()}) {
        if (picture != nullptr) {
            picture->SetImage("entity/icon", "B_" + hero->image_name.value_or(""));
        }
    }

    ShowSpells(*hero);
    UpdateHeroInfo(*hero, record.get());
}

// The three stats at the owned tier and the top tier, coloured by their share of the highest
// any hero reaches, and their bars.
void HeroDetails::ShowStats(const EntityHeroDatas::HeroData& hero, int32_t tier) {
    // At the top tier both sets are equal, which is when MaxText blanks the second numbers.
    const Stats now = StatsAt(hero, tier);
    const Stats top = StatsAt(hero, hero.GetMaxTier());
    ui::SetLabel(txtAttack, std::to_string(now.attack));
    ui::SetLabel(txtHp, std::to_string(now.hp));
    ui::SetLabel(txtImpact, std::to_string(now.impact));
    ui::SetLabel(txtAttackMax, MaxText(top.attack, now.attack));
    ui::SetLabel(txtHpMax, MaxText(top.hp, now.hp));
    ui::SetLabel(txtImpactMax, MaxText(top.impact, now.impact));
    // Index 0 is attack, 1 HP and 2 impact in all of the arrays below and in the two bar lists set
    // in the scene. A new stat needs the same position in each of them.
    int32_t maxima[3] = {0, 0, 0};
    ComputeMaxReachable(maxima[0], maxima[1], maxima[2]);
    const int32_t values[3] = {now.attack, now.hp, now.impact};
    const int32_t tops[3] = {top.attack, top.hp, top.impact};
    const engine::Ref<engine::Text>* nowTexts[3] = {&txtAttack, &txtHp, &txtImpact};
    const engine::Ref<engine::Text>* topTexts[3] = {&txtAttackMax, &txtHpMax, &txtImpactMax};
    const auto length = static_cast<int32_t>(colorBlock.size());
    for (size_t c = 0; c < 3; ++c) {
        // ColorIndex returns 0 for an empty scale, so this check is what keeps colorBlock from
        // being indexed when it has no colours.
        if (length > 0) {
            for (const auto& [text, value] :
                 {std::pair{nowTexts[c], values[c]}, std::pair{topTexts[c], tops[c]}}) {
                if (*text) {
                    (*text)->color =
                        colorBlock[static_cast<size_t>(ColorIndex(value, maxima[c], length))];
                }
            }
        }
        // Checked after the colouring, so a stat without bars still gets its text colours.
        if (c >= reachedProgressBars.size() || !reachedProgressBars[c]) {
            continue;
        }
        engine::Transform* lit = reachedProgressBars[c]->transform();
        engine::Transform* ghost = c < maxProgressBars.size() && maxProgressBars[c]
                                       ? maxProgressBars[c]->transform()
                                       : nullptr;
        // The number of bars comes from the lit container's children, so bars can be added in the
        // scene without a code change. The ghost container may hold fewer, hence the check of its
        // childCount in the loop.
        const std::vector<Bar> bars = Bars(values[c], tops[c], maxima[c], lit->childCount());
        for (size_t i = 0; i < bars.size(); ++i) {
            lit->GetChild(static_cast<int32_t>(i))->gameObject()->SetActive(bars[i].lit);
            if (ghost != nullptr && static_cast<int32_t>(i) < ghost->childCount()) {
                engine::GameObject* g = ghost->GetChild(static_cast<int32_t>(i))->gameObject();
                g->SetActive(bars[i].reachable);
                if (auto* image = g->GetComponent<engine::Image>()) {
                    // Only the alpha is set, so a ghost keeps the colour it has in the scene.
                    image->color.a = 0.2f;
                }
            }
        }
    }
}

void HeroDetails::ShowSpells(const EntityHeroDatas::HeroData& hero) {
    // The spells' unlock progress from the hero's match figures.
    const auto progress = HeroCollectionDatas::instance().GetHeroCollectionHero(heroID);
    // 0 means no spell is unlocked, 1 the first only, and any other value both. A hero without
    // match figures counts as 0.
    const int32_t unlocked = progress ? progress->unlockedSkill : 0;
    // A rainbow pulses for an unlocked spell and an unlock box for a locked one. With 1 unlocked,
    // the first rainbow and the second box are on and the other two off.
    playAnimRainbow1 = unlocked != 0;
    playAnimRainbow2 = unlocked != 0 && unlocked != 1;
    playAnimUnlockSpell1 = unlocked == 0;
    playAnimUnlockSpell2 = unlocked == 0 || unlocked == 1;
    // Each spell's panel, grey while the hero has not unlocked it (1: the first only).
    const std::pair<SpellDetails*, int32_t> spells[] = {{spellDetails1.get(), hero.spell1ID},
                                                        {spellDetails2.get(), hero.spell2ID}};
    // Without a game manager or a palette the titles and descriptions are not tinted here, but the
    // spells are still displayed and greyed.
    const GameManager* manager = GameManager::instance().get();
    const Palette* palette = manager != nullptr ? manager->palette.get() : nullptr;
    for (size_t i = 0; i < std::size(spells); ++i) {
        if (SpellDetails* panel = spells[i].first) {
            const bool locked = unlocked == 0 || (unlocked == 1 && i == 1);
            // The tints are applied after DisplaySpell and SetGrayScale, so that they are the last
            // colours set here.
            panel->DisplaySpell(spells[i].second);
            panel->SetGrayScale(locked);
            // An unlocked spell's title in yellow over its pale description; a locked one's
            // both grey.
            if (palette != nullptr) {
                TintText(panel->txtName, locked ? palette->Grey : palette->Yellow);
                TintText(panel->txtDescription, locked ? palette->Grey : palette->Pale);
            }
        }
    }
    // unlocked can be 1 only when progress was found, so towerHit is read below without a null
    // check. With an unlock value of 20 and 5 hits the text shows 15 left.
    if (unlocked == 1) {
        ui::SetShown(unlockProgress1, false);
        ui::SetLabel(txtUnlockProgress1, "");
        ui::SetShown(unlockProgress2, true);
        ui::SetLabel(txtUnlockProgress2,
                     TextManager::Tr("HERO_SPELL2_DESCRIPTION_UNLOCK",
                                     "Hit {0} buildings to unlock: <color=yellow>{1}</color> left",
                                     {core::Value(hero.spell2_unlock_value),
                                      core::Value(hero.spell2_unlock_value - progress->towerHit)}));
    } else if (unlocked != 0) {
        ui::SetShown(unlockProgress1, false);
        ui::SetShown(unlockProgress2, false);
    } else {
        ui::SetShown(unlockProgress1, false);
        ui::SetShown(unlockProgress2, false);
        // progress may be null in this branch, and the distance then counts as 0: the full unlock
        // value is shown as left.
        const int32_t left = hero.spell1_unlock_value - (progress ? progress->distance : 0);
        ui::SetLabel(txtUnlockProgress1,
                     TextManager::Tr("HERO_SPELL1_DESCRIPTION_UNLOCK",
                                     "Travel {0} km to unlock: <color=yellow>{1}</color> left",
                                     {core::Value(hero.spell1_unlock_value), core::Value(left)}));
        ui::SetLabel(txtUnlockProgress2, "");
    }
}

void HeroDetails::UpdateHeroInfo(const EntityHeroDatas::HeroData& hero,
                                 const EntityCollectionDatas::EntityCollectionData* record) {
    // PlaceSpike adds at most one ornament per call, so removing the first child clears the one
    // from the last display. This happens before the record check, so a hero that is not owned
    // shows none.
    if (spikesContainer && spikesContainer->transform()->childCount() > 0) {
        engine::Object::Destroy(spikesContainer->transform()->GetChild(0)->gameObject());
    }
    const std::string name = hero.name.value_or("");
    ui::SetLabel(txtName, name);
    if (roleIcon) {
        roleIcon->SetImage("entity_hero/role", hero.role.value_or("") + "_white");
    }
    if (imageFace) {
        imageFace->SetImage("entity/icon", "B_" + hero.image_name.value_or(""));
    }
    // The plain name set above stays for a hero without a record; an owned one has it replaced by
    // the name with its level.
    if (record != nullptr) {
        ui::SetLabel(txtHeroRole, std::to_string(record->tier));
        PlaceSpike(record->tier);
        ui::SetLabel(txtName, NameWithLevel(name, record->tier));
    }
    // Looked up afresh on each call, so the controls follow the deck as it is now.
    const bool inDeck = PlayerEntityDeck::instance().GetHeroSlotByHeroID(hero.id) != nullptr;
    UpdateCardControls(hero, record, inDeck);
}

// The listener is optional; the base's Close has to be called in either case because this override
// replaces it.
void HeroDetails::Close() {
    if (TutorialMainMenuListener* tutorial = TutorialLobbyHooks::Raise()) {
        tutorial->OnCloseHeroInfo();
    }
    CardDetails::Close();
}

void HeroDetails::PlaceSpike(int32_t tier) {
    // Tier 1 gives -1 and has no ornament, tier 2 takes the first template. With three templates
    // tier 4 takes the last, and tier 5 gives 3, which is out of range and places nothing.
    const int32_t index = tier - 2;
    if (!spikesContainer || index < 0 || index >= static_cast<int32_t>(spikePerLevel.size())) {
        return;
    }
    engine::GameObject* spike = engine::Instantiate(spikePerLevel[static_cast<size_t>(index)],
                                                    spikesContainer->transform());
    // Position and scale are set relative to the container, so whatever offset or size the
    // template carries does not shift the ornament.
    if (spike != nullptr) {
        spike->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        spike->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

// At 0.1 s the share is 0.25 while growing and 0.75 while shrinking. The clamp is needed because
// Update adds the frame time first, so a slow frame can pass a timer beyond the half's length.
float HeroDetails::PulseShare(float timer, bool expanding) {
    const float s = std::clamp(timer / PULSE_HALF_SECONDS, 0.0f, 1.0f);
    return expanding ? s : 1.0f - s;
}

void HeroDetails::ScrollLeft(bool on) {
    scrollingLeft_ = on;
    scrollingRight_ = false;
}

void HeroDetails::ScrollRight(bool on) {
    scrollingRight_ = on;
    scrollingLeft_ = false;
}

void HeroDetails::OnScrolled(core::Vector2 position) {
    // At the middle position DisplayHero sets, both arrows show; close to an end that end's arrow
    // disappears.
    ui::SetShown(arrowLeft, position.x > 0.05f);
    ui::SetShown(arrowRight, position.x < 0.95f);
}

void HeroDetails::Start() {
    if (scroller) {
        // The listener keeps a Ref and checks it on each event instead of capturing this, so it
        // does nothing once the Ref no longer yields a panel.
        engine::Ref<HeroDetails> self(this);
        scroller->onValueChanged.AddListener([self](core::Vector2 position) {
            if (HeroDetails* panel = self.get()) {
                panel->OnScrolled(position);
            }
        });
        // The listener hears only about later changes, so the arrows are set once for the starting
        // position.
        OnScrolled(scroller->normalizedPosition());
    }
}

void HeroDetails::Update() {
    const float dt = engine::Time::deltaTime();
    // One clock drives all four decorations, so they grow and shrink together. It runs even when
    // none of them is on.
    timerScaleEffect += dt;
    const float share = PulseShare(timerScaleEffect, isExpending);
    const std::pair<engine::RectTransform*, std::pair<bool, core::Vector2>> rainbows[2] = {
        {rainbowImg1.get(), {playAnimRainbow1, rainbowBase1_}},
        {rainbowImg2.get(), {playAnimRainbow2, rainbowBase2_}}};
    for (const auto& [rainbow, state] : rainbows) {
        auto* image = rainbow != nullptr ? rainbow->GetComponent<engine::Image>() : nullptr;
        // A rainbow whose Image is disabled is skipped, while one that has no Image at all still
        // moves.
        if (rainbow == nullptr || !state.first || (image != nullptr && !image->enabled())) {
            continue;
        }
        const float grow = RAINBOW_GROWTH * share;
        // The size is computed from the base each frame and not added to the last size, so it
        // can't drift: base 1 at share 0.5 gives 18.5. The rotation does add up, by 1 degree for a
        // frame of 0.02 s.
        rainbow->SetSizeDelta({state.second.x + grow, state.second.y + grow});
        rainbow->Rotate({0.0f, 0.0f, -RAINBOW_DEGREES_PER_SECOND * dt});
    }
    const std::pair<engine::GameObject*, std::pair<bool, core::Vector2>> boxes[2] = {
        {unlockProgress1.get(), {playAnimUnlockSpell1, unlockBase1_}},
        {unlockProgress2.get(), {playAnimUnlockSpell2, unlockBase2_}}};
    for (const auto& [box, state] : boxes) {
        auto* rect = box != nullptr ? box->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr || !state.first) {
            continue;
        }
        const float grow = UNLOCK_BOX_GROWTH * share;
        rect->SetSizeDelta({state.second.x + grow, state.second.y + grow});
    }
    // Flipping after the sizes are set keeps the pulse continuous: a growing half ends at share 1
    // and the shrinking half starts at 1. Time beyond the half is dropped, so 0.41 s restarts at
    // 0.
    if (timerScaleEffect >= PULSE_HALF_SECONDS) {
        timerScaleEffect = 0.0f;
        isExpending = !isExpending;
    }
    // At most one direction is on, since each setter clears the other. The clamp makes the
    // position land exactly on 0 or 1, which is what the two checks below stop on. From the middle
    // at 0.03 a frame, an end is reached in 17 frames.
    if (scroller && (scrollingLeft_ || scrollingRight_)) {
        float position = scroller->horizontalNormalizedPosition();
        position = std::clamp(position + (scrollingLeft_ ? -scrollSpeed : scrollSpeed), 0.0f, 1.0f);
        scroller->SetHorizontalNormalizedPosition(position);
        if (position <= 0.0f) {
            scrollingLeft_ = false;
        }
        if (position >= 1.0f) {
            scrollingRight_ = false;
        }
    }
}

void HeroDetails::OnDisable() {
    DestroyUpgradeEffect();
    StopAllCoroutines();
    // StopAllCoroutines can end an upgrade animation part way, so the flags are cleared here. One
    // left set would keep AnimatingUpgrade true when the panel is next shown.
    upgradeAnimAttack = upgradeAnimHP = upgradeAnimImpact = false;
    // Without this, a box 200 wide hidden at the peak of its pulse would be read by the next
    // DisplayHero as 225 wide and pulse from there. The rainbows need no such step, as DisplayHero
    // sets their size itself.
    if (auto* box =
            unlockProgress1 ? unlockProgress1->GetComponent<engine::RectTransform>() : nullptr) {
        box->SetSizeDelta(unlockBase1_);
    }
    if (auto* box =
            unlockProgress2 ? unlockProgress2->GetComponent<engine::RectTransform>() : nullptr) {
        box->SetSizeDelta(unlockBase2_);
    }
    if (scroller) {
        scroller->SetHorizontalNormalizedPosition(0.5f);
    }
}

// The table is built on the first call and then shared by all instances. It starts from
// Behaviour's table, so that class's entries stay available beside the two scroll methods.
const engine::MethodTable& HeroDetails::Methods() const {
    static const engine::MethodTable table = engine::MethodTable(&Behaviour::Methods())
                                                 .Add("ScrollLeft", &HeroDetails::ScrollLeft)
                                                 .Add("ScrollRight", &HeroDetails::ScrollRight);
    return table;
}

// The strings are the names the settings are bound by, so renaming a field in C++ must leave its
// string as it is. The list includes fields inherited from CardDetails, such as txtName and
// btnUse. Runtime state such as heroID, the pulse clock and the animation flags is left out.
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
        .Member("txtCaption", &HeroDetails::txtCaption)
        .Member("txtPlayStyle", &HeroDetails::txtPlayStyle)
        .Member("txtStory", &HeroDetails::txtStory)
        .Member("txtTips", &HeroDetails::txtTips)
        .Member("imageFace", &HeroDetails::imageFace)
        .Member("roleIcon", &HeroDetails::roleIcon)
        .Member("spikesContainer", &HeroDetails::spikesContainer)
        .Member("spikePerLevel", &HeroDetails::spikePerLevel)
        .Member("scroller", &HeroDetails::scroller)
        .Member("arrowLeft", &HeroDetails::arrowLeft)
        .Member("arrowRight", &HeroDetails::arrowRight)
        .Member("scrollSpeed", &HeroDetails::scrollSpeed)
        .Member("rainbowImg1", &HeroDetails::rainbowImg1)
        .Member("rainbowImg2", &HeroDetails::rainbowImg2)
        .Member("spellDetails1", &HeroDetails::spellDetails1)
        .Member("spellDetails2", &HeroDetails::spellDetails2);
}
