/*
 * Answers the arena's questions about turn, side and session by reading the match's singletons at
 * each call, and passes gold, stars, counts and the end of the match on to them. A missing
 * singleton is tolerated: queries fall back to a fixed answer and actions do nothing. The turn
 * queries build on each other, DecidesContact on DecidesTurn and that on TurnSide, so a change to
 * one reaches the rest. The slot for the installed powers lives here too, with the inert set that
 * stands in when it is empty.
 */
#include "match/arena/ArenaSession.h"

#include <charconv>
#include <exception>
#include <memory>

#include "app/pools/Particles_Manager.h"
#include "app/pools/QGSoundManager.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "core/Value.h"
#include "data/GDDefines.h"
#include "engine/Transform.h"
#include "engine/scene/Instantiate.h"
#include "match/arena/ArenaPowers.h"
#include "match/control/PlayerControl.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Base_Manager.h"
#include "match/session/Game.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/MatchDefines.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "platform/socket/wire/SocketObject.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

ArenaPowers*& InstalledPowers() {
    static ArenaPowers* installed = [] {
        // Registered once, on the first access. The nested call is valid only after this
        // initialiser has returned, so the callback has to run later than Register itself.
        core::Statics::Register("ArenaPowers::installed", [] { InstalledPowers() = nullptr; });
        return nullptr;
    }();
    return installed;
}

}  // namespace

ArenaPowers::PiercingTarget NoArenaPowers::PiercingHit(const HeroScript&) const {
    return PiercingTarget::NONE;
}

bool NoArenaPowers::MinesActive(PLAYER_ID) const {
    return false;
}

int32_t NoArenaPowers::ShootBombs(TowerScript&) {
    return 0;
}

int32_t NoArenaPowers::MissilesLevel(PLAYER_ID) const {
    return 0;
}

int32_t NoArenaPowers::ShootMissiles(TowerScript&, engine::GameObject*) {
    return 0;
}

int32_t NoArenaPowers::CatalystUpgrade(PLAYER_ID) const {
    // No item held is -1 rather than 0, so a caller must not test this answer for zero.
    return -1;
}

bool NoArenaPowers::RampartActive(PLAYER_ID) const {
    return false;
}

void NoArenaPowers::RampartShieldBreak(engine::GameObject*) {}

void NoArenaPowers::OnHitTower(TowerScript&, HeroScript&) {}

HeroScript* NoArenaPowers::OnHitCore(CoreScript&, HeroScript&) {
    return nullptr;
}

void NoArenaPowers::OnDoubleHitBuilding(HeroScript&, engine::GameObject*) {}

void NoArenaPowers::OnTowerDestroy(TowerScript&) {}

std::optional<ArenaPowers::BuffEfficiency> NoArenaPowers::BuffEfficiencyOf(PLAYER_ID) const {
    return std::nullopt;
}

void NoArenaPowers::OnHeroAllyEnterTowerCatalyseurCollider(HeroScript&, TowerScript&) {}

void NoArenaPowers::OnHeroAllyExitTowerCatalyseurCollider(HeroScript&, TowerScript&) {}

ArenaPowers& ArenaPowers::Current() {
    static NoArenaPowers none;
    // Read on each call, so a change by Install shows at the next Current(). A reference kept from
    // before would still point at the old powers.
    ArenaPowers* installed = InstalledPowers();
    return installed != nullptr ? *installed : none;
}

void ArenaPowers::Install(ArenaPowers* powers) {
    InstalledPowers() = powers;
}

ArenaPowers* ArenaPowers::Installed() {
    return InstalledPowers();
}

namespace ArenaSession {

PLAYER_ID TurnSide() {
    const Round_Manager* rounds = Round_Manager::instance.get();
    return rounds != nullptr ? rounds->player_turn : PLAYER_ID::PLAYER_1;
}

PLAYER_ID LocalSide() {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr ? control->player_owner : PLAYER_ID::PLAYER_1;
}

bool DecidesTurn() {
    const PlayerControl* control = PlayerControl::Instance();
    // Both singletons must exist: without a turn manager TurnSide() falls back to PLAYER_1, which
    // could match by accident. The deciding side is compared, not the local one, so during the
    // computer's turn this can hold while IsLocalTurn() does not.
    return control != nullptr && Round_Manager::instance &&
           control->player_owner_AI() == TurnSide();
}

bool DecidesContact() {
    const PlayerControl* control = PlayerControl::Instance();
    return DecidesTurn() && control != nullptr && !control->isBeginningTurn;
}

bool IsLocalTurn() {
    // Only the control is checked here. Without a turn manager the side on turn reads as PLAYER_1,
    // so a local PLAYER_1 counts as being on turn.
    return PlayerControl::Instance() != nullptr && LocalSide() == TurnSide();
}

PLAYER_ID Other(PLAYER_ID side) {
    // Any value other than PLAYER_1 gives PLAYER_1.
    return side == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
}

void PopRewards(const std::string& analyticsField, const std::string& gdDefine,
                core::Vector2 position, bool isPlayerAI) {
    Resources_Manager* resources = Resources_Manager::instance.get();
    if (resources == nullptr) {
        return;
    }
    // The prefix is added only for this check and the log; the resources manager receives the bare
    // name. For "TOWER" the define looked up is GOLD_POP_TOWER.
    if (!MatchDefines::Has(("GOLD_POP_" + gdDefine).c_str())) {
        core::Log::Warning("arena", "no define GOLD_POP_" + gdDefine + ": no gold for the fall");
        return;
    }
    resources->PopRewards(analyticsField, gdDefine, position, {0.0f, 1.0f}, false, false,
                          isPlayerAI, 0);
}

void Pop_OneStar(core::Vector3 position) {
    if (Resources_Manager* resources = Resources_Manager::instance.get()) {
        resources->Pop_OneStar(position);
    }
}

void CountFall(PLAYER_ID owner, const std::string& analyticsField) {
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
        // The owner is the side that lost the structure, so the credit goes across: a fallen
        // structure of PLAYER_1 adds 1 for PLAYER_2.
        analytics->SetAnalyticsGameRound(Other(owner), analyticsField, 1);
    }
}

bool StarsEnabled() {
    const GameFunctionsController* features = GameFunctionsController::instance.get();
    // Stars are on unless a controller exists and says otherwise.
    return features == nullptr || features->IsStarsEnabled();
}

void SendTowerDestroyed(bool isPlayerTower) {
    if (Game::instance == nullptr) {
        return;
    }
    platform::SocketObject args;
    args.PutBool("isPlayerTower", isPlayerTower);
    Game::instance->SendRequestToServer(GameConstants::RQ_TOWER_DESTROYED, args);
}

bool FxActivated() {
    return false;
}

void EndGame(PLAYER_ID winner) {
    if (Base_Manager* manager = Base_Manager::instance.get()) {
        manager->EndGame(winner, false, false, false, false);
    }
}

void SetDefaultDefines() {
    using Table = std::initializer_list<std::pair<core::Value, core::Value>>;
    const auto define = [](const char* key, const char* type, core::Value value) {
        // A key that is already defined keeps its value, so these defaults only fill gaps. The
        // type is stored beside the value, because the numbers below are given as text.
        if (!MatchDefines::Has(key)) {
            GDDefines::instance().AddValue(key,
                                           core::Value::Table({{"type", type}, {"value", value}}));
        }
    };
    define("HEALTH_TOWER", GDDefines::DEFINE_TYPE_INTEGER, "1000");
    define("HEALTH_PORTAL", GDDefines::DEFINE_TYPE_INTEGER, "500");
    define("HEALTH_CORE", GDDefines::DEFINE_TYPE_INTEGER, "1000");
    define("HEALTH_TOWER_BAR_SIZE", GDDefines::DEFINE_TYPE_FLOAT, "100");
    define("HEALTH_BAR_BLINK_FREQUENCY", GDDefines::DEFINE_TYPE_FLOAT, "0.8");
    define("HEALTH_BAR_BLINK_TIME", GDDefines::DEFINE_TYPE_FLOAT, "1");
    define("TOWER_ATTACK_DELAY", GDDefines::DEFINE_TYPE_FLOAT, "0.5");
    define("TOWER_ATTACK_DURATION", GDDefines::DEFINE_TYPE_FLOAT, "1");
    define("TOWER_ATTACK_DELAY_BEFORE_DESTRUCTION", GDDefines::DEFINE_TYPE_FLOAT, "2");
    // Gold curves A / (1 + e^(-B (n - C))): flat at A / 2 with B = 0.
    define("GOLD_POP_TOWER", GDDefines::DEFINE_TYPE_JSON_ARRAY, core::Value::List({60, 0, 0}));
    // With B = 0 the exponent vanishes and the count n no longer matters: a tower yields 60 / (1 +
    // 1) = 30, a portal 50 and a hero kill 20.
    define("GOLD_POP_PORTAL", GDDefines::DEFINE_TYPE_JSON_ARRAY, core::Value::List({100, 0, 0}));
    define("GOLD_POP_BASE_HERO_KILL", GDDefines::DEFINE_TYPE_JSON_ARRAY,
           core::Value::List({40, 0, 0}));
    define("TOWER_ATTACK_RATIO_BY_ROLE", GDDefines::DEFINE_TYPE_JSON_OBJECT,
           core::Value::Table(Table{{"default", "1"}, {"tank", "0.5"}, {"specialist", "1.55"}}));
    define("PORTAL_ATTACK_RATIO_BY_ROLE", GDDefines::DEFINE_TYPE_JSON_OBJECT,
           core::Value::Table(Table{{"default", "1.2"}, {"tank", "0.75"}, {"specialist", "2"}}));
    // The camps' gold.
    for (const char* camp : {"GOLD_POP_JUNGLE_A", "GOLD_POP_JUNGLE_B", "GOLD_POP_JUNGLE_C"}) {
        // By the same flat curve each camp yields 40 / 2 = 20.
        define(camp, GDDefines::DEFINE_TYPE_JSON_ARRAY, core::Value::List({40, 0, 0}));
    }
}

void PlaySound(const char* name) {
    if (auto sounds = QGSoundManager::instance()) {
        sounds->Play(name);
    }
}

void SpawnEffect(int32_t particleKey, const core::Vector3& position) {
    auto particles = Particles_Manager::Instance();
    if (!particles) {
        return;
    }
    // An effect that cannot be shown never stops the rule that shows it.
    try {
        // Only exceptions derived from std::exception are caught and logged; anything else would
        // still reach the caller.
        particles->SpawnParticle(particleKey, position);
    } catch (const std::exception& e) {
        core::Log::Warning(
            "arena", std::string("no effect ") + std::to_string(particleKey) + ": " + e.what());
    }
}

engine::Behaviour* LongLivedHost() {
    if (auto manager = GameManager::GetInstance()) {
        // A raw pointer that keeps nothing alive. The fallback below can be null too, so the
        // caller has to check before starting a routine on it.
        return manager.get();
    }
    return PlayerControl::Instance();
}

void MakeReflectionWave(const std::string& prefab, const engine::Ref<engine::Transform>& container,
                        const core::Vector3& position) {
    if (prefab.empty() || !FxActivated()) {
        return;
    }
    if (engine::GameObject* wave = engine::Instantiate(prefab, container.get())) {
        wave->transform()->SetPosition(position);
        wave->transform()->SetRotation(core::Quaternion::identity());
    }
}

RecordArgsRef DamageArgs(int32_t damage) {
    auto args = std::make_shared<RecordArgs>();
    // RecordedDamage looks the value up under this same key name, so the two must change together.
    args->SetInt(std::string(MoveRecordFormat::Name(
                     MoveRecordFormat::CollisionKeyArgsAdditional::COL_KEY_DMG_VALUE)),
                 damage);
    return args;
}

bool RecordedDamage(const MoveRecordFormat::CollisionInfo& record, int32_t& damage) {
    if (!record.args) {
        return false;
    }
    const std::string* text = record.args->Find(
        MoveRecordFormat::Name(MoveRecordFormat::CollisionKeyArgsAdditional::COL_KEY_DMG_VALUE));
    if (text == nullptr) {
        return false;
    }
    const char* end = text->data() + text->size();
    // Parsing has to use up the whole text. "25" gives 25, while "25x" stops at the x and fails,
    // as do empty text, a leading space or plus sign, and a number too large for int32_t. With
    // "25x" the 25 has already been written to damage, so the caller may use it only when the
    // answer is true.
    const auto [ptr, ec] = std::from_chars(text->data(), end, damage);
    return ec == std::errc() && ptr == end;
}

}  // namespace ArenaSession
