#include "match/api/MatchEntry.h"
#include "match/arena/CoreScript.h"
#include "match/arena/CoreVisuals.h"
#include "match/arena/River.h"
#include "match/arena/SpeedZones.h"
#include "match/arena/TowerScript.h"
#include "match/arena/TowerShot.h"
#include "match/control/PlayerControl.h"
#include "match/control/Player_UI.h"
#include "match/control/hud/HudComponents.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroArrowCloseCollisionDetector.h"
#include "match/heroes/HeroArrowSpeedIndicator.h"
#include "match/heroes/HeroLevelSpikes.h"
#include "match/heroes/HeroRespawn_Checker.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroSoulScript.h"
#include "match/heroes/LevelSpikeOnGround.h"
#include "match/heroes/StackingForceManager.h"
#include "match/heroes/feedback/HeroFeedbackPointUsed.h"
#include "match/heroes/feedback/HeroMoveChecker.h"
#include "match/heroes/feedback/HeroRezFeedback.h"
#include "match/heroes/feedback/HeroSmallFeedback.h"
#include "match/heroes/feedback/HeroStats.h"
#include "match/heroes/feedback/HeroTeleportFeedback.h"
#include "match/heroes/feedback/ScriptedParticleEffect.h"
#include "match/heroes/test_arrowHero.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/EndGameEntityRenderer.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/GoColliderIndexed.h"
#include "match/session/LocalMatch.h"
#include "match/session/ResourceItem.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/SpellBase.h"
#include "match/sync/AI.h"
#include "match/sync/NetSync_SampleAndSend.h"
#include "match/sync/Network_Synchronizator.h"

// Every match component, in subsystem order: session, heroes, control, arena, sync, then the
// spells, items and powers by id. A base class comes before the classes derived from it.
void RegisterMatchComponents() {
    // session
    GoColliderIndexed::Register();
    GoCIRoundBased::Register();
    Round_Manager::Register();
    Base_Manager::Register();
    Resources_Manager::Register();
    ResourceItem::Register();
    GameFunctionsController::Register();
    Analytics_Manager::Register();
    EndGame::Register();
    EndGameEntityRenderer::Register();
    MatchEntry::InstallHeadlessMatch(&LocalMatch::Play);
    // heroes
    HeroScript::Register();
    HeroArrow::Register();
    // heroes: lifecycle companions and feedback
    HeroRespawn_Checker::Register();
    HeroSoulScript::Register();
    HeroLevelSpikes::Register();
    LevelSpikeOnGround::Register();
    ScriptedParticleEffect::Register();
    HeroStats::Register();
    HeroTeleportFeedback::Register();
    HeroFeedbackPointUsed::Register();
    HeroRezFeedback::Register();
    HeroMoveChecker::Register();
    HeroShadow::Register();
    HeroVisibility::Register();
    HeroXpManager::Register();
    HeroMoveFluidInpulse::Register();
    LifeStealBuffParticle::Register();
    // heroes: vision, aiming, knock-back and shock wave
    HeroArrowCloseCollisionDetector::Register();
    HeroArrowSpeedIndicator::Register();
    test_arrowHero::Register();
    ForceArrow::Register();
    StackingForceManager::Register();
    // control
    PlayerControl::Register();
    Player_UI::Register();
    // control: the match HUD (shop, level-up button, menu, tooltips, small feedbacks)
    RegisterHudComponents();
    // arena
    TowerScript::Register();
    Tower_DefenseCollider::Register();
    CoreScript::Register();
    CoreDefense::Register();
    Tower_ShootCollider::Register();
    Tower_Bullet::Register();
    River::Register();
    RiverMiddle::Register();
    PermanentRiverScript::Register();
    Slider_Exter::Register();
    Slider_Inter::Register();
    SlowObstacle::Register();
    LightsCore::Register();
    FoxLightEndGame::Register();
    ReflectionWave::Register();
    TowerStats::Register();
    // sync
    NetSync_SampleAndSend::Register();
    Network_Synchronizator::Register();
    AI::Register();
    // spells
    SpellBase::Register();
    HeroSpellsManager::Register();
    // powers
    GamePlayEntity_Manager::Register();
}
