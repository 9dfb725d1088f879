#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Image;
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
// blocks (the second hidden for the octopus spell or none).
class ToolTipHero : public engine::Behaviour {
public:
    static constexpr int32_t kOctopusSpell = 15;
    static constexpr int32_t kBlackVenom = 25;
    static constexpr int32_t kDeadlyGrip = 26;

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
    engine::Ref<engine::GameObject> goSpell2;
    engine::Ref<engine::Text> txtSpell2;
    engine::Ref<engine::Text> txtTitle2;
    engine::Ref<engine::Text> txtTrigger2;
    float timerScaleEffect = 0.0f;
    bool isExpending = true;
    bool spell1Unlocked = false;
    bool spell2Unlocked = false;

    void Init(HeroScript* hero);
    void InitHeroToolTip(HeroScript* hero);
    void InitHeroWithOcotpusToolTip(HeroScript* hero);
    void OnClose() {}

    static void Register();

private:
    void FillStats(HeroScript& hero);
    // The spell's block from the catalogue entry of that client id; -1 hides the block.
    void FillSpell(int32_t clientId, bool unlocked, engine::GameObject* block, engine::Text* desc,
                   engine::Text* title, engine::Text* trigger);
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
