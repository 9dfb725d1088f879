// The registry of sides and pieces: set-up at the start of a match, look-ups, changes of side.
#include "match/control/PlayerControl.h"

#include <algorithm>
#include <stdexcept>

#include "core/Statics.h"
#include "data/GDDefines.h"
#include "data/HeroInfo_Manager.h"
#include "engine/RectTransform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/arena/CoreScript.h"
#include "match/control/ControlHost.h"
#include "match/control/MatchMoveHost.h"
#include "match/control/MatchPointer.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Game.h"
#include "match/session/MatchLayers.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/effects/FluidLayer.h"

// Set in Awake and cleared in OnDestroy or by the statics' reset below; callers of Instance() must
// expect null outside that span.
engine::Ref<PlayerControl> PlayerControl::instance;
const core::Vector3 PlayerControl::kRestingArrowScale{1.28f, 1.0f, 1.0f};

namespace {
// The constant exists only for its initializer, which registers the reset while the program's
// statics are being set up.
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("PlayerControl::instance", [] { PlayerControl::instance.reset(); });
    return true;
}();

// These paths are looked up exactly as written, so their spelling has to follow the names of the
// scene's objects.
constexpr const char* kCanvasPath = "GameCanvas";
constexpr const char* kHeroesContainerPath =
    "GameCanvas/GameCanvasContent/Elements/Heroes_Container";
constexpr const char* kTowersContainerPath =
    "GameCanvas/GameCanvasContent/Map/Map_Elements/pref_Towers_Container/TowersCointainer";
constexpr const char* kHeroesDeadContainerPath = "HeroesDead_Container";

engine::Transform* FindTransform(const char* path) {
    engine::GameObject* found = engine::GameObject::Find(path);
    return found == nullptr ? nullptr : found->transform();
}
}  // namespace

void PlayerControl::Awake() {
    instance = this;
    // The arena's layers and their matrix belong to the match scene's physics world.
    MatchLayers::Apply();
    // A press on the arena reaches the hero, tower or core under it.
    MatchPointer::InstallSceneRaycaster();
    // Must be known before Start, because SetUpRegistry splits the heroes into local and opposing
    // by this side. Without a session the local side is PLAYER_1.
    player_owner = Game::instance != nullptr ? Game::instance->localPlayerID : PLAYER_ID::PLAYER_1;
}

void PlayerControl::Start() {
    SetUpRegistry();
    // The host answers from this registry, so it is handed over only once the registry is set up.
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->SetHost(&MatchMoveHost::Shared());
    }
}

void PlayerControl::OnDestroy() {
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        // Only the host that Start installed is taken back; one that something else has set since
        // then stays.
        if (sync->Host() == &MatchMoveHost::Shared()) {
            sync->SetHost(nullptr);
        }
    }
    // Another registry may have put itself in instance by its own Awake before this one goes. Then
    // the instance and the scene raycaster belong to it, and removing them here would leave its
    // arena deaf to presses.
    if (instance == this) {
        instance.reset();
        MatchPointer::RemoveSceneRaycaster();
    }
}

void PlayerControl::Update() {
    InputStep();
}

// Builds the registry in an order that matters: containers first, then the heroes found under
// theirs, the lists by side, the heroes' own set-up, and the towers last. A container that is not
// found leaves its field as it was, and without a heroes' container the lists are simply empty.
void PlayerControl::SetUpRegistry() {
    if (engine::GameObject* canvas = engine::GameObject::Find(kCanvasPath)) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(canvas->transform())) {
            canvasRect = rect;
        }
    }
    if (engine::Transform* heroes = FindTransform(kHeroesContainerPath)) {
        transform_HeroesContainer = heroes;
    }
    if (engine::Transform* towers = FindTransform(kTowersContainerPath)) {
        transform_TowersContainer = towers;
    }
    if (engine::Transform* dead = FindTransform(kHeroesDeadContainerPath)) {
        transform_HeroesDeadContainer = dead;
    }

    // New list objects replace the old ones, so a reference taken earlier from
    // playerHeroesScriptList() does not follow the new set-up.
    playerHeroes_ = std::make_shared<HeroList>();
    opponentHeroes_ = std::make_shared<HeroList>();
    globalHeroesScriptList.clear();
    heroesIDsDict.clear();
    std::vector<HeroScript*> heroes;
    if (engine::Transform* container = transform_HeroesContainer.get()) {
        for (int32_t i = 0; i < container->childCount(); ++i) {
            if (auto* hero = container->GetChild(i)->gameObject()->GetComponent<HeroScript>()) {
                heroes.push_back(hero);
            }
        }
    }
    // The split reads each hero's owner before InitHeroWithHeroInfo runs, so the owner must
    // already be right at this point. Any owner other than the local side counts as an opponent.
    for (HeroScript* hero : heroes) {
        (hero->owner == player_owner ? *playerHeroes_ : *opponentHeroes_).emplace_back(hero);
        globalHeroesScriptList.emplace_back(hero);
    }

    heroesScriptDict.clear();
    // The dictionary shares the two list objects and does not copy them; heroesScriptList(side)
    // and the local or opposing list therefore show the same changes.
    heroesScriptDict[player_owner] = playerHeroes_;
    heroesScriptDict[player_opponent()] = opponentHeroes_;

    // The flags start as they stand after a finished move: everything at rest and an action left
    // to take.
    isRemainingAction = true;
    areAllHeroesImmobile = true;
    areAllSpellFinished = true;
    areAllSpellNotActivated = true;
    isRepositioningHeroes = false;

    // The index runs over both sides in the container's child order, so reordering the children
    // changes which index a hero is set up with. If two heroes shared a uniqueID, the later one
    // would take the entry in the map.
    for (size_t i = 0; i < heroes.size(); ++i) {
        heroes[i]->InitHeroWithHeroInfo(static_cast<int32_t>(i), true, true, false);
        heroesIDsDict[heroes[i]->uniqueID] = heroes[i];
    }
    for (const auto& hero : *opponentHeroes_) {
        hero->set_OpponentVisibility(false, false);
    }
    numberOfHeroesMovedThisRound = 0;

    towerList.clear();
    // Without a host the error is logged and the tower list stays empty; the rest of the registry
    // still works.
    if (ControlHost* host = ControlHost::Required("the registry's set-up")) {
        host->GatherTowers(*this);
    }
}

PlayerControl::PLAYER_ID PlayerControl::player_opponent() const {
    return player_owner == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
}

// In mode AI a missing turn manager makes IsPlayerTurn false, so the answer is then the opponent,
// as during the computer's turn.
PlayerControl::PLAYER_ID PlayerControl::player_owner_AI() const {
    if (GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::AI && !IsPlayerTurn()) {
        return player_opponent();
    }
    return player_owner;
}

bool PlayerControl::IsPlayerTurn() const {
    const Round_Manager* rounds = Round_Manager::instance.get();
    return rounds != nullptr && rounds->player_turn == player_owner;
}

PlayerControl::HeroList& PlayerControl::heroesScriptList(PLAYER_ID owner) {
    const auto found = heroesScriptDict.find(owner);
    if (found == heroesScriptDict.end() || !found->second) {
        throw std::out_of_range("PlayerControl::heroesScriptList: no such side");
    }
    return *found->second;
}

// Overwrites the contents of the shared list and keeps the object, so the local or opposing list
// changes with it.
void PlayerControl::SetHeroesScriptList(PLAYER_ID owner, const HeroList& list) {
    heroesScriptList(owner) = list;
}

void PlayerControl::StandOnSpawnPoints(PLAYER_ID side,
                                       const std::vector<HeroScript*>& heroes) const {
    const auto& spawners = side == PLAYER_ID::PLAYER_1 ? player1Spwaners : player2Spwaners;
    // Stops at the shorter of the two: with five heroes and four points the fifth stays where it
    // is. A null hero or point is skipped without shifting the pairs after it.
    for (size_t i = 0; i < heroes.size() && i < spawners.size(); ++i) {
        if (const engine::GameObject* point = spawners[i].get(); point && heroes[i]) {
            heroes[i]->transform()->SetPosition(point->transform()->position());
        }
    }
}

HeroScript* PlayerControl::hero(int32_t heroID) const {
    return heroesIDsDict.at(heroID).get();
}

std::vector<TowerScript*> PlayerControl::PlayerTowersList(PLAYER_ID player) const {
    const ControlHost* host = ControlHost::Required("a side's towers");
    return host != nullptr ? host->SideTowers(*this, player) : std::vector<TowerScript*>{};
}

std::vector<engine::GameObject*> PlayerControl::GetOpponentTowers(PLAYER_ID player) const {
    const ControlHost* host = ControlHost::Required("the opponent's towers");
    return host != nullptr ? host->OpponentTowers(*this, player)
                           : std::vector<engine::GameObject*>{};
}

// Any side other than PLAYER_1 gets the second core.
CoreScript* PlayerControl::PlayerCoreScript(PLAYER_ID player) const {
    return player == PLAYER_ID::PLAYER_1 ? corePlayer1.get() : corePlayer2.get();
}

float PlayerControl::recallTime() const {
    return GDDefines::GetFloat("HERO_BACK_TIMER");
}

// Goes over both sides' heroes, reads the roster row that fits each one's slot and tier, and keeps
// the largest value. The maximum starts at 0, which is also the answer when no hero has a row.
float PlayerControl::GetHeroMaxStats(const std::string& stat) const {
    const HeroInfo_Manager& roster = HeroInfo_Manager::instance();
    float result = 0.0f;
    for (const auto& hero : globalHeroesScriptList) {
        if (!hero) {
            continue;
        }
        const bool side1 = hero->owner == PLAYER_ID::PLAYER_1;
        // The second side's ids follow the first side's, so its offset is taken off to get a slot:
        // with four heroes a side, id 6 is slot 2.
        const int32_t slot =
            side1 ? hero->uniqueID : hero->uniqueID - HeroInfo_Manager::HEROES_PER_PLAYER;
        // Tiers count from 1 and rows from 0: a hero of tier 3 reads row 2.
        const int32_t level = hero->heroEntityTier - 1;
        // A slot or tier outside the roster's rows has no row to read.
        if (slot < 0 || slot >= HeroInfo_Manager::HEROES_PER_PLAYER || level < 0 ||
            level >= HeroInfo_Manager::LEVEL_COUNT) {
            continue;
        }
        const auto& rows = side1 ? roster.player1LevelUpInfo : roster.player2LevelUpInfo;
        const HeroInfo_Manager::HeroInfoPtr& row =
            rows[static_cast<size_t>(slot)][static_cast<size_t>(level)];
        if (!row) {
            continue;
        }
        float value = 0.0f;
        if (stat == "max_life") {
            value = static_cast<float>(row->base_HP);
        } else if (stat == "attack") {
            value = static_cast<float>(row->base_heroAttack);
        } else if (stat == "vision") {
            value = static_cast<float>(row->base_visionRange);
        } else if (stat == "speed") {
            value = row->base_speed;
        } else if (stat == "impactForce") {
            value = static_cast<float>(row->impactForce);
        }
        result = std::max(result, value);
    }
    return result;
}

// Null when nothing is selected, and also when the selected object carries no HeroScript.
HeroScript* PlayerControl::SelectedHero() const {
    engine::GameObject* selected = goSelectedHero.get();
    return selected == nullptr ? nullptr : selected->GetComponent<HeroScript>();
}

// Changes the side and the map's look only. The hero lists keep their roles until SwitchList is
// called, so a full change of side needs both.
void PlayerControl::SetPlayerOwner(PLAYER_ID side) {
    player_owner = side;
    if (engine::Transform* container = transform_TowersContainer.get()) {
        for (int32_t i = 0; i < container->childCount(); ++i) {
            engine::Transform* image = container->GetChild(i)->Find("Image");
            if (image == nullptr) {
                continue;
            }
            if (auto* graphic = image->gameObject()->GetComponent<engine::Image>()) {
                // Only the alpha is touched, so a tower image that was faded becomes opaque and
                // keeps its colour.
                graphic->color.a = 1.0f;
            }
        }
    }
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->SetMapColor();
    }
}

void PlayerControl::SwitchList() {
    // Exchanges the two pointers while heroesScriptDict stays as it is, since its lists are keyed
    // by the real side. After SetPlayerOwner to the other side, this makes the local list and
    // heroesScriptDict[player_owner] the same object again. A second call undoes the first.
    std::swap(playerHeroes_, opponentHeroes_);
}

// The strings are the names under which the fields are registered, so renaming a C++ field leaves
// its string as it is, odd spellings included.
void PlayerControl::Register() {
    engine::ComponentRegistry::Register<PlayerControl>("PlayerControl")
        .Member("transformMovingHeroContainer", &PlayerControl::transformMovingHeroContainer)
        .Member("corePlayer1", &PlayerControl::corePlayer1)
        .Member("_prefabFluidImpulsion", &PlayerControl::_prefabFluidImpulsion)
        .Member("_fluidLayer", &PlayerControl::_fluidLayer)
        .Member("corePlayer2", &PlayerControl::corePlayer2)
        .Member("goHeroArrow", &PlayerControl::goHeroArrow)
        .Member("textHeroArrowCount", &PlayerControl::textHeroArrowCount)
        .Member("goHeroArrowLight", &PlayerControl::goHeroArrowLight)
        .Member("MoveAmplitudeRatioCurve", &PlayerControl::MoveAmplitudeRatioCurve)
        .Member("particleSpawnCount", &PlayerControl::particleSpawnCount)
        .Member("player1Spwaners", &PlayerControl::player1Spwaners)
        .Member("player2Spwaners", &PlayerControl::player2Spwaners)
        .Member("jungleSpawners", &PlayerControl::jungleSpawners)
        .Member("recallParticle", &PlayerControl::recallParticle)
        .Member("panel_TimerRecall", &PlayerControl::panel_TimerRecall)
        .Member("_prefabFluidImpulsion", &PlayerControl::_prefabFluidImpulsion)
        .Member("_fluidLayer", &PlayerControl::_fluidLayer)
        .Member("lastRange", &PlayerControl::lastRange)
        .Member("delayBeforeApplyJungleBuff", &PlayerControl::delayBeforeApplyJungleBuff);
}
