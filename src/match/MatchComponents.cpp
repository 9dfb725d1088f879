/*
 * Wires the match into the client in one straight pass, from session classes down to the tutorial.
 * Most lines register a class with the engine. The others pass a function or factory to code on a
 * lower floor that must not name the class behind it: MatchEntry receives the four headless runs
 * and GameBehaviour receives the maker of the game against the computer. InstallMatchHosts runs
 * ahead of every registration, and base classes go ahead of derived ones. A new component
 * therefore needs its header included and its Register line placed in its section, below its base.
 */
#include "match/api/MatchEntry.h"

#include <memory>

#include "engine/scene/RefTraits.h"
#include "match/arena/BoostBumper.h"
#include "match/arena/Bush.h"
#include "match/arena/CoreScript.h"
#include "match/arena/CoreVisuals.h"
#include "match/arena/Fog.h"
#include "match/arena/Jungle.h"
#include "match/arena/Obstacle.h"
#include "match/arena/OctopusSelect_Manager.h"
#include "match/arena/OctopusTentacle.h"
#include "match/arena/Octupus_Manager.h"
#include "match/arena/PortalBuff.h"
#include "match/arena/RedirectingCollider.h"
#include "match/arena/River.h"
#include "match/arena/SpeedZones.h"
#include "match/arena/TowerScript.h"
#include "match/arena/TowerShot.h"
#include "match/arena/VisionCollider.h"
#include "match/computer/AI.h"
#include "match/computer/GameAI.h"
#include "match/computer/PlayerAI.h"
#include "match/control/ControlHost.h"
#include "match/control/PlayerControl.h"
#include "match/control/Player_UI.h"
#include "match/control/SpwanScript.h"
#include "match/control/hud/HudComponents.h"
#include "match/control/hud/HudHost.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroArrowCloseCollisionDetector.h"
#include "match/heroes/HeroArrowSpeedIndicator.h"
#include "match/heroes/HeroFateHost.h"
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
#include "match/hosts/MatchHosts.h"
#include "match/items/GamePlayEntity_Classes.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/attached/ItemArmorTrail.h"
#include "match/items/attached/ItemHornEntity.h"
#include "match/items/attached/ItemLightning.h"
#include "match/items/attached/ItemMummyParts.h"
#include "match/items/powers/ECamouflage_Image.h"
#include "match/items/powers/EChainLightning_Line.h"
#include "match/items/powers/ECriticalSuperiority_Collider.h"
#include "match/items/powers/EResurrection_Feedback.h"
#include "match/items/powers/Entity_Attack.h"
#include "match/items/powers/Entity_BountyKill.h"
#include "match/items/powers/Entity_BuffEfficiency.h"
#include "match/items/powers/Entity_Camouflage.h"
#include "match/items/powers/Entity_CriticalSuperiority.h"
#include "match/items/powers/Entity_Electricity.h"
#include "match/items/powers/Entity_EnergyRecovery.h"
#include "match/items/powers/Entity_Heal.h"
#include "match/items/powers/Entity_Life.h"
#include "match/items/powers/Entity_LightningChains.h"
#include "match/items/powers/Entity_Mines.h"
#include "match/items/powers/Entity_Missiles.h"
#include "match/items/powers/Entity_PiercingHit.h"
#include "match/items/powers/Entity_Rampart.h"
#include "match/items/powers/Entity_Redirection.h"
#include "match/items/powers/Entity_Resurrection.h"
#include "match/items/powers/Entity_Statue.h"
#include "match/items/powers/Entity_Teleportation.h"
#include "match/items/powers/GPE_ActivationFeedback.h"
#include "match/items/powers/GPE_GenericFeedback.h"
#include "match/items/powers/PlayerSpell_GuardianShield.h"
#include "match/items/powers/PlayerSpell_PathwaySwitch.h"
#include "match/items/powers/PlayerSpell_VisionMarker.h"
#include "match/items/slots/ItemBomb.h"
#include "match/items/slots/ItemCatalyst.h"
#include "match/items/slots/ItemMissile.h"
#include "match/items/slots/ItemShopPanel.h"
#include "match/items/slots/Player_Items.h"
#include "match/modes/LocalMatch.h"
#include "match/modes/OnlineMatch.h"
#include "match/modes/ReplayMatch.h"
#include "match/modes/TrainingMatch.h"
#include "match/replays/GameHistoryPanel.h"
#include "match/replays/ReplayUI.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/EndGameEntityRenderer.h"
#include "match/session/GameBehaviour.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/GoColliderIndexed.h"
#include "match/session/ResourceItem.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/session/ShopItemProgressBar.h"
#include "match/spells/common/TriggerZone.h"
#include "match/spells/framework/QTE_Success.h"
#include "match/spells/framework/SpellBase.h"
#include "match/spells/map_objects/MapObjectHooks.h"
#include "match/spells/map_objects/SpellBushSpikeBomb.h"
#include "match/spells/map_objects/SpellDrill.h"
#include "match/spells/map_objects/SpellGoule.h"
#include "match/spells/map_objects/SpellOctopus.h"
#include "match/spells/map_objects/SpellTerraforming.h"
#include "match/spells/marks/SpellClimber.h"
#include "match/spells/marks/SpellDeadlyGrip.h"
#include "match/spells/marks/SpellTimeInSuspension.h"
#include "match/spells/projectiles/ProjectileSpellComponents.h"
#include "match/spells/zones/SpellPoison.h"
#include "match/spells/zones/SpellSeeds.h"
#include "match/spells/zones/ZoneArea.h"
#include "match/sync/NetSync_ReceiveAndPlay.h"
#include "match/sync/NetSync_SampleAndSend.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/tutorial/CameraVideoTuto.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialGameStep1.h"
#include "match/tutorial/TutorialGameStep2.h"
#include "match/tutorial/TutorialGameStep3.h"
#include "match/tutorial/TutorialGameStep4.h"
#include "match/tutorial/TutorialGameStep5.h"
#include "match/tutorial/TutorialGameStep6.h"
#include "match/tutorial/TutorialGameStep7.h"
#include "match/tutorial/TutorialGameStep8.h"
#include "match/tutorial/TutorialProGameStep1.h"
#include "match/tutorial/TutorialProGameStep2.h"
#include "match/tutorial/TutorialProGameStep3.h"
#include "match/tutorial/TutorialProGameStep4.h"
#include "match/tutorial/TutorialProGameStep5.h"
#include "match/tutorial/TutorialProGameStep6.h"

// Every match component, in subsystem order: session, heroes, control, arena, sync, then the
// spells, items and powers by id. A base class comes before the classes derived from it.
void RegisterMatchComponents() {
    // What each floor asks of the floors above it.
    InstallMatchHosts();
    // session
    GoColliderIndexed::Register();
    // No header named after GoCIRoundBased is included, so the class arrives through a header with
    // another name. The same goes for CoreDefense, HeroShadow, JungleVision and several more
    // below. Search for the declaration before dropping an include that seems to have no user
    // here.
    GoCIRoundBased::Register();
    // The turn manager's link to the HUD is typed by the control's HUD, above the session.
    Round_Manager::Register().Member("Players_UI", &Round_Manager::Players_UI);
    // The chained Member call above is the exception, made for a member whose type lives on a
    // higher floor. The other Register calls in this list stand alone.
    Base_Manager::Register();
    Resources_Manager::Register();
    ResourceItem::Register();
    ShopItemProgressBar::Register();
    GameFunctionsController::Register();
    Analytics_Manager::Register();
    EndGame::Register();
    EndGameEntityRenderer::Register();
    // Stores the pointer only; no match is played here. Before this line runs,
    // MatchEntry::PlayHeadlessLocalMatch logs a warning and returns an empty optional. The four
    // Play functions handed over in this list share the HeadlessMatch signature, so the compiler
    // accepts one of them in the wrong slot: the replay run passed to InstallHeadlessMatch would
    // build and then be played as the local match.
    MatchEntry::InstallHeadlessMatch(&LocalMatch::Play);
    // session: the holder of the online session
    GameBehaviour::Register();
    // Has a slot of its own, so it neither replaces the local run nor depends on it. This kind of
    // run expects a client that is already logged in, and nothing at this point checks for that.
    MatchEntry::InstallHeadlessOnlineMatch(&OnlineMatch::Play);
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
    // An ordinary entry in spite of its name: it is registered unconditionally, like its
    // neighbours. Deleting it as leftover test code would take the class out of what the client
    // registers.
    test_arrowHero::Register();
    ForceArrow::Register();
    StackingForceManager::Register();
    // control
    PlayerControl::Register();
    Player_UI::Register();
    // control: the match HUD (shop, level-up button, menu, tooltips, small feedbacks)
    RegisterHudComponents();
    // control: spawn points
    SpwanScript::Register();
    // arena
    TowerScript::Register();
    Tower_DefenseCollider::Register();
    CoreScript::Register();
    CoreDefense::Register();
    // The Tower_ classes are not kept together. This one and Tower_Bullet come after the core's
    // classes, while Tower_BuffCollider and Tower_CatalyseurCollider sit in the next group with
    // the portal buffs. Look at their base classes before gathering them in one place.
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
    // arena: camps, obstacles, portal buffs
    Jungle::Register();
    JungleVision::Register();
    JungleBounceOnHit::Register();
    LD_NoTimerLimit::Register();
    CollidableObstacle::Register();
    ObstaclesParent::Register();
    ObstacleShake::Register();
    ObstacleHighLight::Register();
    SliderObstacle::Register();
    ObstaclesContainer::Register();
    ObstacleGroup::Register();
    Tower_BuffCollider::Register();
    Tower_CatalyseurCollider::Register();
    PortalBuffAnim::Register();
    // arena: vision, fog and bushes
    VisionCollider::Register();
    FogClear::Register();
    FogPlane::Register();
    // Listed with the bushes although its name begins like those of the spell components, so a
    // look through the spells section alone will not find it.
    SpellGrowForest_Trigger::Register();
    Bush::Register();
    BushTapDetector::Register();
    // arena: map events (the octopus, redirectors and boost bumpers)
    Octupus_Manager::Register();
    OctopusSelect_Manager::Register();
    OctopusSelect::Register();
    Tentacle::Register();
    TentacleCollider::Register();
    TentacleAttack::Register();
    TentacleImpact::Register();
    GenericRedirectingCollider::Register();
    RedirectingColliderEdge::Register();
    RedirectingCollider::Register();
    BoostBumper::Register();
    // sync
    NetSync_SampleAndSend::Register();
    NetSync_ReceiveAndPlay::Register();
    ReplayUI::Register();
    GameBarHistory::Register();
    GameBarTV::Register();
    GameHistoryPanel::Register();
    MatchsTV::Register();
    // Plays back the container file named by options.replayFrom. A local headless run writes such
    // a container when its recordReplayTo is set, so the two runs can be chained: record to a path
    // with the first, then give the same path to this one.
    MatchEntry::InstallHeadlessReplay(&ReplayMatch::Play);
    Network_Synchronizator::Register();
    AI::Register();
    // sync: the computer player and the session of the game against it
    PlayerAI::Register();
    // Lets GameBehaviour start a game against the computer while knowing only the base type Game.
    // The lambda captures nothing, so it holds no reference that could go stale, and each call
    // builds a new session that the caller owns through the unique_ptr. The factory has no value
    // from this function until this line has run, so it belongs to start-up, before such a session
    // is requested.
    GameBehaviour::aiSessionFactory = [](bool tutorial) -> std::unique_ptr<Game> {
        // The declared return type turns the GameAI pointer into a Game pointer here, which
        // compiles only while GameAI derives publicly from Game. The owner later deletes the
        // session through that base pointer, so Game's destructor has to be virtual. The tutorial
        // flag is passed on unchanged.
        return std::make_unique<GameAI>(tutorial);
    };
    // Separate from the factory just above: the factory serves sessions that GameBehaviour opens,
    // while this pointer serves callers of PlayHeadlessTrainingMatch. Installing one does not
    // provide the other.
    MatchEntry::InstallHeadlessTrainingMatch(&TrainingMatch::Play);
    // spells: the registry and the spells' scene components; the spells themselves are built
    // by id from the registry's factory table (HeroSpellsManagerFactory.cpp)
    HeroSpellsManager::Register();
    // A new spell needs its entry in the factory table in any case. It needs a line in these
    // sections only when it brings a scene component of its own, as the feedback classes here do.
    QTE_Success::Register();
    PassiveSpellActivationFeedback::Register();
    SpellOctopusFeedback::Register();
    // spells: the map-object spells' scene objects, and the camps' and bushes' notices to the
    // heroes' spells
    SpellGouleEntity::Register();
    SpellDrill_Detector::Register();
    SpellBushSpikeBomb_Bomb::Register();
    SpellTerraforming_Obstacle::Register();
    // An Install call among Register calls: it connects code rather than adding a class. The camps
    // and bushes are registered in the arena section, below the spells, and their notices reach
    // the heroes' spells through these hooks.
    MapObjectHooks::Install();
    // spells: the projectile and blast spells' areas, waves, weapons and bullets
    RegisterProjectileSpellComponents();
    // zone and mark spells: their areas, seeds and the trigger zone they stand on
    TriggerZone::Register();
    SpellHealingSpotArea::Register();
    SpellTerritoryArea::Register();
    SpellSeedBehaviour::Register();
    SpellPoisonCloud::Register();
    SpellTimeInSuspensionTrigger::Register();
    SpellDeadlyGripFeedback::Register();
    SpellClimberLine::Register();
    // powers: the manager, the power classes by id, their visuals
    GamePlayEntity_Manager::Register();
    using M = GamePlayEntity_Manager;
    // Ties a power class to its numeric id, with the class as the template argument and the id as
    // the call's argument. Each pair is written by hand, so a copied line needs both halves
    // changed: with only the class changed, two classes would claim one id and the new power's id
    // would have none. A new power needs its include, its ENTITY_ constant in
    // GamePlayEntity_Manager and a line in this block.
    GamePlayEntity_Classes::Register<Entity_PiercingHit>(M::ENTITY_PIERCING_HIT);
    GamePlayEntity_Classes::Register<Entity_Missiles>(M::ENTITY_MISSILES);
    // Class and constant do not always mirror each other: Entity_LightningChains goes with
    // ENTITY_CHAIN_LIGHTNING. Match them by meaning, not by rewriting the name.
    GamePlayEntity_Classes::Register<Entity_LightningChains>(M::ENTITY_CHAIN_LIGHTNING);
    GamePlayEntity_Classes::Register<Entity_Heal>(M::ENTITY_HEAL);
    GamePlayEntity_Classes::Register<Entity_Camouflage>(M::ENTITY_CAMOUFLAGE);
    GamePlayEntity_Classes::Register<Entity_CriticalSuperiority>(M::ENTITY_CRITICAL_SUPERIORITY);
    GamePlayEntity_Classes::Register<Entity_EnergyRecovery>(M::ENTITY_ENERGY_RECOVERY);
    GamePlayEntity_Classes::Register<Entity_Rampart>(M::ENTITY_RAMPART);
    GamePlayEntity_Classes::Register<Entity_Attack>(M::ENTITY_ATTACK);
    GamePlayEntity_Classes::Register<Entity_BountyKill>(M::ENTITY_BOUNTY_KILL);
    GamePlayEntity_Classes::Register<Entity_Mines>(M::ENTITY_MINES);
    GamePlayEntity_Classes::Register<Entity_Redirection>(M::ENTITY_REDIRECTION);
    GamePlayEntity_Classes::Register<Entity_Life>(M::ENTITY_LIFE);
    GamePlayEntity_Classes::Register<Entity_Statue>(M::ENTITY_STATUE);
    GamePlayEntity_Classes::Register<Entity_BuffEfficiency>(M::ENTITY_BUFF_EFFICIENCY);
    GamePlayEntity_Classes::Register<Entity_Electricity>(M::ENTITY_ELECTRICITY);
    GamePlayEntity_Classes::Register<Entity_Teleportation>(M::ENTITY_TELEPORTATION);
    GamePlayEntity_Classes::Register<Entity_Resurrection>(M::ENTITY_RESURRECTION);
    // From here the section returns to plain components, registered by class and without an id.
    // That includes the PlayerSpell_ classes, which have no ENTITY_ constant in the block above.
    GPE_ActivationFeedback::Register();
    GPE_GenericFeedback::Register();
    ECamouflage_Image::Register();
    PlayerSpell_PathwaySwitch::Register();
    PlayerSpell_GuardianShield::Register();
    EResurrection_Feedback::Register();
    ECriticalSuperiority_Collider::Register();
    PlayerSpell_VisionMarker::Register();
    PlayerSpell_ClarityIndicator::Register();
    // items: the slots (the item classes by id are in Player_ItemsFactory.cpp)
    Player_Items::Register();
    // These are the scene entities of slot items, not the items themselves. An item that places
    // nothing of its own in the scene needs only its entry in the item factory.
    ItemBombEntity::Register();
    ItemMissileEntity::Register();
    ItemCatalystEntity::Register();
    // items: the HUD's item shop window
    ItemShopPanel::Register();
    // hero-attached items and powers: their scene components
    EChainLightning_Line::Register();
    ItemArmorTrail::Register();
    ItemHornEntity::Register();
    // The class name is spelled differently from its header, ItemLightning.h, so a search for the
    // header's spelling misses this line. SpwanScript and Octupus_Manager also have to be searched
    // for exactly as written.
    ItemLigthningEntity::Register();
    ItemMummyLine::Register();
    ItemMummyStake::Register();
    ItemMummySpikes::Register();
    // tutorial: the match scene's hub
    TutorialGame::Register();
    TutorialGameStep1::Register();
    TutorialGameStep2::Register();
    TutorialGameStep3::Register();
    TutorialGameStep4::Register();
    TutorialGameStep5::Register();
    TutorialGameStep6::Register();
    TutorialGameStep7::Register();
    // The tutorial steps are not in numeric order: TutorialProGameStep3 to TutorialProGameStep6
    // come before TutorialGameStep8, and TutorialProGameStep1 and TutorialProGameStep2 follow it.
    // Check which step derives from which before sorting them, since a base has to stay above its
    // derived classes.
    TutorialProGameStep3::Register();
    TutorialProGameStep4::Register();
    TutorialProGameStep5::Register();
    TutorialProGameStep6::Register();
    TutorialGameStep8::Register();
    TutorialProGameStep1::Register();
    TutorialProGameStep2::Register();
    CameraVideoTuto::Register();
}
