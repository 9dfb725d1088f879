#include "match/modes/LocalMatch.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/Log.h"
#include "core/Random.h"
#include "engine/Runtime.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/computer/PlayerAI.h"
#include "match/control/PlayerControl.h"
#include "match/control/ScriptedInput.h"
#include "match/control/SpwanScript.h"
#include "match/control/hud/ItemInfo_Manager.h"
#include "match/control/hud/MenuItem_LevelUp.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/slots/ItemShop.h"
#include "match/items/slots/Player_Items.h"
#include "match/modes/LocalMatchSetup.h"
#include "match/modes/MatchDigest.h"
#include "match/replays/LocalReplayRecorder.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/MatchDefines.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace LocalMatch {

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;

// The computer player's power when no define gives one: strong enough to buy and to tap
// most quick-time events.
constexpr int32_t kComputerPower = 250;

// A side's deck powers as this match was given them, in deck slot order: a one-device match
// fills them from its own decks (FillDecks), a match server from the sides' accounts.
struct DeckPower {
    int32_t clientId = 0;
    int32_t cost = 0;
};
std::vector<DeckPower> MatchDeck(PLAYER_ID side) {
    const ItemInfo_Manager& cards = ItemInfo_Manager::instance();
    const auto& held =
        side == PLAYER_ID::PLAYER_1 ? cards.player1ItemsInfo : cards.player2ItemsInfo;
    std::vector<DeckPower> deck;
    for (const auto& [key, info] : held) {
        (void)key;
        deck.push_back({info.client_id, info.cost});
    }
    return deck;
}

// A side buys the power of its deck at `next` when it can pay for it (it becomes active at the
// side's next turn); true when it bought it.
bool BuyPower(PLAYER_ID side, size_t next) {
    GamePlayEntity_Manager* powers = GamePlayEntity_Manager::Get_Instance();
    Resources_Manager* resources = Resources_Manager::instance.get();
    const std::vector<DeckPower> deck = MatchDeck(side);
    if (powers == nullptr || resources == nullptr || next >= deck.size()) {
        return false;
    }
    const DeckPower& card = deck[next];
    if (card.cost > resources->GetResourceCounter(GameConstants::RESOURCE_GOLD) ||
        !powers->HasEntityAvailable_WithOwner(card.clientId, side)) {
        return false;
    }
    powers->ActivateEntity(side, card.clientId, false);
    resources->RemoveGold(card.cost);
    return true;
}

// The price of a side's next team level-up once it has bought `bought`: the shipped list's
// entry, its last from then on.
int32_t LevelUpPrice(size_t bought) {
    const std::vector<int32_t> prices = MenuItem_LevelUp::Prices();
    return prices.empty() ? 0 : prices[std::min(bought, prices.size() - 1)];
}

// A side's team level-up on one device is live while a price is shipped, the side can pay it,
// the match has begun, the team level counter has room and one of the side's heroes is below
// its tier (a death cost it levels).
bool LevelUpOpen(PLAYER_ID side, size_t bought) {
    PlayerControl* control = PlayerControl::Instance();
    const Round_Manager* rounds = Round_Manager::instance.get();
    const Resources_Manager* resources = Resources_Manager::instance.get();
    // The team level counter stops at 10 (on one device both sides share it).
    if (MenuItem_LevelUp::Prices().empty() || control == nullptr || rounds == nullptr ||
        resources == nullptr || rounds->roundCounter <= 0 || resources->currentLevel >= 10 ||
        resources->GetResourceCounter(GameConstants::RESOURCE_GOLD) < LevelUpPrice(bought)) {
        return false;
    }
    for (const auto& hero : control->heroesScriptList(side)) {
        if (hero && hero->level < hero->heroEntityTier) {
            return true;
        }
    }
    return false;
}

// The side on turn buys a team level-up and, buying at the start of its own turn, has it
// applied at once; true when it bought one.
bool BuyLevelUp(PLAYER_ID side, size_t& bought) {
    PlayerControl* control = PlayerControl::Instance();
    Resources_Manager* resources = Resources_Manager::instance.get();
    if (!LevelUpOpen(side, bought) || control->player_owner != side) {
        return false;
    }
    resources->RemoveGold(LevelUpPrice(bought));
    ++bought;
    control->ApplyLevelUp();
    return true;
}

// The deck's powers of the side on turn and its level-up, as its shop shows them (one device:
// the gold is the side on turn's, and the side buys at the start of its own turn, when bought
// level-ups are applied, so a level-up it buys applies at once).
class DeckShop : public PlayerAIShop {
public:
    explicit DeckShop(PLAYER_ID side) : side_(side) {}
    std::vector<Item> UsableItems() const override {
        std::vector<Item> items;
        const GamePlayEntity_Manager* powers = GamePlayEntity_Manager::Get_Instance();
        if (powers == nullptr) {
            return items;
        }
        for (const DeckPower& card : MatchDeck(side_)) {
            if (powers->HasEntityAvailable_WithOwner(card.clientId, side_) &&
                !powers->HasEntityActive_WithOwner(card.clientId, side_)) {
                items.push_back({card.clientId, card.cost});
            }
        }
        return items;
    }
    int32_t Gold() const override {
        const Resources_Manager* resources = Resources_Manager::instance.get();
        return resources != nullptr ? resources->GetResourceCounter(GameConstants::RESOURCE_GOLD)
                                    : 0;
    }
    bool LevelUpInteractable() const override { return LevelUpOpen(side_, bought_); }
    int32_t LevelUpCost() const override { return LevelUpPrice(bought_); }
    void PressLevelUp() override { BuyLevelUp(side_, bought_); }
    void PressItem(int32_t clientID) override {
        const std::vector<DeckPower> deck = MatchDeck(side_);
        for (size_t i = 0; i < deck.size(); ++i) {
            if (deck[i].clientId == clientID) {
                BuyPower(side_, i);
            }
        }
    }

private:
    PLAYER_ID side_;
    size_t bought_ = 0;
};

// The computer players of a local match: one per side it plays, created with the match scene,
// told of each of their side's turns once the turn has begun, and buying at that turn's start.
class ComputerSides {
public:
    explicit ComputerSides(const MatchEntry::HeadlessMatchOptions& options) : seed_(options.seed) {
        if (options.computerPlayer1) {
            sides_.push_back({PLAYER_ID::PLAYER_1, DeckShop(PLAYER_ID::PLAYER_1), {}, -1});
        }
        if (options.computerPlayer2) {
            sides_.push_back({PLAYER_ID::PLAYER_2, DeckShop(PLAYER_ID::PLAYER_2), {}, -1});
        }
    }
    void Leave(Driver& driver) const {
        for (const Side& side : sides_) {
            driver.LeaveSide(side.id);
        }
    }
    void Step() {
        Round_Manager* rounds = Round_Manager::instance.get();
        PlayerControl* control = PlayerControl::Instance();
        if (sides_.empty() || rounds == nullptr || control == nullptr ||
            Base_Manager::IsGameEnded()) {
            return;
        }
        if (!rounds->isStarted || !rounds->isPlaying || control->isBeginningTurn ||
            rounds->player_turn != control->player_owner) {
            return;
        }
        for (Side& side : sides_) {
            if (side.id != rounds->player_turn || side.round == rounds->roundCounter) {
                continue;
            }
            side.round = rounds->roundCounter;
            PlayerAI* ai = side.ai.get();
            if (ai == nullptr) {
                engine::GameObject* object = engine::GameObject::Create("Player AI");
                ai = object->AddComponent<PlayerAI>();
                ai->SetPlayerID(side.id);
                ai->SeedDraws(seed_ * 2u + static_cast<uint32_t>(side.id));
                side.ai = ai;
            }
            side.ai->purchases.Run(side.shop, PlayerAI::PlayerPowerTest, PlayerAIRules::Tuning{},
                                   side.ai->random);
            if (Player_Items* items = Player_Items::get_Instance()) {
                side.ai->itemShop.Run(*items, PlayerAI::PlayerPowerTest,
                                      PlayerAIRules::Tuning{}.playerPower_UseItems);
            }
            side.ai->OnStartRound();
        }
    }

private:
    struct Side {
        PLAYER_ID id;
        DeckShop shop;
        engine::Ref<PlayerAI> ai;
        int32_t round = -1;
    };
    uint32_t seed_;
    std::vector<Side> sides_;
};

}  // namespace

Driver::Driver(uint32_t seed) : random_(seed) {}

void Driver::Step() {
    Round_Manager* rounds = Round_Manager::instance.get();
    PlayerControl* control = PlayerControl::Instance();
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (rounds == nullptr || control == nullptr || Base_Manager::IsGameEnded()) {
        return;
    }
    if (rounds->roundCounter != round_) {
        round_ = rounds->roundCounter;
        launches_ = 0;
        bought_ = false;
    }
    if (!rounds->isStarted || !rounds->isPlaying || control->isEndTurnRequested ||
        control->isBeginningTurn || control->IsRecallUnderWay() ||
        (sync != nullptr && sync->isSamplerActive) ||
        rounds->player_turn != control->player_owner ||
        std::find(leftSides_.begin(), leftSides_.end(), control->player_owner) !=
            leftSides_.end()) {
        return;
    }
    std::vector<HeroScript*> ready;
    for (const auto& hero : control->playerHeroesScriptList()) {
        if (hero && hero->canBeActivated && hero->deadNbRound <= 0 &&
            hero->gameObject()->activeInHierarchy()) {
            ready.push_back(hero.get());
        }
    }
    if (!bought_) {
        // Each side buys its deck's powers once each, one a turn, in deck order.
        bought_ = true;
        size_t& next = nextPower_[control->player_owner];
        if (BuyPower(control->player_owner, next)) {
            ++next;
        }
        // And a team level-up when a death left a hero below its tier.
        BuyLevelUp(control->player_owner, levelUps_[control->player_owner]);
        if (pickItems_) {
            VisitItemShop();
        }
    }
    if (ready.empty() || launches_ >= kLaunchesPerTurn) {
        rounds->Btn_EndTurn();
        return;
    }
    ++launches_;
    HeroScript* hero = ready[static_cast<size_t>(random_.Range(0, static_cast<int>(ready.size())))];
    if (SpwanScript* point = RecallPoint(*control, *hero)) {
        ScriptedInput::ScriptedRecall(hero->uniqueID, *point);
        return;
    }
    const std::vector<core::Vector3> targets = Targets(*control, hero->owner);
    float angle = random_.Range(0.0f, 360.0f);
    if (!targets.empty()) {
        const core::Vector3 target =
            targets[static_cast<size_t>(random_.Range(0, static_cast<int>(targets.size())))];
        const core::Vector3 from = hero->transform()->position();
        // A person's aim is off by a little.
        angle = std::atan2(target.y - from.y, target.x - from.x) * kDegrees +
                random_.Range(-kAimNoise, kAimNoise);
    }
    const float amplitude = random_.Range(120.0f, 300.0f);
    // A drag too short to launch is a person's miss too; the turn then simply ends.
    ScriptedInput::ScriptedLaunch(hero->uniqueID, angle, amplitude);
}

void Driver::VisitItemShop() {
    Player_Items* items = Player_Items::get_Instance();
    if (items == nullptr) {
        return;
    }
    if (items->GetCurrentUpgrade() < Player_Items::kMaxUpgrade &&
        ItemShop::Gold() >= items->GetNextUpgradeCost()) {
        ItemShop::BuyUpgrade(*items);
    }
    std::vector<int32_t> choice;
    for (int32_t slot = 0; slot < Player_Items::kSlotCount; ++slot) {
        const std::vector<int32_t> offer = ItemShop::Offer(slot);
        choice.push_back(offer[static_cast<size_t>(itemVisits_ + slot) % offer.size()]);
    }
    ++itemVisits_;
    if (ItemShop::Gold() >= ItemShop::ChoicePrice(*items, choice)) {
        ItemShop::Confirm(*items, choice);
    }
}

// Where a person sends a hero below half its life instead of launching it: the first of its
// side's base spawn points that the teleportation power opens to it, else the first jungle
// spawn point an outpost gave the side; none when no point takes the hero.
SpwanScript* Driver::RecallPoint(const PlayerControl& control, const HeroScript& hero) {
    if (hero.HP() * 2 >= hero.get_baseHP()) {
        return nullptr;
    }
    const auto pointOf = [](const engine::Ref<engine::GameObject>& feedback) -> SpwanScript* {
        engine::Transform* parent = feedback ? feedback->transform()->parent() : nullptr;
        return parent != nullptr ? parent->gameObject()->GetComponent<SpwanScript>() : nullptr;
    };
    const auto& base =
        hero.owner == PLAYER_ID::PLAYER_1 ? control.player1Spwaners : control.player2Spwaners;
    for (const auto& feedback : base) {
        if (SpwanScript* point = pointOf(feedback);
            point != nullptr && point->AcceptsRecallOf(hero)) {
            return point;
        }
    }
    for (const auto& feedback : control.jungleSpawners) {
        if (SpwanScript* point = pointOf(feedback); point != nullptr && point->isActivated &&
                                                    point->owner == hero.owner &&
                                                    point->AcceptsRecallOf(hero)) {
            return point;
        }
    }
    return nullptr;
}

// The other side's standing towers and portals, in the registry's order, then its core.
std::vector<core::Vector3> Driver::Targets(const PlayerControl& control, PLAYER_ID side) {
    std::vector<core::Vector3> targets;
    for (const auto& tower : control.towerList) {
        if (tower && tower->owner != side && !tower->destroyed &&
            tower->gameObject()->activeInHierarchy()) {
            targets.push_back(tower->transform()->position());
        }
    }
    const PLAYER_ID other = side == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
    if (const CoreScript* core = control.PlayerCoreScript(other);
        core != nullptr && !core->IsDestroyed()) {
        targets.push_back(core->transform()->position());
    }
    return targets;
}

std::string Outcome(const Base_Manager& base) {
    const bool roundLimit = Round_Manager::instance &&
                            Round_Manager::instance->roundCounter >= Round_Manager::kRoundLimit;
    const char* reason = base.decidedByLeave       ? "(opponent left)"
                         : base.decidedBySurrender ? "(surrender)"
                         : roundLimit              ? "(round limit)"
                                                   : "(core destroyed)";
    if (base.decidedDraw) {
        return std::string("draw ") + reason;
    }
    return std::string(MatchDigest::SideName(base.decidedWinner)) + " won " + reason;
}

MatchEntry::HeadlessMatchResult Play(const MatchEntry::HeadlessMatchOptions& options,
                                     const std::function<void(const std::string&)>& printLine) {
    SetDefaultDefines();
    core::Log::Info("match", "local match, seed " + std::to_string(options.seed));
    core::Random::Shared().Seed(options.seed);
    // The frames before (a lobby's, of real length) leave the fixed steps at any phase of the
    // frames and the game time at any value: the match starts on a clock of its own.
    engine::Runtime::Get().RestartGameClock();
    LoadHeroCatalogue();
    // The session keeps both sides' streams, as the match server does (for a replay
    // container), and tells when a switch of turn leaves: the turn's digest is written then.
    // It gives both sides the local player's deck; a match of its own has no player (no lobby
    // before: the deck holds no hero), and rotated rosters are the seed's, so the command
    // line's rosters stand in for it there.
    auto session = std::make_unique<LocalReplayRecorder>();
    if (options.rotateRosters || !DeckHoldsAHero()) {
        ChooseHeroes(options);
    }
    ChooseDecks(options);
    FillDecks();
    session->useWebGateway = false;
    session->onTurnEnd = [printLine](PLAYER_ID endingSide) {
        if (const Round_Manager* r = Round_Manager::instance.get()) {
            printLine(MatchDigest::TurnLine(r->roundCounter, endingSide));
        }
    };
    session->ConnectToSocketServer();

    engine::Runtime& runtime = engine::Runtime::Get();
    Driver driver(options.seed);
    ComputerSides computer(options);
    computer.Leave(driver);
    if (options.personPlayer1 && !options.computerPlayer1) {
        driver.LeaveSide(PLAYER_ID::PLAYER_1);
    }
    PlayerAI::PlayerPowerTest = MatchDefines::Int("AI_TUTO_POWER", kComputerPower);
    const double frame = runtime.stepSize();
    double gameSeconds = 0.0;
    MatchEntry::HeadlessMatchResult result;
    Round_Manager* fogged = nullptr;
    while (gameSeconds < options.maxGameSeconds) {
        runtime.Frames(1);
        gameSeconds += frame;
        Round_Manager* rounds = Round_Manager::instance.get();
        if (rounds != nullptr && rounds != fogged) {
            // One device sees both sides: the fog shows, the opponent's pieces reveal it.
            rounds->ActiveFog(false);
            fogged = rounds;
        }
        const Base_Manager* base = Base_Manager::instance.get();
        if (result.ended) {
            // A person at the window reads the result on the end screen and leaves the match by
            // its way out (or closes the window, which afterFrame tells).
            const EndGame* end = base != nullptr ? base->endGame.get() : nullptr;
            if (end == nullptr || !end->isOpen) {
                break;
            }
            if (!options.afterFrame()) {
                break;
            }
            continue;
        }
        if (base != nullptr && base->gameIsEnd && base->endScreenShown) {
            result.ended = true;
            result.outcome = Outcome(*base);
            const EndGame* end = base->endGame.get();
            if (!options.personPlayer1 || !options.afterFrame || end == nullptr || !end->isOpen) {
                break;
            }
            continue;
        }
        driver.Step();
        computer.Step();
        if (options.afterFrame && !options.afterFrame()) {
            break;
        }
    }
    if (const Round_Manager* rounds = Round_Manager::instance.get()) {
        result.rounds = rounds->roundCounter;
    }
    result.gameSeconds = gameSeconds;
    session->onTurnEnd = nullptr;
    if (!options.recordReplayTo.empty()) {
        std::string error;
        if (!session->Write(options.recordReplayTo, error)) {
            core::Log::Error("match", "the replay is not written: " + error);
        }
    }
    return result;
}

}  // namespace LocalMatch
