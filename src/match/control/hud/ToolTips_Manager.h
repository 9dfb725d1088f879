#pragma once

#include <memory>
#include <string>

#include "core/Color.h"
#include "core/Vector.h"
#include "data/EntityHeroDatas.h"
#include "data/SpellsDatas.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class AsyncImage;
namespace engine {
class Image;
class Material;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine
class CoreScript;
class HeroScript;
class Jungle;
class TowerScript;

// The core's tooltip: its life, the moves left of the own core and the turn timer.
class ToolTipCore : public engine::Behaviour {
public:
    engine::Ref<engine::Text> TextTimer;
    engine::Ref<engine::Text> TextDesc;
    engine::Ref<engine::Text> TextMove;
    engine::Ref<engine::Text> TextHp;

    // "--" at 0 s or less, else whole seconds, a dot and the tenths digit ("12.3").
    static std::string TimerText(float seconds);
    void Update() override;

    static void Register();
};

// A hero's tooltip: kills and deaths, level, life, attack, impact, speed and the two spell
// blocks (the second hidden for the octopus spell or none). A spell the hero has not unlocked
// shows through the grey material and in grey letters; a spell triggered by a tap has a rainbow
// around its icon that pulses and turns while the view shows.
class ToolTipHero : public engine::Behaviour {
public:
    static constexpr int32_t kOctopusSpell = 15;
    static constexpr int32_t kBlackVenom = 25;
    static constexpr int32_t kDeadlyGrip = 26;
    // The rainbow's pulse: base size to base + kRainbowGrowth in kPulseSeconds, and back.
    static constexpr float kPulseSeconds = 0.4f;
    static constexpr float kRainbowGrowth = 35.0f;
    static constexpr float kRainbowDegreesPerSecond = 50.0f;

    core::Color textColor = core::Color::white();
    std::shared_ptr<engine::Material> grayScaler;
    engine::Ref<AsyncImage> imgHero;
    engine::Ref<engine::Image> imgHeroBg;
    engine::Ref<engine::Image> imgHeroLife;
    engine::Ref<engine::Image> backgroundStats;
    engine::Ref<engine::GameObject> goBottomLayoutElement;
    engine::Ref<engine::Text> textDK;
    engine::Ref<engine::Text> textLvl;
    engine::Ref<engine::Text> textHpMax;
    engine::Ref<engine::Text> textAttack;
    engine::Ref<engine::Text> textImpact;
    engine::Ref<engine::Text> textSpeed;
    engine::Ref<engine::GameObject> goSpell1;
    engine::Ref<engine::Text> txtSpell1;
    engine::Ref<engine::Text> txtTitle1;
    engine::Ref<engine::Text> txtTrigger1;
    engine::Ref<AsyncImage> imgSpell1;
    engine::Ref<engine::Image> rainbowImg1;
    engine::Ref<engine::Image> backgroundSpell1;
    engine::Ref<engine::Image> backgroundTriggerSpell1;
    engine::Ref<engine::Image> backGroundTriggerTypeSpell1;
    engine::Ref<engine::GameObject> goSpell2;
    engine::Ref<engine::Text> txtSpell2;
    engine::Ref<engine::Text> txtTitle2;
    engine::Ref<engine::Text> txtTrigger2;
    engine::Ref<AsyncImage> imgSpell2;
    engine::Ref<engine::Image> rainbowImg2;
    engine::Ref<engine::Image> backgroundSpell2;
    engine::Ref<engine::Image> backgroundTriggerSpell2;
    engine::Ref<engine::Image> backGroundTriggerTypeSpell2;
    std::shared_ptr<engine::Sprite> BlueCircle;
    std::shared_ptr<engine::Sprite> RedCircle;
    std::shared_ptr<engine::Sprite> opaqueFrame;
    std::shared_ptr<engine::Sprite> octopusFrame;
    core::Vector2 scaleRainbow1{1.0f, 1.0f};
    core::Vector2 scaleRainbow2{1.0f, 1.0f};
    engine::Ref<engine::GameObject> circleSpike;
    float timerScaleEffect = 0.0f;
    bool isExpending = true;
    bool spell1Unlocked = false;
    bool spell2Unlocked = false;

    void OnEnable() override;
    void Update() override;

    void Init(HeroScript* hero);
    void InitHeroToolTip(HeroScript* hero);
    void InitHeroWithOcotpusToolTip(HeroScript* hero);
    // The lobby's view of a catalogue hero: its first level's and tier's stats and its spells,
    // with no kills, level or lock state.
    void ShowInMainMenu(const EntityHeroDatas::HeroData& heroData);
    void OnClose() {}

    static void Register();

private:
    // One spell block's parts.
    struct SpellBlock {
        engine::GameObject* block;
        engine::Text* desc;
        engine::Text* title;
        engine::Text* trigger;
        AsyncImage* icon;
        engine::Image* rainbow;
        engine::Image* background;
        engine::Image* triggerFrame;
        engine::Image* triggerTypeFrame;
    };
    SpellBlock Block(int32_t index) const;

    void FillStats(HeroScript& hero, const std::shared_ptr<engine::Sprite>& frame);
    // The block from that catalogue row; none (-1) empties its text and hides its icon. The
    // frame (opaque or octopus) goes on the two text frames when given.
    void FillSpell(const std::shared_ptr<SpellsDatas::SpellData>& spell, bool none, bool unlocked,
                   const SpellBlock& parts, const std::shared_ptr<engine::Sprite>& frame);
    void RestartPulse();
};

// A tower's or portal's tooltip: life, attack range, its rule and, for a portal, the buff it
// spawns once the enemy tower of its lane falls.
class ToolTipTower : public engine::Behaviour {
public:
    engine::Ref<engine::Text> TextLevel;
    engine::Ref<engine::Text> TextAttack;
    engine::Ref<engine::Text> TextHp;
    engine::Ref<engine::Text> TextDesc;
    engine::Ref<engine::Text> TextBuff;
    engine::Ref<engine::Text> TextBuffValue;
    engine::Ref<engine::GameObject> BuffPanel;

    static void Register();
};

// A jungle camp's tooltip: the rule of buffs and the buff of the camp's kind this round.
class ToolTipJungle : public engine::Behaviour {
public:
    engine::Ref<engine::Text> TextState;
    engine::Ref<engine::Text> TextDesc;
    engine::Ref<engine::Text> TextBuffDescription;
    engine::Ref<engine::Text> TextBuffValue;

    static void Register();
};

// A spawn point's tooltip: the recall time and, for a camp's spawn point, the rounds left
// before the camp comes back.
class ToolTipTeleport : public engine::Behaviour {
public:
    engine::Ref<engine::Text> TextTimeToTeleport;
    // Its parent object is shown only for a camp's spawn point.
    engine::Ref<engine::Text> TextRemainingTime;
    engine::Ref<engine::Text> TextDescription;

    static void Register();
};

// The octopus's tooltip: three fixed texts.
class ToolTipOctopus : public engine::Behaviour {
public:
    engine::Ref<engine::Text> TextTimer;
    engine::Ref<engine::Text> TextDesc;
    engine::Ref<engine::Text> TextDescBis;
    engine::Ref<engine::Text> TextDescTer;

    static void Register();
};

// A deck power's tooltip: its name and short description.
class ToolTipItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> TextName;
    engine::Ref<engine::Text> TextDesc;

    static void Register();
};

// One tooltip at a time, in a shared container placed across the arena's middle line from the
// pressed object, hidden when the press ends.
class ToolTips_Manager : public engine::Behaviour {
public:
    // The container's vertical place: across the middle line from the source.
    static constexpr float kOffsetY = 325.0f;

    static engine::Ref<ToolTips_Manager> instance;

    engine::Ref<engine::GameObject> toolTips;
    engine::Ref<ToolTipCore> toolTipCore;
    engine::Ref<ToolTipItem> toolTipItem;
    engine::Ref<ToolTipHero> toolTipHero;
    engine::Ref<ToolTipTower> toolTipTower;
    engine::Ref<ToolTipOctopus> toolTipOctopus;
    engine::Ref<ToolTipJungle> toolTipJungle;
    engine::Ref<ToolTipTeleport> toolTipTeleport;
    engine::Ref<engine::GameObject> current;
    bool canShowToolTip = true;

    void Start() override;
    void OnDestroy() override;

    void HideToolTips();
    void CanShowToolTip(bool show) { canShowToolTip = show; }
    // Hides the current tooltip, closes the shop when asked, and shows `toolTip` beside the
    // source unless a move is being recorded or played, the turns have not started, the match
    // is over or tooltips are off. False when nothing was shown.
    bool ShowToolTips(engine::GameObject* source, engine::GameObject* toolTip, bool hideSubMenu);
    void ShowToolTipCore(CoreScript* core);
    // Only while hero tooltips are switched on.
    void ShowToolTipHero(HeroScript* hero);
    // Only while tower tooltips are switched on.
    void ShowToolTipTower(TowerScript* tower);
    void ShowToolTipOctopus(engine::GameObject* octopus);
    void ShowToolTipJungle(Jungle* jungle);
    // The spawn point's object (its SpwanScript tells whether a camp owns it).
    void ShowToolTipTeleport(engine::GameObject* spawn);
    void ShowToolTipItem(engine::GameObject* item, const std::string& itemName,
                         const std::string& itemDesc);

    static void Register();
};
