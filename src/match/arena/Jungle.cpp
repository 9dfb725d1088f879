/*
 * Runs a jungle camp from its first spawn through its returns, and decides who sees it. Start
 * books the first return and switches the camp off; OnEndActionRoundBased brings it back into
 * view, and ActivateJungle makes it stand with its collider on. The summon preview takes the same
 * path under another action type and can be undone. JungleVision keeps the objects that see a camp
 * and hides a camp that no longer stands once a side sees it. A live match switches the object
 * itself, while a replay keeps flags for both sides and applies them in ReplayCheckVisibility.
 */
#include "match/arena/Jungle.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/bus/Messenger.h"
#include "app/pools/Prefabs_Container.h"
#include "core/Statics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/Obstacle.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/ToolTips_Manager.h"
#include "match/heroes/HeroScript.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/MatchDefines.h"
#include "match/session/MatchEvents.h"
#include "match/session/Round_Manager.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// The first call builds the list and registers its reset. The reset calls Camps() again, so it
// must not run during that registration: entering a static's initialiser a second time is
// undefined. View and InstalledSideOf follow the same pattern.
std::vector<Jungle*>& Camps() {
    static std::vector<Jungle*> camps = [] {
        core::Statics::Register("Jungle::allJungles", [] { Camps().clear(); });
        return std::vector<Jungle*>{};
    }();
    return camps;
}

Jungle::ReplayView& View() {
    static Jungle::ReplayView view = [] {
        core::Statics::Register("Jungle::replayView", [] { View() = {}; });
        return Jungle::ReplayView{};
    }();
    return view;
}

// A hero above the seer in the hierarchy decides before a tower; a seer under neither counts as
// neutral and so gives sight to neither player.
GameConstants::PLAYER_ID DefaultSideOf(const engine::GameObject& seer) {
    if (const auto* hero = seer.GetComponentInParent<HeroScript>(true)) {
        return hero->owner;
    }
    if (const auto* tower = seer.GetComponentInParent<TowerScript>(true)) {
        return tower->owner;
    }
    return GameConstants::PLAYER_ID::NEUTRAL;
}

JungleVision::SideOf& InstalledSideOf() {
    static JungleVision::SideOf sideOf = [] {
        core::Statics::Register("JungleVision::sideOf", [] { InstalledSideOf() = nullptr; });
        return JungleVision::SideOf{};
    }();
    return sideOf;
}

// Index into the per-side visibility arrays. Callers must test for -1, the answer for neutral,
// before they index.
int32_t SideSlot(GameConstants::PLAYER_ID player) {
    switch (player) {
        case GameConstants::PLAYER_ID::PLAYER_1:
            return 0;
        case GameConstants::PLAYER_ID::PLAYER_2:
            return 1;
        default:
            return -1;
    }
}

struct BuiltIn {
    const char* key;
    float value;
};
// The test arena's values: camps first shown at round 2 and back after 5 turns less the takes,
// buffs growing over 10 rounds.
constexpr BuiltIn kBuiltIns[] = {
    {"JUNGLE_BUFF_MAX_VALUE_ROUND", 10.0f},
    {"JUNGLE_BUFF_DOT_VALUES_FIRST_SPAWN", 2.0f},
    {"JUNGLE_RANGE_ATTACK_VALUES_FIRST_SPAWN", 2.0f},
    {"BUFF_REFLECTION_PORTAL_FIRST_SPAWN", 2.0f},
    {"JUNGLE_BUFF_DOT_VALUES_RESPAWN", 5.0f},
    {"JUNGLE_RANGE_ATTACK_VALUES_RESPAWN", 5.0f},
    {"BUFF_REFLECTION_PORTAL_RESPAWN", 5.0f},
    {"JUNGLE_BUFF_DOT_DAMAGE_MIN", 20.0f},
    {"JUNGLE_BUFF_DOT_DAMAGE_MAX", 60.0f},
    {"JUNGLE_RANGE_ATTACK_VALUES_MIN", 0.3f},
    {"JUNGLE_RANGE_ATTACK_VALUES_MAX", 0.6f},
    {"BUFF_REFLECTION_PORTAL_MIN", 0.2f},
    {"BUFF_REFLECTION_PORTAL_MAX", 0.5f},
    {"PUSHBACK_JUNGLE", 600.0f},
    {"NB_FIOLES_ON_HIT_OBSTACLES", 2.0f},
    {"BUFF_REGEN_PORTAL_MIN", 0.2f},
    {"BUFF_REGEN_PORTAL_MAX", 0.5f},
    {"JUNGLE_LIFE_STEAL_VALUES_MIN", 0.1f},
    {"JUNGLE_LIFE_STEAL_VALUES_MAX", 0.3f},
};

// Compares the text of the keys, not their addresses. A key missing from the table gives 0, so a
// new define needs an entry here unless 0 is a fitting fallback.
float BuiltInValue(const char* key) {
    for (const BuiltIn& entry : kBuiltIns) {
        if (std::string_view(entry.key) == key) {
            return entry.value;
        }
    }
    return 0.0f;
}

constexpr GameConstants::PLAYER_ID kSides[] = {GameConstants::PLAYER_ID::PLAYER_1,
                                               GameConstants::PLAYER_ID::PLAYER_2};

}  // namespace

// --- Model ---

void Jungle::Awake() {
    std::vector<Jungle*>& camps = Camps();
    if (std::find(camps.begin(), camps.end(), this) == camps.end()) {
        camps.push_back(this);
    }
    isAffectedBySpell_ScorchedJungle = false;
    // Keeps the normal picture before a spell can replace it; ActivateJungle and the infected
    // flashes put it back from here.
    if (engine::Image* picture = image()) {
        baseSprite = picture->sprite;
    }
}

void Jungle::Start() {
    GoCIRoundBased::Start();
    currentState = 0;
    const ObstaclesContainer* container = ObstaclesContainer::Instance();
    isReactivable = false;
    if (container != nullptr) {
        for (const engine::Ref<Jungle>& camp : container->enabledFromTheBeginningJungleCamps_List) {
            isReactivable = isReactivable || camp.get() == this;
        }
    }
    const int32_t firstSpawn = Jungle::DefineInt(FirstSpawnDefine());
    base_repopRoundNumber = Jungle::DefineInt(RespawnDefine());
    // Camps outside the container's list book no return here; they can still appear through the
    // summon calls. With the built-in first spawn of 2, the action is booked with 1.
    if (isReactivable) {
        AddActionRoundBased(firstSpawn - 1, kReactivate, false);
    }
    gameObject()->SetActive(false);
}

// The list holds plain pointers, so a camp has to leave it before its memory goes.
void Jungle::OnDestroy() {
    GoCIRoundBased::OnDestroy();
    std::vector<Jungle*>& camps = Camps();
    camps.erase(std::remove(camps.begin(), camps.end(), this), camps.end());
}

// The value rises one step every two rounds. With maxRound 10, min 20 and max 60 a step is 4:
// rounds 1 and 2 give k = 0 and 20, round 5 gives k = 3 - 1 = 2 and 28, and from round 21 on k is
// 10 and the result stays at 60.
float Jungle::BuffValueAt(int32_t roundCounter, int32_t maxRound, float min, float max) {
    const int32_t k = static_cast<int32_t>(std::ceil(static_cast<double>(roundCounter) * 0.5)) - 1;
    if (k < maxRound) {
        return min + (max - min) / static_cast<float>(maxRound) * static_cast<float>(k);
    }
    return max;
}

float Jungle::CalculateBuffValue(float min, float max) {
    const Round_Manager* rounds = Round_Manager::instance.get();
    const int32_t round = rounds != nullptr ? rounds->GetRoundCounter() : 0;
    return BuffValueAt(round, Jungle::DefineInt("JUNGLE_BUFF_MAX_VALUE_ROUND"), min, max);
}

float Jungle::DefineFloat(const char* key) {
    return MatchDefines::Float(key, BuiltInValue(key));
}

// The cast cuts off the fraction of the built-in value: 5.0 becomes 5, but 0.3 would become 0.
// Read fractional defines with DefineFloat.
int32_t Jungle::DefineInt(const char* key) {
    return MatchDefines::Int(key, static_cast<int32_t>(BuiltInValue(key)));
}

// Positions three apart share a kind: 1 and 4 both give B.
Jungle::Kind Jungle::kind() const {
    switch (static_cast<int32_t>(mapPosition) % 3) {
        case 0:
            return Kind::A;
        case 1:
            return Kind::B;
        default:
            return Kind::C;
    }
}

std::string Jungle::GoldSource() const {
    switch (kind()) {
        case Kind::A:
            return "JUNGLE_A";
        case Kind::B:
            return "JUNGLE_B";
        default:
            return "JUNGLE_C";
    }
}

// The table repeats after three entries, so the key agrees with kind(): position 4 is kind B and
// reads the range attack define. mapPosition must not be negative, and RespawnDefine has to keep
// the same order.
const char* Jungle::FirstSpawnDefine() const {
    static constexpr const char* kFirst[] = {
        "JUNGLE_BUFF_DOT_VALUES_FIRST_SPAWN",     "JUNGLE_RANGE_ATTACK_VALUES_FIRST_SPAWN",
        "BUFF_REFLECTION_PORTAL_FIRST_SPAWN",     "JUNGLE_BUFF_DOT_VALUES_FIRST_SPAWN",
        "JUNGLE_RANGE_ATTACK_VALUES_FIRST_SPAWN", "BUFF_REFLECTION_PORTAL_FIRST_SPAWN"};
    return kFirst[static_cast<int32_t>(mapPosition) % 6];
}

const char* Jungle::RespawnDefine() const {
    static constexpr const char* kRespawn[] = {
        "JUNGLE_BUFF_DOT_VALUES_RESPAWN",     "JUNGLE_RANGE_ATTACK_VALUES_RESPAWN",
        "BUFF_REFLECTION_PORTAL_RESPAWN",     "JUNGLE_BUFF_DOT_VALUES_RESPAWN",
        "JUNGLE_RANGE_ATTACK_VALUES_RESPAWN", "BUFF_REFLECTION_PORTAL_RESPAWN"};
    return kRespawn[static_cast<int32_t>(mapPosition) % 6];
}

// Each point of currentState takes one turn off the wait, down to kMinRespawnTurns. A base of 5
// with currentState 2 asks for 3 turns.
int32_t Jungle::RespawnDelay() const {
    return std::max(kMinRespawnTurns, base_repopRoundNumber - currentState);
}

// Without a features controller every position counts as enabled.
bool Jungle::PositionEnabled() const {
    const GameFunctionsController* features = GameFunctionsController::instance.get();
    return features == nullptr || features->IsJungleActive(static_cast<int32_t>(mapPosition));
}

engine::Image* Jungle::image() const {
    return gameObject()->GetComponent<engine::Image>();
}

engine::CircleCollider2D* Jungle::circle() const {
    return gameObject()->GetComponent<engine::CircleCollider2D>();
}

void Jungle::ClearJunglesList() {
    Camps().clear();
}

// Hands out the live list, not a copy. Awake and OnDestroy change it, so a loop over it must not
// create or destroy camps.
const std::vector<Jungle*>& Jungle::GetAllJungles() {
    return Camps();
}

Jungle::ReplayView& Jungle::replayView() {
    return View();
}

bool Jungle::InReplay() {
    return GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY;
}

// --- Schedule ---

void Jungle::OnEndActionRoundBased(const std::string& type) {
    if ((type != kReactivate && type != kShowBeasts) || !PositionEnabled()) {
        return;
    }
    // Set before the camp is shown, because AddObjectWhoSeesThis would otherwise take it for a
    // taken camp and hide it again.
    isRespawning = true;
    if (spawnPointLinked) {
        // The outpost tied to the camp ends.
        if (InReplay()) {
            SetTeleporterVisible(PLAYER_ID::PLAYER_1, false);
            SetTeleporterVisible(PLAYER_ID::PLAYER_2, false);
        } else {
            spawnPointLinked->SetActive(false);
        }
    }
    // Restores full opacity in the picture's colour, keeping its tint.
    if (engine::Image* picture = image()) {
        core::Color c = picture->color;
        c.a = 1.0f;
        picture->color = c;
    }
    if (InReplay()) {
        SetVisible(PLAYER_ID::PLAYER_1, true);
        SetVisible(PLAYER_ID::PLAYER_2, true);
        ReplayCheckVisibility();
    } else {
        ShowCamp(true);
    }
    if (type == kReactivate) {
        SpawnRespawnChecker();
    } else {
        coroutineShowBeasts = StartCoroutine(ShowBeastsBlink());
        ActivateJungle();
    }
}

// Picks the checker in order: the camp's own prefab, the pool's, then a bare trigger. A prefab
// without a HeroRespawn_Checker gets one added, so the setup below works for all three.
void Jungle::SpawnRespawnChecker() {
    engine::GameObject* checkerObject = nullptr;
    if (!respawnCheckerPrefab.empty()) {
        checkerObject = engine::Instantiate(respawnCheckerPrefab);
    } else if (const Prefabs_Container* pool = Prefabs_Container::Instance().get();
               pool != nullptr && !pool->prefab_HeroRespawnChecker.empty()) {
        checkerObject = engine::Instantiate(pool->prefab_HeroRespawnChecker);
    }
    if (checkerObject == nullptr) {
        // A bare trigger the camp's size.
        checkerObject = engine::GameObject::Create("JungleRespawn_Checker");
        auto* trigger = checkerObject->AddComponent<engine::CircleCollider2D>();
        const engine::CircleCollider2D* own = circle();
        // Dividing by 0.6 makes the trigger wider than the camp's own circle: a radius of 30 gives
        // 50. A camp without a circle counts as 50 and gives about 83.3.
        trigger->SetRadius((own != nullptr ? own->radius() : 50.0f) / 0.6f);
        trigger->SetIsTrigger(true);
    }
    const core::Vector3 at = transform()->position();
    checkerObject->transform()->SetPosition(at);
    auto* checker = checkerObject->GetComponent<HeroRespawn_Checker>();
    if (checker == nullptr) {
        checker = checkerObject->AddComponent<HeroRespawn_Checker>();
    }
    checker->InitRespawnChecker(PLAYER_ID::NEUTRAL, gameObject(),
                                Jungle::DefineFloat("PUSHBACK_JUNGLE"), at);
    // Placed a second time so that the checker ends on the camp's point even if its setup moved
    // it.
    checkerObject->transform()->SetPosition(at);
}

// Does not switch the object on: the camp must have been shown before, as OnEndActionRoundBased
// does. Clearing isRespawning while setting isActivated keeps AddObjectWhoSeesThis from hiding it,
// and the base sprite replaces an infected one.
void Jungle::ActivateJungle() {
    if (!PositionEnabled()) {
        return;
    }
    isActivated = true;
    isRespawning = false;
    isAffectedBySpell_ScorchedJungle = false;
    SetVisible(PLAYER_ID::PLAYER_1, true);
    SetVisible(PLAYER_ID::PLAYER_2, true);
    if (engine::CircleCollider2D* c = circle()) {
        c->SetEnabled(true);
    }
    if (engine::Image* picture = image()) {
        picture->sprite = baseSprite;
    }
}

// --- Summon-beast preview ---

void Jungle::ShowSummonBeasts() {
    if (isActivated || isRespawning) {
        return;
    }
    isShowJungleBeast = true;
    OnEndActionRoundBased(kShowBeasts);
}

// Loops as long as there was a picture at the start; HideSummonBeasts stops it from outside. Each
// fade lasts 0.3 s but the next begins after 0.26 s, so the alpha turns back shortly before it
// reaches 0.2 or 1.
engine::Routine Jungle::ShowBeastsBlink() {
    engine::Image* picture = image();
    while (picture != nullptr) {
        co_await engine::NextFrame();
        picture->CrossFadeAlpha(0.2f, 0.3f, false);
        co_await engine::WaitForSecondsRealtime(0.26f);
        picture->CrossFadeAlpha(1.0f, 0.3f, false);
        co_await engine::WaitForSecondsRealtime(0.26f);
    }
}

void Jungle::HideSummonBeasts(bool waitToSpawn) {
    if (!isShowJungleBeast) {
        return;
    }
    // The blink has to end before the fade-out below, or its next fade would bring the picture
    // back.
    StopCoroutine(coroutineShowBeasts);
    coroutineShowBeasts = {};
    isShowJungleBeast = false;
    isActivated = false;
    if (engine::CircleCollider2D* c = circle()) {
        c->SetEnabled(false);
    }
    ui::SetShown(particleJungle, false);
    if (engine::Image* picture = image()) {
        picture->CrossFadeAlpha(0.0f, 0.4f, false);
    }
    if (!waitToSpawn) {
        if (engine::Behaviour* host = ArenaSession::LongLivedHost()) {
            // Runs on a host that outlives the camp, hence the check of the reference after the
            // wait. The camp is passed as a parameter, which the coroutine keeps in its own frame;
            // a capture would be gone with the temporary lambda by the time the wait ends.
            host->StartCoroutine([](engine::Ref<engine::GameObject> camp) -> engine::Routine {
                co_await engine::WaitForSeconds(0.4f);
                if (camp) {
                    camp->SetActive(false);
                }
            }(engine::Ref<engine::GameObject>(gameObject())));
        }
    }
}

// Turns the preview into a real return. With isShowJungleBeast cleared, a later HideSummonBeasts
// does nothing and cannot take the camp away.
void Jungle::SummonJungleBeast() {
    if (engine::Image* picture = image()) {
        picture->CrossFadeAlpha(1.0f, 0.5f, true);
    }
    isShowJungleBeast = false;
    OnEndActionRoundBased(kReactivate);
}

// After 1.5 s the base picture flashes three times over the infected one, which is what remains at
// the end. On the timer the flashes begin at about 0.3, 0.8 and 1.3 s; the first two last until
// 0.5 and 1.0 s, and the third ends on the next frame.
engine::Routine Jungle::HideInfectedJungleImageAfterDelay() {
    co_await engine::WaitForSeconds(1.5f);
    engine::Image* picture = image();
    if (picture == nullptr) {
        co_return;
    }
    // Shared ownership keeps the infected sprite alive while the picture holds the base one.
    const std::shared_ptr<engine::Sprite> infected = picture->sprite;
    float timer = 0.0f;
    int32_t flashes = 0;
    bool flashShown = false;
    while (flashes < 3 || flashShown) {
        co_await engine::NextFrame();
        if (flashes >= 3) {
            break;
        }
        timer += engine::Time::deltaTime();
        if (timer >= 0.3f && !flashShown) {
            picture->sprite = baseSprite;
            flashShown = true;
            ++flashes;
        }
        if (timer >= 0.5f) {
            picture->sprite = infected;
            flashShown = false;
            // Subtracting instead of setting 0 carries the excess over: 0.52 leaves 0.02, so the
            // rhythm does not drift with the frame rate.
            timer -= 0.5f;
        }
    }
    picture->sprite = infected;
}

// --- Visibility ---

void Jungle::SetVisible(PLAYER_ID player, bool visible) {
    const int32_t slot = SideSlot(player);
    if (slot < 0) {
        return;
    }
    playerVisibility[static_cast<size_t>(slot)] = visible;
    ui::SetShown(particleJungle, visible);
}

bool Jungle::IsVisible(PLAYER_ID player) const {
    const int32_t slot = SideSlot(player);
    return slot >= 0 && playerVisibility[static_cast<size_t>(slot)];
}

// Records the flag and touches no object; the outpost changes when ReplayCheckVisibility next
// runs.
void Jungle::SetTeleporterVisible(PLAYER_ID player, bool visible) {
    const int32_t slot = SideSlot(player);
    if (slot >= 0) {
        playerTeleportVisibility[static_cast<size_t>(slot)] = visible;
    }
}

bool Jungle::IsTeleporterVisible(PLAYER_ID player) const {
    const int32_t slot = SideSlot(player);
    return slot >= 0 && playerTeleportVisibility[static_cast<size_t>(slot)];
}

void Jungle::ShowCamp(bool shown) {
    gameObject()->SetActive(shown);
    if (engine::Image* picture = image()) {
        picture->SetEnabled(shown);
    }
    ui::SetShown(particleJungle, shown);
}

void Jungle::ReplayCheckVisibility() {
    const ReplayView& view = View();
    // The view of one player uses that side's flag, so a taken camp can remain on screen until the
    // side sees that it is gone. The view of both shows whether the camp really stands.
    ShowCamp(view.onePlayer ? IsVisible(view.targetPlayerID) : isActivated);
    if (spawnPointLinked) {
        // Both views show an outpost while it stands; its standing is the spawn point's.
        spawnPointLinked->SetActive(view.onePlayer ? IsTeleporterVisible(view.targetPlayerID)
                                                   : spawnPointLinked->activeSelf());
    }
}

// The seer is recorded before sight is checked, so its own arrival can already reveal that the
// camp was taken. A seer added twice is stored once, but the check still runs again.
void JungleVision::AddObjectWhoSeesThis(engine::GameObject* goWhoSees) {
    if (goWhoSees == nullptr) {
        return;
    }
    const bool known =
        std::any_of(goWhoSeeThis.begin(), goWhoSeeThis.end(),
                    [goWhoSees](const auto& seer) { return seer.get() == goWhoSees; });
    if (!known) {
        goWhoSeeThis.emplace_back(goWhoSees);
    }
    Jungle* camp = jungleLinked ? jungleLinked->GetComponent<Jungle>() : nullptr;
    // A camp taken out of a side's sight disappears once that side sees it. A respawning camp
    // is on its way back, not taken: hidden now it would stay hidden once it stands (standing
    // does not switch the object on) and no hero could take it again.
    if (camp == nullptr || camp->isActivated || camp->isRespawning ||
        !camp->gameObject()->activeSelf()) {
        return;
    }
    if (Jungle::InReplay()) {
        // Each side learns of the loss on its own. A side that sees the spot loses the camp and,
        // if an outpost stands there, gains sight of it in the same step.
        for (PLAYER_ID side : kSides) {
            if (CheckVisibility(side)) {
                camp->SetVisible(side, false);
                if (camp->spawnPointLinked && camp->spawnPointLinked->activeSelf()) {
                    camp->SetTeleporterVisible(side, true);
                }
            }
        }
        camp->ReplayCheckVisibility();
    } else if (CheckVisibility(ArenaSession::LocalSide())) {
        camp->gameObject()->SetActive(false);
    }
}

// Also drops references whose object is gone. Losing a seer does not bring back a camp that was
// already hidden.
void JungleVision::RemoveObjectWhoSeesThis(engine::GameObject* goWhoSees) {
    goWhoSeeThis.erase(
        std::remove_if(goWhoSeeThis.begin(), goWhoSeeThis.end(),
                       [goWhoSees](const auto& seer) { return !seer || seer.get() == goWhoSees; }),
        goWhoSeeThis.end());
}

// With fog off, or no round manager, everything is visible to whoever asks. Otherwise one living
// seer of that side is enough; the installed lookup replaces DefaultSideOf entirely when there is
// one.
bool JungleVision::CheckVisibility(PLAYER_ID playerID) const {
    const Round_Manager* rounds = Round_Manager::instance.get();
    if (rounds == nullptr || !rounds->isFogActive) {
        return true;
    }
    const SideOf& installed = InstalledSideOf();
    for (const auto& seer : goWhoSeeThis) {
        if (!seer) {
            continue;
        }
        const PLAYER_ID side = installed ? installed(*seer) : DefaultSideOf(*seer);
        if (side == playerID) {
            return true;
        }
    }
    return false;
}

// Passing an empty function brings DefaultSideOf back into use.
void JungleVision::SetSideOf(SideOf sideOf) {
    InstalledSideOf() = std::move(sideOf);
}

void LD_NoTimerLimit::Start() {
    Messenger::AddListener(MatchEvents::ON_SWITCH_TURN, this, &LD_NoTimerLimit::OnSwitchTurn);
    subscribed_ = true;
}

// Asks again on every frame, and looks the control up each time, since it may not exist yet.
void LD_NoTimerLimit::Update() {
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->LevelDesignNoLimit();
    }
}

void LD_NoTimerLimit::OnDestroy() {
    // An object can be destroyed before its Start has run; the flag keeps it from removing a
    // listener it never added.
    if (subscribed_) {
        Messenger::RemoveListener(MatchEvents::ON_SWITCH_TURN, this,
                                  &LD_NoTimerLimit::OnSwitchTurn);
        subscribed_ = false;
    }
}

void LD_NoTimerLimit::Register() {
    engine::ComponentRegistry::Register<LD_NoTimerLimit>("LD_NoTimerLimit");
}

// Registers the settings alone; the state fields are filled by Awake, Start and the schedule. An
// empty respawnCheckerPrefab selects the pool's checker.
void Jungle::Register() {
    engine::ComponentRegistry::Register<Jungle>("Jungle")
        .Base<GoCIRoundBased>()
        .Member("mapPosition", &Jungle::mapPosition)
        .Member("obstaclesLinked", &Jungle::obstaclesLinked)
        .Member("spawnPointLinked", &Jungle::spawnPointLinked)
        .Member("jungleVisionLinked", &Jungle::jungleVisionLinked)
        .Member("particleJungle", &Jungle::particleJungle)
        .Member("analytics_field", &Jungle::analytics_field)
        .Member("respawnCheckerPrefab", &Jungle::respawnCheckerPrefab);
}

void JungleVision::Register() {
    engine::ComponentRegistry::Register<JungleVision>("JungleVision")
        .Base<GoColliderIndexed>()
        .Member("jungleLinked", &JungleVision::jungleLinked);
}

// The tooltip lasts as long as the press: OnMouseUp hides it again. Without a tooltip manager both
// do nothing.
void Jungle::OnMouseDown() {
    if (ToolTips_Manager* tips = ToolTips_Manager::instance.get()) {
        tips->ShowToolTipJungle(this);
    }
}

void Jungle::OnMouseUp() {
    if (ToolTips_Manager* tips = ToolTips_Manager::instance.get()) {
        tips->HideToolTips();
    }
}
