/*
 * Runs the octopus through a match: when it surfaces, which tentacles rise, how strikes add up and
 * when it dives or is beaten. Each switch of turn looks the round up in octopusStats and may start
 * a surfacing or a dive, both coroutines; lastDisappearance_ lets a surfacing wait for the dive
 * before it. The client that draws the tentacles records them, and Play raises the same ones from
 * the record. Live and played-back strikes arrive through the same event, and hitCount against
 * startNumberOfTentacles decides the defeat, which turns the striker into an octopus.
 */
#include "match/arena/Octupus_Manager.h"

#include "match/session/Round_Manager.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "app/bus/Messenger.h"
#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Statics.h"
#include "data/GDDefines.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/OctopusSelect_Manager.h"
#include "match/arena/OctopusTentacle.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/MatchDefines.h"
#include "match/session/MatchEvents.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/widgets/WidgetSteps.h"

engine::Ref<Octupus_Manager> Octupus_Manager::instance;

namespace {

constexpr const char* kLog = "arena";

// Without a GameFunctionsController the octopus counts as switched on.
bool OctopusEnabled() {
    const GameFunctionsController* features = GameFunctionsController::instance.get();
    return features == nullptr || features->IsOctopusActive();
}

bool IsAIGame() {
    return GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::AI;
}

// A tentacle index as a record carries it; false for anything but a decimal int.
bool ParseIndex(const std::string& text, int32_t& value) {
    // The whole text must be used up: "3" reads as 3, while "3a" stops before the letter and is
    // refused, as is an empty text.
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// The wait of a surfacing for the dive under way when it started (not for a dive started
// after it, such as the one of a jump on the same switch); one frame when there is none.
engine::Routine WaitForDiveBefore(engine::Coroutine dive) {
    if (dive.isRunning()) {
        co_await dive;
    } else {
        co_await engine::NextFrame();
    }
}

}  // namespace

std::function<void(float)>& Octupus_Manager::ObstaclesArrival() {
    // The initialiser runs once, at the first call, so the reset is registered once. The reset
    // itself calls ObstaclesArrival, which C++ allows only after the static has been initialised,
    // so it must not run during the registration.
    static std::function<void(float)> reaction = [] {
        core::Statics::Register("Octupus_Manager::ObstaclesArrival",
                                [] { ObstaclesArrival() = nullptr; });
        return std::function<void(float)>();
    }();
    return reaction;
}

void Octupus_Manager::Awake() {
    instance = this;
}

void Octupus_Manager::Start() {
    instance = this;
    // The flag keeps a second Start from adding the listener twice, which would count each switch
    // of turn double.
    if (!subscribed_) {
        Messenger::AddListener(MatchEvents::ON_SWITCH_TURN, this, &Octupus_Manager::OnSwitchTurn);
        subscribed_ = true;
    }
    // A tentacle's index is its place in the list, and strikes, draws and records all name it by
    // that number. An empty slot keeps its number, so the others do not shift.
    for (size_t i = 0; i < tentacles.size(); ++i) {
        if (tentacles[i]) {
            tentacles[i]->SetTentacleIndex(static_cast<int32_t>(i));
        }
    }
    tentaclesGoldValue = {"TENTACLE_A", "TENTACLE_B", "TENTACLE_C", "TENTACLE_D"};
    // Starting as dead makes the first Surface set hitCount to 0 and begin listening for strikes.
    isDead = true;
    // Down until the first surfacing.
    DesactiveTentacles();
    octopusStats.clear();
    // Server data: an entry that does not read is left out with a warning.
    try {
        if (MatchDefines::Has("OCTOPUS_STATS")) {
            if (const core::ListPtr entries = GDDefines::GetArray("OCTOPUS_STATS")) {
                for (const core::Value& entry : *entries) {
                    // The inner try costs only the entry that fails; the outer one covers the list
                    // itself. Entries are keyed by their starting round, so of two with the same
                    // round the later one stays.
                    try {
                        octopusStats[HashtableExtensions::getInt(entry, "round_start")] = entry;
                    } catch (const std::exception& e) {
                        core::Log::Warning(kLog, std::string("OCTOPUS_STATS entry: ") + e.what());
                    }
                }
            }
        }
    } catch (const std::exception& e) {
        core::Log::Warning(kLog, std::string("OCTOPUS_STATS: ") + e.what());
    }
}

void Octupus_Manager::OnDestroy() {
    if (subscribed_) {
        Messenger::RemoveListener(MatchEvents::ON_SWITCH_TURN, this,
                                  &Octupus_Manager::OnSwitchTurn);
        subscribed_ = false;
    }
    Listen(false);
    // Another manager may have taken the static reference since; only its current holder clears
    // it.
    if (instance.get() == this) {
        instance.reset();
    }
}

// The flag makes repeated calls harmless: one listener at most is added, so a strike is not
// counted twice, and one is removed only if it was added.
void Octupus_Manager::Listen(bool on) {
    if (on && !listening_) {
        Messenger::AddListener(MatchEvents::ON_TENTACLE_HIT, this, &Octupus_Manager::OnTentacleHit);
    } else if (!on && listening_) {
        Messenger::RemoveListener(MatchEvents::ON_TENTACLE_HIT, this,
                                  &Octupus_Manager::OnTentacleHit);
    }
    listening_ = on;
}

float Octupus_Manager::GetOctopusStat(const std::string& stat) const {
    // Before any round has chosen its stats there is no table to read, and each stat is 0.
    if (!octopusCurrentStats.IsTable()) {
        return 0.0f;
    }
    try {
        return HashtableExtensions::getFloat(octopusCurrentStats, stat);
    } catch (const std::exception& e) {
        core::Log::Warning(kLog, "octopus stat " + stat + ": " + e.what());
        return 0.0f;
    }
}

// An unreadable duration becomes 0, which the callers take as a jump without tentacles.
static int32_t Duration(const core::Value& entry) {
    try {
        return HashtableExtensions::getInt(entry, "round_duration");
    } catch (const std::exception& e) {
        core::Log::Warning(kLog, std::string("octopus round_duration: ") + e.what());
        return 0;
    }
}

void Octupus_Manager::OnSwitchTurn(int round) {
    // Counts down to the dive. A duration of 3 found at round 5 sets 3; rounds 6 and 7 bring it to
    // 2 and 1, and round 8 to 0, which starts the dive. Further switches go below 0 and start
    // none.
    nbRoundsBeforeRepop -= 1;
    const auto found = octopusStats.find(round);
    bool jumpOnly = false;
    if (found != octopusStats.end()) {
        octopusCurrentStats = found->second;
        nbRoundsBeforeRepop = Duration(found->second);
        jumpOnly = nbRoundsBeforeRepop == 0;
        const PlayerControl* control = PlayerControl::Instance();
        const bool localTurn = control != nullptr && control->IsPlayerTurn();
        // A surfacing with tentacles starts only where they are drawn: on the client whose turn it
        // is, or in a game against the computer. The other client gets it from the record. A jump
        // draws nothing and so leaves no record, which is why each client starts it for itself.
        if (localTurn || IsAIGame() || jumpOnly) {
            // Must start before lastDisappearance_ is overwritten below: it is to wait for the
            // previous dive, not for the one that ends its own jump.
            StartCoroutine(ActivateOctopus());
        }
    }
    // A jump schedules its own dive kJumpOnlyTime seconds ahead; a stay whose countdown has just
    // run out dives with no delay.
    if (jumpOnly) {
        lastDisappearance_ = StartCoroutine(DesactiveOctopus(kJumpOnlyTime));
    } else if (nbRoundsBeforeRepop == 0) {
        lastDisappearance_ = StartCoroutine(DesactiveOctopus(0.0f));
    }
}

engine::Routine Octupus_Manager::ActivateOctopus() {
    if (!OctopusEnabled()) {
        co_return;
    }
    co_await WaitForDiveBefore(lastDisappearance_);
    nbRoundsBeforeRepop = Duration(octopusCurrentStats);
    // A duration of 0 shows only the body's jump, with the tentacles kept down.
    ShowOctopus(nbRoundsBeforeRepop != 0);
}

void Octupus_Manager::Replay_Surfacing(std::vector<int32_t> indices) {
    if (!OctopusEnabled()) {
        return;
    }
    // The strikes that the deciding client made right after its draw come in the same move and
    // may be due in the same frame as the draw: a surfacing put off by a frame missed them here
    // (no count, no form), so the two clients counted different strikes from then on.
    if (lastDisappearance_.isRunning()) {
        StartCoroutine(Replay_ActivateOctopus(std::move(indices)));
    } else {
        Replay_Surface(indices);
    }
}

engine::Routine Octupus_Manager::Replay_ActivateOctopus(std::vector<int32_t> indices) {
    if (!OctopusEnabled()) {
        co_return;
    }
    co_await WaitForDiveBefore(lastDisappearance_);
    Replay_Surface(indices);
}

void Octupus_Manager::Replay_Surface(const std::vector<int32_t>& indices) {
    // The record of a surfacing can play back before this client's own switch of turn has
    // chosen the surfacing's stats: take them from the round it announces.
    if (const Round_Manager* rounds = Round_Manager::instance.get()) {
        // The present round is tried before the next one. With the counter still at 4 and an entry
        // for round 5, the first lookup fails and the second finds it. If neither has an entry,
        // the stats stay as they were.
        for (int round : {rounds->roundCounter, rounds->roundCounter + 1}) {
            if (const auto found = octopusStats.find(round); found != octopusStats.end()) {
                octopusCurrentStats = found->second;
                break;
            }
        }
    }
    nbRoundsBeforeRepop = Duration(octopusCurrentStats);
    Replay_SpawnRandomTentacles(indices);
    Surface();
    // The record's tentacles are up whatever the duration: the obstacles always react.
    if (auto& arrival = ObstaclesArrival()) {
        arrival(kObstacleArrivalTime);
    }
    ShowBody();
}

void Octupus_Manager::ShowOctopus(bool raiseTentacles) {
    // Surface goes first, so that the strike count and the listener are ready before a raised
    // tentacle can be struck.
    Surface();
    if (raiseTentacles) {
        SpawnRandomTentacles();
        if (auto& arrival = ObstaclesArrival()) {
            arrival(kObstacleArrivalTime);
        }
    } else {
        ui::SetShown(goParticleLittleProjection, false);
        DesactiveTentacles();
    }
    ShowBody();
}

void Octupus_Manager::Surface() {
    // The count restarts only at the first surfacing or after a defeat: strikes on an octopus
    // that dived undefeated still count at its next surfacing.
    if (isDead) {
        hitCount = 0;
        Listen(true);
    }
    isDead = false;
    hasDestroyed = false;
    isVisible = true;
    // The river goes at the first surfacing; with the reference reset, later ones skip this.
    if (river) {
        river->SetActive(false);
        engine::Destroy(river.get());
        river.reset();
    }
    if (const Round_Manager* rounds = Round_Manager::instance.get(); rounds && rounds->gameCamera) {
        rounds->gameCamera->Play("ShakeOctopus");
    }
}

void Octupus_Manager::ShowBody() {
    ui::SetShown(octopus, true);
    ArenaSession::PlaySound("AudioS OctopusArrive");
    SetVisionShown(true);
    ui::SetShown(goBodyJump, true);
    ui::SetShown(goParticleBigProjection, true);
    // Goes off here and on again in ResetOctopusParticleWater just below, which also shows the
    // octopus's picture.
    ui::SetShown(goParticleWaterOctopus, false);
    ResetOctopusParticleWater();
}

// The vision collider and the fog revealer are children of the octopus found by name; they are
// switched together so that it gives sight only while it is up.
void Octupus_Manager::SetVisionShown(bool shown) {
    ui::SetChildShown(octopus.get(), "pref_VisionCollider", shown);
    ui::SetChildShown(octopus.get(), "FOGRevealer", shown);
}

void Octupus_Manager::SpawnRandomTentacles() {
    const int32_t n = static_cast<int32_t>(tentacles.size());
    std::vector<int32_t> drawn;
    auto args = std::make_shared<RecordArgs>();
    if (n < kMinRaised + kMinDown) {
        core::Log::Warning(
            kLog, "the octopus needs at least six tentacles to draw; it has " + std::to_string(n));
    } else {
        core::Random& random = core::Random::Shared();
        // The upper bound is exclusive, as the index draw below also relies on. With 8 tentacles k
        // is at most 6, so at least two stay down.
        const int32_t k = random.Range(kMinRaised, n - 1);
        std::vector<int32_t> remaining;
        for (int32_t i = 0; i < n; ++i) {
            remaining.push_back(i);
        }
        // Draws without repeats by taking each pick out of the remaining list: from 0, 1, 2, 3 a j
        // of 1 takes tentacle 1 and leaves 0, 2, 3, where the same j would take tentacle 2. The
        // keys t0, t1 and so on number the picks.
        for (int32_t i = 0; i < k; ++i) {
            const int32_t j = random.Range(0, static_cast<int32_t>(remaining.size()));
            drawn.push_back(remaining[j]);
            args->SetInt("t" + std::to_string(i), remaining[j]);
            remaining.erase(remaining.begin() + j);
        }
    }
    // With too few tentacles the draw is empty: Raise takes them all down, and the record still
    // goes out without entries, so the other client surfaces as well.
    Raise(drawn);
    core::Log::Info(kLog, "the octopus raises " + std::to_string(drawn.size()) + " tentacles");
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->Start_Sampler("OctopusSpawn");
        sync->AddCollisionInfo_Sampler(nullptr, nullptr, {0.0f, 0.0f},
                                       MoveRecordFormat::CollisionType::SPAWN_OCTOPUS_TENTACLES,
                                       args);
    }
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->CheckAllHeroesInactive("OctopusSpawn", false);
    }
}

void Octupus_Manager::Replay_SpawnRandomTentacles(const std::vector<int32_t>& indices) {
    Raise(indices);
}

void Octupus_Manager::Raise(const std::vector<int32_t>& indices) {
    // This is the number of strikes a defeat needs, so the indices must be distinct and name
    // existing tentacles: 1, 1, 3 would ask for three strikes with only two tentacles up. The draw
    // yields no repeats, and Play filters the record.
    startNumberOfTentacles = static_cast<int32_t>(indices.size());
    for (const auto& tentacle : tentacles) {
        if (!tentacle) {
            continue;
        }
        const bool raised =
            std::find(indices.begin(), indices.end(), tentacle->tentacleIndex) != indices.end();
        tentacle->gameObject()->SetActive(raised);
        // A strike switches the trigger off apart from its tentacle, so raising has to switch it
        // on again explicitly.
        if (tentacle->tentacle_collider) {
            tentacle->tentacle_collider->gameObject()->SetActive(raised);
        }
        tentacle->Activate(raised);
    }
}

std::vector<int32_t> Octupus_Manager::RaisedTentacles() const {
    std::vector<int32_t> raised;
    for (const auto& tentacle : tentacles) {
        // A struck tentacle still counts as raised until its death animation ends, since only then
        // does its object go inactive.
        if (tentacle && tentacle->gameObject()->activeSelf()) {
            raised.push_back(tentacle->tentacleIndex);
        }
    }
    return raised;
}

// Takes the octopus down in steps spread over frames: the big splash gives way to the small one,
// then the body goes, then the tentacles, and the picture and its sight last. The count of strikes
// and isDead are left alone.
engine::Routine Octupus_Manager::DesactiveOctopus(float timeToWait) {
    if (!OctopusEnabled()) {
        co_return;
    }
    co_await engine::WaitForSeconds(timeToWait);
    ui::SetShown(goParticleBigProjection, false);
    ui::SetShown(goParticleLittleProjection, true);
    co_await engine::WaitForEndOfFrame();
    ui::SetShown(goBodyJump, false);
    ui::SetShown(goParticleWaterOctopus, false);
    co_await engine::WaitForEndOfFrame();
    co_await engine::NextFrame();
    // Shows the picture and the water again after the jumping body has gone, so that something
    // remains in view until DesactiveImage a few frames later.
    ResetOctopusParticleWater();
    ArenaSession::PlaySound("AudioS OctopusArrive");
    co_await engine::NextFrame();
    DesactiveTentacles();
    co_await engine::NextFrame();
    DesactiveImage();
    SetVisionShown(false);
}

engine::Routine Octupus_Manager::FadeOutOctopus(float timer) {
    for (float t = 0.0f; t < timer; t += engine::Time::deltaTime()) {
        for (const auto& tentacle : tentacles) {
            if (tentacle) {
                // Alpha falls in a straight line: with a timer of 2 s it is 0.75 at t = 0.5. A
                // timer of 0 or less skips the loop, so there is no division by zero.
                tentacle->tint = {1.0f, 1.0f, 1.0f, 1.0f - t / timer};
            }
        }
        co_await engine::NextFrame();
    }
}

// Does the same to the tentacles as Raise with an empty list, but leaves startNumberOfTentacles as
// it was.
void Octupus_Manager::DesactiveTentacles() {
    for (const auto& tentacle : tentacles) {
        if (!tentacle) {
            continue;
        }
        tentacle->gameObject()->SetActive(false);
        if (tentacle->tentacle_collider) {
            tentacle->tentacle_collider->gameObject()->SetActive(false);
        }
        tentacle->Activate(false);
    }
}

void Octupus_Manager::ResetOctopusParticleWater() {
    ActiveImage();
    ui::SetShown(goParticleWaterOctopus, true);
}

void Octupus_Manager::ActiveImage() {
    ui::SetShown(imgOctopus, true);
}

void Octupus_Manager::DesactiveImage() {
    ui::SetShown(imgOctopus, false);
}

engine::Routine Octupus_Manager::SetImageUnderWater() {
    co_await engine::WaitForSeconds(0.5f);
    DesactiveImage();
}

void Octupus_Manager::OnTentacleHit(int tentacleIndex, HeroScript* hero) {
    ArenaSession::PlaySound("AudioS OctopusHit");
    // The sound above plays for any strike; from here on only a living hero's strike counts. A
    // hitCount of -1 marks a beaten octopus and lasts until Surface sets it to 0.
    if (hero == nullptr || hero->deadNbRound > 0 || hitCount == -1) {
        return;
    }
    if (tentacleIndex < 0 || tentacleIndex >= static_cast<int>(tentacles.size()) ||
        !tentacles[tentacleIndex]) {
        return;
    }
    Tentacle* struck = tentacles[tentacleIndex].get();
    lastTentacleHit = struck;
    lastHeroWhoHitTentacle = hero;
    const bool localHero = hero->owner == ArenaSession::LocalSide();
    const bool computerHero = IsAIGame() && !localHero;
    // Gold is paid for a local hero, or for the computer's hero in a game against it. Between two
    // players, a strike by the other side's hero pays nothing on this client.
    if (localHero || computerHero) {
        const core::Vector3 p = transform()->position();
        ArenaSession::PopRewards("tentacle_A", tentaclesGoldValue[0], core::Vector2(p),
                                 computerHero);
    }
    struck->OnHit();
    hitCount += 1;
    // The rest lash back, except those that are down, dying or already attacking, whose running
    // attack would otherwise start over.
    for (const auto& tentacle : tentacles) {
        if (tentacle && tentacle.get() != struck && tentacle->gameObject()->activeSelf() &&
            !tentacle->isHit && !tentacle->isAttacking) {
            tentacle->LauchAttackAnimation();
        }
    }
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
        analytics->SetAnalyticsGameRound(hero->owner, "tentacle_A", 1);
    }
    // Strikes carried over from an undefeated dive count too: with 2 made before the dive and 4
    // tentacles raised now, the second new strike is the last one.
    if (hitCount >= startNumberOfTentacles) {
        Listen(false);
        hitCount = -1;
        isDead = true;
        hasDestroyed = true;
        // The striker turns into an octopus with its strike, inside the move that both clients
        // play: waiting for the tentacle's death animation (some 1.5 s later) let the change fall
        // before the switch of turn on one client and after it on the other.
        hero->octopusStats = {GetOctopusStat("attack"), GetOctopusStat("max_life"),
                              GetOctopusStat("speed"), GetOctopusStat("impact_force"),
                              GetOctopusStat("vision")};
        // The stats are filled in above first, so they are in place when the alteration begins. It
        // lasts for the rounds the octopus had left: a stay of 3 rounds beaten after one switch of
        // turn gives 2.
        hero->heroAlterationMgr.AddAlterationSpecial(GameConstants::ALTERATION_TYPES::ALT_OCTOPUS,
                                                     nbRoundsBeforeRepop);
    }
}

void Octupus_Manager::OnTentacleDeath(Tentacle* tentacle) {
    // Each dying tentacle reports here, but only the one struck last on a beaten octopus takes the
    // body away. hasDestroyed stays set until the next Surface.
    if (!hasDestroyed || tentacle == nullptr || lastTentacleHit.get() != tentacle ||
        !lastHeroWhoHitTentacle) {
        return;
    }
    // The striker is already an octopus (from its strike); the body leaves with the last
    // tentacle.
    SetVisionShown(false);
    ui::SetShown(octopus, false);
    isVisible = false;
    ArenaSession::PlaySound("AudioS OctopusArrive");
}

// Applies one record of the three octopus kinds. False means that the kind is another one or that
// something needed to apply it is absent or unreadable.
bool Octupus_Manager::Play(const MoveRecordFormat::CollisionInfo& record) {
    using Kind = MoveRecordFormat::CollisionType;
    Octupus_Manager* manager = instance.get();
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    switch (record.type) {
        case Kind::SPAWN_OCTOPUS_TENTACLES: {
            if (manager == nullptr) {
                return false;
            }
            std::vector<int32_t> indices;
            const int32_t n = static_cast<int32_t>(manager->tentacles.size());
            if (record.args) {
                // Only the values matter; the keys serve the warning. With 8 tentacles the values
                // 0 to 7 are accepted, and a repeated, unreadable or out-of-range one is dropped,
                // so that the number of strikes needed matches the tentacles named.
                for (const auto& [key, text] : record.args->Entries()) {
                    int32_t index = -1;
                    if (!ParseIndex(text, index) || index < 0 || index >= n ||
                        std::find(indices.begin(), indices.end(), index) != indices.end()) {
                        core::Log::Warning(kLog, "tentacle draw: ignored " + key + " = " + text);
                        continue;
                    }
                    indices.push_back(index);
                }
            }
            manager->Replay_Surfacing(std::move(indices));
            return true;
        }
        case Kind::TENTACLE: {
            GoColliderIndexed* source = sync != nullptr ? sync->GetCollider(record.idSrc) : nullptr;
            GoColliderIndexed* target =
                sync != nullptr ? sync->GetCollider(record.idTarget) : nullptr;
            // A cast of null gives null, so no synchronizer, an unresolved collider and one of the
            // wrong class all end in the same refusal below.
            auto* tentacle = dynamic_cast<Tentacle*>(source);
            auto* hero = dynamic_cast<HeroScript*>(target);
            if (tentacle == nullptr || hero == nullptr) {
                return false;
            }
            tentacle->OnReplaySimulation_CollisionEnter(hero);
            return true;
        }
        case Kind::OCTOPUS_SELECT_TYPE: {
            OctopusSelect_Manager* select =
                manager != nullptr ? manager->octopusSelectManager.get() : nullptr;
            const std::string* text = record.args ? record.args->Find("type") : nullptr;
            int32_t type = -1;
            // The number is checked against the three types before the cast, so no other value
            // reaches the enum.
            if (select == nullptr || text == nullptr || !ParseIndex(*text, type) || type < 0 ||
                type > 2) {
                return false;
            }
            select->Replay_OnOctopusActivation(static_cast<OCTOPUS_TYPE>(type));
            return true;
        }
        default:
            return false;
    }
}

void Octupus_Manager::Register() {
    using M = Octupus_Manager;
    // The scene's startNumberOfTentacles holds only until the first Raise, which overwrites it
    // with the size of its list.
    engine::ComponentRegistry::Register<M>("Octupus_Manager")
        .Member("octopusSelectManager", &M::octopusSelectManager)
        .Member("river", &M::river)
        .Member("octopus", &M::octopus)
        .Member("tentacleContainer", &M::tentacleContainer)
        .Member("goParticleWaterOctopus", &M::goParticleWaterOctopus)
        .Member("goParticleWaveLoop", &M::goParticleWaveLoop)
        .Member("goParticleBigProjection", &M::goParticleBigProjection)
        .Member("goParticleLittleProjection", &M::goParticleLittleProjection)
        .Member("goBodyJump", &M::goBodyJump)
        .Member("imgOctopus", &M::imgOctopus)
        .Member("tentacles", &M::tentacles)
        .Member("startNumberOfTentacles", &M::startNumberOfTentacles)
        .Member("nbRoundsBeforeRepop", &M::nbRoundsBeforeRepop);
}
