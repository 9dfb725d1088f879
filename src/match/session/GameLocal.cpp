/*
 * Plays a match on one device by answering the session's requests itself. The constructor sets the
 * global match mode and, outside a tutorial, fills both sides from the deck; ConnectToSocketServer
 * turns these selections into a roster message, stores it and loads the scene. From then on
 * SendRequestToServer maps a request straight to its effect on the rounds, the controls or the
 * result. A training also asks the web gateway for an id when it is launched and reports its
 * heroes' figures under that id at the end. The selections are static, so they outlive the session
 * that filled them.
 */
#include "match/session/GameLocal.h"

#include <stdexcept>

#include "app/bus/Messenger.h"
#include "core/Log.h"
#include "data/ChestDatas.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/HeroInfo_Manager.h"
#include "data/PlayerEntityDeck.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/MatchDefines.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/session/Round_Manager.h"
#include "match/session/SessionHost.h"
#include "match/session/SessionHudHost.h"
#include "net/GatewayAccessor.h"

// Slot n of a side sits at index n - 1. A new tutorial session does not refill these arrays, so it
// starts with whatever was stored before.
JSONDatas::Selections GameLocal::player1HeroesSelections{};
JSONDatas::Selections GameLocal::player2HeroesSelections{};
JSONDatas::Selections GameLocal::player1ItemsSelections{};
JSONDatas::Selections GameLocal::player2ItemsSelections{};

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;

// Gives null for any value other than the two players, which Store takes as nothing to write.
JSONDatas::Selections* SideArray(PLAYER_ID player, bool heroes) {
    if (player == PLAYER_ID::PLAYER_1) {
        return heroes ? &GameLocal::player1HeroesSelections : &GameLocal::player1ItemsSelections;
    }
    if (player == PLAYER_ID::PLAYER_2) {
        return heroes ? &GameLocal::player2HeroesSelections : &GameLocal::player2ItemsSelections;
    }
    return nullptr;
}

void Store(PLAYER_ID player, bool heroes, int32_t slot, int32_t id, int32_t tier) {
    JSONDatas::Selections* side = SideArray(player, heroes);
    // Slots count from 1 and the array from 0: slot 3 goes to index 2, while slots 0 and 5 are
    // ignored instead of writing outside the four places.
    if (side == nullptr || slot < 1 || slot > 4) {
        return;
    }
    (*side)[static_cast<size_t>(slot - 1)] = JSONDatas::EntitySelection(id, tier);
}

// Checked reads: a move message is built by this client, but a missing or mistyped key must
// not end the match.
template <class T, class Get>
T Read(const platform::SocketObject& args, const char* key, T fallback, Get get) {
    if (!args.ContainsKey(key)) {
        return fallback;
    }
    try {
        return get(key);
    } catch (const std::exception&) {
        return fallback;
    }
}
}  // namespace

// The three settings are globals, so making a session changes the mode for the whole program at
// once. A match counts as one-device exactly when it is not a tutorial.
GameLocal::GameLocal(bool isTutorial) {
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::LOCAL;
    GameConstants::isTutorial = isTutorial;
    GameConstants::oneDeviceMatch = !isTutorial;
    if (!isTutorial) {
        FillBothSidesFromDeck();
    }
}

namespace {
// The collection's tier of a card, 0 for a card the player does not hold.
int32_t CollectionTier(int32_t id) {
    const auto card = EntityCollectionDatas::instance().GetEntityCollection(id);
    return card != nullptr ? card->tier : 0;
}

// The deck's card of a slot, 0 for an empty or missing slot.
int32_t DeckCard(int32_t slot, bool hero) {
    try {
        const PlayerEntityDeck& deck = PlayerEntityDeck::instance();
        return hero ? deck.GetHero(slot) : deck.GetItem(slot);
    } catch (const std::out_of_range&) {
        return 0;
    }
}

void SetDeckHero(PLAYER_ID player, int32_t slot) {
    // An empty slot gives id 0, which is stored like any other and so clears the slot's former
    // hero.
    const int32_t id = DeckCard(slot, true);
    Store(player, true, slot, id, CollectionTier(id));
}

void SetDeckItem(PLAYER_ID player, int32_t slot) {
    const int32_t id = DeckCard(slot, false);
    // An empty item slot is stored as id 0 with tier 1. An item the player does not hold keeps its
    // id and gets tier 0 from the collection.
    Store(player, false, slot, id, id > 0 ? CollectionTier(id) : 1);
}
}  // namespace

// The player's own side here is side 2, the one LaunchRoutine lets play first. A choice has to be
// made before ConnectToSocketServer, which builds the roster message from the selections.
void GameLocal::ChooseOwnHero(int32_t slot) {
    SetDeckHero(PLAYER_ID::PLAYER_2, slot);
}

void GameLocal::ChooseOwnItem(int32_t slot) {
    SetDeckItem(PLAYER_ID::PLAYER_2, slot);
}

// Both sides get the same cards, so the training is a mirror match until SetHero, SetItem or the
// own choices change a slot.
void GameLocal::FillBothSidesFromDeck() {
    for (int32_t slot = 1; slot <= PlayerEntityDeck::HERO_COUNT; ++slot) {
        SetDeckHero(PLAYER_ID::PLAYER_1, slot);
        SetDeckHero(PLAYER_ID::PLAYER_2, slot);
    }
    for (int32_t slot = 1; slot <= PlayerEntityDeck::ITEM_COUNT; ++slot) {
        SetDeckItem(PLAYER_ID::PLAYER_1, slot);
        SetDeckItem(PLAYER_ID::PLAYER_2, slot);
    }
}

void GameLocal::SetHero(PLAYER_ID player, int32_t slot, int32_t id, int32_t tier) {
    Store(player, true, slot, id, tier);
}

void GameLocal::SetItem(PLAYER_ID player, int32_t slot, int32_t id, int32_t tier) {
    Store(player, false, slot, id, tier);
}

// Rebuilds the roster from a start message; Game::OnPlayersHeroes uses it for the server's message
// and ConnectToSocketServer for the local one. Heroes are read from the keys hero0, hero1 and so
// on under player1 and player2. Each has its own try block, so one bad entry costs that hero and
// not the side.
void GameLocal::StoreRosters(const platform::SocketObject& start) {
    HeroInfo_Manager& roster = HeroInfo_Manager::instance();
    // Emptied first, so that a hero dropped below leaves a free slot and not one from an earlier
    // match.
    roster.Clear();
    const EntityHeroDatas& catalogue = EntityHeroDatas::instance();
    for (const char* sideKey : {"player1", "player2"}) {
        const bool side1 = std::string(sideKey) == "player1";
        auto& heroes = side1 ? roster.player1HeroesInfo : roster.player2HeroesInfo;
        auto& levels = side1 ? roster.player1LevelUpInfo : roster.player2LevelUpInfo;
        for (int32_t i = 0; i < HeroInfo_Manager::HEROES_PER_PLAYER; ++i) {
            const auto slot = static_cast<size_t>(i);
            // Emptied before reading, because an id the catalogue does not know leaves through
            // continue and must not keep old level rows.
            levels[slot].fill(nullptr);
            try {
                const platform::SocketObject entry =
                    start.GetSocketObject(sideKey).GetSocketObject("hero" + std::to_string(i));
                const auto hero = catalogue.GetHero(entry.GetInt("heroid"));
                if (hero == nullptr) {
                    continue;
                }
                auto info = std::make_shared<HeroInfo_Manager::HeroInfo>();
                info->InitFromHeroData(entry.GetInt("id"), *hero, entry.GetInt("tier"),
                                       entry.GetInt("unlocked_skills"));
                // Levels count from 1 and rows from 0, so level 3 is stored at index 2. A row is
                // made even when the hero has no data for that level, so a hero that is read to
                // the end has no null row.
                for (int32_t level = 1; level <= HeroInfo_Manager::LEVEL_COUNT; ++level) {
                    auto row = std::make_shared<HeroInfo_Manager::HeroInfo>();
                    if (const auto* data = hero->Level(level)) {
                        row->InitFromLevelUpData(hero->id, *data);
                    }
                    // The tier is looked up by the level's number and applied to the same row
                    // after the level data; keep this order, since both calls fill one object.
                    if (const auto* tier = hero->heroTiers.Find(level)) {
                        row->InitFromTierData(hero->id, *tier);
                    }
                    levels[slot][static_cast<size_t>(level - 1)] = std::move(row);
                }
                // Set last, after the rows are complete: an exception on the way cannot leave a
                // hero in the roster without its levels.
                heroes[slot] = std::move(info);
            } catch (const std::exception& error) {
                // Removes the rows that were built before the entry failed.
                levels[slot].fill(nullptr);
                core::Log::Warning("match", std::string("GameLocal: a roster entry of ") + sideKey +
                                                " is dropped: " + error.what());
            }
        }
    }
}

// Opens no connection. The selections pass through the same message form as a server's start, so
// StoreRosters and FillDecks serve both kinds of match.
void GameLocal::ConnectToSocketServer() {
    // Both sides were filled from the deck when the session was made (outside tutorials).
    const platform::SocketObject rosters = platform::SocketObject::FromJson(
        JSONDatas::GenerateRP_HEROES(player1HeroesSelections, player2HeroesSelections,
                                     &player1ItemsSelections, &player2ItemsSelections));
    // The player is side 2 unless the message says 1.
    const int32_t side =
        Read<int32_t>(rosters, "player_id", 2, [&](const char* k) { return rosters.GetInt(k); });
    localPlayerID = side == 1 ? PLAYER_ID::PLAYER_1 : PLAYER_ID::PLAYER_2;
    StoreRosters(rosters);
    if (deckFromAccount) {
        if (SessionHost* host = SessionHost::Required("GameLocal::ConnectToSocketServer")) {
            host->FillDecks(rosters, "local training");
        }
    }
    // Goes directly to GameStarting, since there is no opponent to search for or confirm.
    currentState = GameState::GameStarting;
    // Through the application where there is one: it keeps the boot scene and tells its
    // listeners.
    LoadScene("Game", true);
}

// Stands in for the server: a request is answered by a direct call, and one without a branch here
// is dropped silently.
void GameLocal::SendRequestToServer(const std::string& rqName, const platform::SocketObject& args) {
    if (rqName == GameConstants::RQ_START_GAME) {
        // The launch runs as a coroutine of the Round_Manager; without one the start request has
        // no effect.
        if (Round_Manager* rounds = Round_Manager::instance.get()) {
            rounds->StartCoroutine(LaunchRoutine(this));
        }
    } else if (rqName == GameConstants::RQ_MOVE_HERO) {
        const std::string param = Read<std::string>(
            args, "turn_param", "", [&](const char* k) { return args.GetUtfString(k); });
        // A move needs no answer on one device unless it also ends the turn. Listeners hear of the
        // end before EndOfTurn hands the controls over.
        if (param == GameConstants::RQ_END_TURN) {
            Messenger::Broadcast(GAME_LOCAL_END_TURN_EVENT);
            EndOfTurn(args);
        }
    } else if (rqName == GameConstants::RQ_END_TURN) {
        EndOfTurn(args);
    } else if (rqName == GameConstants::RQ_END_GAME) {
        if (Base_Manager* base = Base_Manager::instance.get()) {
            const bool winner =
                Read<bool>(args, "winner", false, [&](const char* k) { return args.GetBool(k); });
            const bool leave = Read<bool>(args, "opponentLeave", false,
                                          [&](const char* k) { return args.GetBool(k); });
            // The id is -1 and the rewards are null because no server took part; the result is the
            // one the request itself carries.
            base->ServerConfirmEndGame(-1, winner, leave, nullptr);
        }
    } else if (rqName == GameConstants::RQ_SURRENDER && !GameConstants::isTutorial) {
        // No server answers a surrender on one device: the side that gave the match up has
        // lost it at once (the end screen waits for that confirmation). The tutorial's
        // scripted ends take their own way.
        Base_Manager* base = Base_Manager::instance.get();
        const SessionHudHost* hud =
            base != nullptr ? SessionHudHost::Required("GameLocal::SendRequestToServer") : nullptr;
        if (base != nullptr && hud != nullptr) {
            // Compares the winner already decided with the side the HUD shows: if side 1 has won
            // and the HUD shows side 2, a loss is confirmed.
            base->ServerConfirmEndGame(-1, base->decidedWinner == hud->ViewSide(), false, nullptr);
        }
    }
}

// Hands the match to the side named by player_turn, which is the one that plays next. That value
// has no usable default: a missing one reads as 0 and the request is dropped. The timer bonus and
// the level count simply fall back to 0.
void GameLocal::EndOfTurn(const platform::SocketObject& args) {
    const int32_t turn =
        Read<int32_t>(args, "player_turn", 0, [&](const char* k) { return args.GetInt(k); });
    if (turn != 1 && turn != 2) {
        core::Log::Warning("match", "GameLocal: an end of turn without a side is dropped");
        return;
    }
    const float bonus =
        Read<float>(args, "timer_bonus", 0.0f, [&](const char* k) { return args.GetFloat(k); });
    const int32_t levels =
        Read<int32_t>(args, "nblevelUp", 0, [&](const char* k) { return args.GetInt(k); });
    Round_Manager* rounds = Round_Manager::instance.get();
    SessionHost* host = rounds != nullptr ? SessionHost::Required("GameLocal::EndOfTurn") : nullptr;
    // The host is also null when there is no Round_Manager, so this one test covers the later uses
    // of rounds.
    if (host == nullptr || !host->ControlSide()) {
        return;
    }
    // The shop closes and shows the side that plays next.
    if (SessionHudHost* hud = SessionHudHost::Required("GameLocal::EndOfTurn")) {
        hud->ResetShop();
    }
    // Read again at each turn and set before the switch, so the new turn starts with it; the
    // present value stays when the define is absent.
    rounds->TimerTurn = MatchDefines::Float("TIMER_PER_TURN", rounds->TimerTurn);
    host->SwitchControlsTo(static_cast<PLAYER_ID>(turn));
    // The side is read back from the host after the switch, so the rounds follow the side that
    // really has control. The requested side is used only if the host reports none.
    rounds->OnSwitchTurn(host->ControlSide().value_or(static_cast<PLAYER_ID>(turn)), bonus, levels,
                         -1);
}

engine::Routine GameLocal::LaunchRoutine(GameLocal* session) {
    co_await engine::WaitForSeconds(1.0f);
    // The session may have been replaced during the second of waiting, so the pointer is compared
    // before it is used.
    if (Game::instance != session) {
        co_return;
    }
    Round_Manager* rounds = Round_Manager::instance.get();
    if (rounds == nullptr) {
        co_return;
    }
    // Side 2 plays first in tutorials and trainings alike.
    rounds->Init(PLAYER_ID::PLAYER_2);
    if (GameConstants::isTutorial) {
        // The tutorial's step takes the launched match over instead of the training command.
        if (MatchTutorialHooks* tutorial = MatchTutorialHooks::Hub()) {
            tutorial->OnLaunchGame(session);
        }
        co_return;
    }
    // Without the gateway the match is played but no id is asked for, and ReportEnd then goes
    // straight to the end button.
    if (!session->useWebGateway) {
        co_return;
    }
    // A training over before its id came (a loaded server) is reported with it.
    session->start_.Ask(session, "training", session->gameID,
                        [session](bool) { session->ReportEnd(); });
}

// Reports a training once. If the answer to its start is still due, start_ keeps the result and
// the callback given to Ask in LaunchRoutine sends the report; otherwise it goes out here.
void GameLocal::OnEndGame(bool doYouWinTheGame, bool opponentLeave) {
    (void)opponentLeave;
    if (GameConstants::isTutorial) {
        return;
    }
    // The server has not answered the training's start yet: its id may still come.
    if (start_.KeepEnd(doYouWinTheGame)) {
        return;
    }
    ReportEnd();
}

void GameLocal::ReportEnd() {
    // Without a training id there is nothing to report; the end screen still offers OK.
    if (gameID == -1 || !useWebGateway) {
        ShowEndButton();
        return;
    }
    // Stays empty when there is no host, and the report is still sent.
    auto heroes = core::Value::List();
    if (const SessionHost* host = SessionHost::Required("GameLocal::ReportEnd")) {
        const std::vector<SessionHost::HeroTally> everyone =
            host->Heroes(SessionHost::Roster::Everyone);
        // Groups the heroes by owner, side 1 before side 2, and keeps the host's order within a
        // side: owners 2, 1, 2 are listed as 1, 2, 2.
        for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
            for (const SessionHost::HeroTally& hero : everyone) {
                if (hero.owner == side) {
                    heroes.AsList()->Add(core::Value::Table({{"hero_id", hero.heroID},
                                                             {"distance", hero.distance},
                                                             {"tower_hit", hero.towerHit}}));
                }
            }
        }
    }
    // The end button waits for the answer to this report, so the chest is known before the player
    // can leave the end screen with it.
    auto args = core::Value::Table({{"gameID", gameID}, {"heroes_stats", heroes}});
    GatewayAccessor::ExecuteCommand("GameGateway", "endGamePve", args.AsTable(),
                                    [this](const GatewayMessage& message) {
                                        // The chest the training won, shown by the end screen.
                                        const core::Value chest = message.GetData("chest_reward");
                                        // An answer without a whole number means no chest to set.
                                        // The chest is stored even if another session has begun
                                        // meanwhile.
                                        if (chest.IsInteger()) {
                                            ChestDatas::instance().SetWinChest(chest.ToInt32());
                                        }
                                        // The button belongs to the match on screen, so an answer
                                        // that comes after the session was replaced must not show
                                        // it.
                                        if (Game::instance == this) {
                                            ShowEndButton();
                                        }
                                    });
}

// Does nothing when the match scene or its end screen is already gone.
void GameLocal::ShowEndButton() {
    if (const Base_Manager* base = Base_Manager::instance.get()) {
        if (EndGame* screen = base->endGame.get()) {
            screen->ShowButton();
        }
    }
}
