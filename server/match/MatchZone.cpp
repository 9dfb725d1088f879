/*
 * Takes players from login to a running match and handles their leaving and coming back. OnLogin
 * loads a player's side and either parks it in waiting_ under its kind of search or pairs it with
 * the one parked there; confirmations, line-ups and starts then move the match through its stages
 * until Start opens the game and the relay takes over. Handle wraps each client request in the
 * database mutex and a transaction. Ends of matches are queued meanwhile and sent after that
 * transaction, and ends of challenges are reported once the mutex is released.
 */
#include "server/match/MatchZone.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "core/Json.h"
#include "core/Log.h"
#include "server/match/MatchMessages.h"
#include "server/match/MatchState.h"
#include "server/storage/ProgressStore.h"

namespace server {

namespace {

constexpr const char* kLog = "match-server";
constexpr int32_t kHeroesPerSide = 4;

// The computer player's tuning a bot client receives with its opponent: each key from the
// defines when they carry it, else the client's own default.
platform::SocketObject BotTuning(const core::Table& defines) {
    // whole decides the type on the wire: 600 goes out as an Int, while 60 for the success
    // percentage goes out as a Double.
    struct Key {
        const char* name;
        double fallback;
        bool whole;
    };
    static const Key kKeys[] = {
        {"MMR_AI_UPGRADE_START", 50, true},
        {"MMR_QTE_ALWAYS_SUCCEED", 400, true},
        {"MMR_USE_ITEMS", 200, true},
        {"MMR_MIN_TIME_TO_WAIT_BETWEEN_HEROES", 600, true},
        {"MAX_MMR_AI_IS_WEAK", 200, true},
        {"NB_HERO_TO_MOVE_WHEN_WEAK", 7, true},
        {"MAX_MMR_AI_IS_VERY_WEAK", 90, true},
        {"NB_HERO_TO_MOVE_WHEN_VERY_WEAK", 5, true},
        {"QTE_MIN_SUCCESS_PERCENTAGE", 60, false},
        {"MIN_TIME_TO_WAIT_BETWEEN_HEROES", 0.5, false},
        {"MAX_TIME_TO_WAIT_BETWEEN_HEROES", 1.5, false},
        {"MIN_TIME_TO_WAIT_BETWEEN_HEROES_TUTORIAL", 0.1, false},
        {"MAX_TIME_TO_WAIT_BETWEEN_HEROES_TUTORIAL", 0.2, false},
        {"CARRY_FOCUS_HERO_WEIGHT", 10, false},
    };
    platform::SocketObject tuning;
    for (const Key& key : kKeys) {
        const core::Value* set = defines.Find(key.name);
        // A define that is missing or is not a number falls back to the default. A whole key drops
        // any fraction, so a define of 7.9 is sent as 7.
        const double value = set != nullptr && set->IsNumber() ? set->ToDouble() : key.fallback;
        if (key.whole) {
            tuning.PutInt(key.name, static_cast<int32_t>(value));
        } else {
            tuning.PutDouble(key.name, value);
        }
    }
    return tuning;
}

}  // namespace

// Registers everything the server calls back. The callbacks hold this, so the zone must outlive
// any call the server makes to them. random_ starts from the settings' seed, and the draws made
// from it depend on that seed and on their order.
MatchZone::MatchZone(SocketServer& server, Storage& storage, const GameRules& rules,
                     std::function<int32_t()> now, core::Table defines, Settings settings,
                     ChallengeLookup challenges)
    : server_(server),
      storage_(storage),
      matches_(storage.database()),
      rules_(rules),
      now_(std::move(now)),
      defines_(std::move(defines)),
      settings_(settings),
      challenges_(std::move(challenges)),
      random_(settings.seed) {
    // An observer's failure must not take the server down: it is logged, the user stays where
    // it was.
    const auto guarded = [](const char* what, const std::function<void()>& run) {
        try {
            run();
        } catch (const std::exception& error) {
            core::Log::Error(kLog, std::string("match-server: ") + what + ": " + error.what());
        }
    };
    // guarded is captured by copy because the local one is gone when the constructor returns.
    // ReportChallengeEnds stands outside it, after OnLogin has released the database mutex, and
    // catches its callback's exceptions itself.
    server_.OnUserLoggedIn([this, guarded](const SocketUserInfo& user, const Params& params) {
        guarded("a login", [&] { OnLogin(user, params); });
        ReportChallengeEnds();
    });
    server_.OnUserRemoved([this, guarded](const SocketUserInfo& user) {
        guarded("a departure", [&] { OnRemoved(user); });
        ReportChallengeEnds();
    });
    server_.OnUserResumed([this, guarded](const SocketUserInfo& user) {
        guarded("a resume", [&] { OnResumed(user); });
    });
    server_.OnTick([this, guarded] { guarded("the clock", [&] { OnTick(); }); });
    {
        // No match survives a stop of the server: those it was playing are closed now.
        std::lock_guard lock(storage_.database().mutex());
        if (const int closed = matches_.CloseInterrupted(); closed > 0) {
            core::Log::Warning(kLog, "match-server: " + std::to_string(closed) +
                                         " match(es) cut short by a stop of the server are "
                                         "closed without a result");
        }
    }
    using std::placeholders::_1, std::placeholders::_2, std::placeholders::_3;
    // Codes are read by direction. From a client "4" is a start and "2" a move, while the server
    // sends "4" for a relayed move and "9" for a start; "5", "6", "7", "9" and "13" also differ
    // between the two ways. Check both sides before a code is added or reused.
    Handle("10", std::bind(&MatchZone::Confirm, this, _1, _2, _3));
    Handle("6", std::bind(&MatchZone::SelectTeam, this, _1, _2, _3));
    Handle("4", std::bind(&MatchZone::Start, this, _1, _2, _3));
    Handle("2", std::bind(&MatchZone::Move, this, _1, _2, _3));
    Handle("8", std::bind(&MatchZone::Acknowledge, this, _1, _2, _3));
    Handle("9", std::bind(&MatchZone::Retrieve, this, _1, _2, _3));
    Handle("11", std::bind(&MatchZone::Resend, this, _1, _2, _3));
    Handle("12", std::bind(&MatchZone::LastMessageId, this, _1, _2, _3));
    Handle("13", std::bind(&MatchZone::Pause, this, _1, _2, _3));
    Handle("15", std::bind(&MatchZone::TowerDestroyed, this, _1, _2, _3));
    Handle("RQ_HERO_STAT", std::bind(&MatchZone::HeroStat, this, _1, _2, _3));
    Handle("RQ_PLAYER_SWAP", std::bind(&MatchZone::Swap, this, _1, _2, _3));
    Handle("5", std::bind(&MatchZone::EndRequest, this, _1, _2, _3));
    Handle("7", std::bind(&MatchZone::Surrender, this, _1, _2, _3));
}

MatchZone::~MatchZone() = default;

// Needs only stagesMutex_, not the database mutex, because stages_ is a copy of each match's stage
// kept by user. Every change of a stage that should be seen here must therefore be written to
// stages_ too.
std::optional<MatchZone::Stage> MatchZone::StageOf(int32_t userId) const {
    std::lock_guard lock(stagesMutex_);
    auto it = stages_.find(userId);
    if (it == stages_.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool MatchZone::DropPlayer(int32_t userId) {
    return server_.DropConnection(userId);
}

// Returns a shared pointer, so a caller that keeps it can go on using the match after Forget has
// taken it out of the maps.
MatchZone::MatchPtr MatchZone::MatchOf(int32_t userId) const {
    auto it = byUser_.find(userId);
    return it == byUser_.end() ? nullptr : it->second;
}

void MatchZone::Handle(const char* cmd,
                       std::function<void(Match&, int32_t, const Params&)> handler) {
    const std::string name = cmd;
    server_.RegisterHandler(
        name,
        [this, name, handler](const SocketUserInfo& user, const Params& params,
                              const SocketRoomInfo* room) -> std::optional<Params> {
            const MatchPtr match = MatchOf(user.id);
            // Only a match that is over is stopped here. A handler that depends on an earlier or
            // later stage has to test for it itself.
            if (!match || match->stage == Stage::Over) {
                // Late requests of a match just over (an end report crossing the server's)
                // are usual.
                core::Log::Info(kLog, "match-server: \"" + name + "\" from a player in no match");
                return std::nullopt;
            }
            // A player may still send from another room, such as that of an earlier match; such a
            // request must not act on the present one.
            if (room == nullptr || room->id != match->room) {
                core::Log::Warning(kLog,
                                   "match-server: \"" + name + "\" outside the sender's match");
                return std::nullopt;
            }
            // byUser_ leads only the two players of a match to it, so whoever is not side 1 is
            // side 2.
            const int32_t side = match->side(1).userId == user.id ? 1 : 2;
            {
                std::lock_guard lock(storage_.database().mutex());
                // What a request stores is stored whole or not at all: a handler that fails
                // leaves no row behind, and the match it left half-done is called off.
                try {
                    // The transaction lives inside the try block: when the handler throws, it is
                    // destroyed before the catch body runs, so what Abort writes there is not part
                    // of the failed work.
                    Transaction tx(storage_.database());
                    handler(*match, side, params);
                    tx.Commit();
                } catch (const std::exception& error) {
                    core::Log::Error(kLog, "match-server: \"" + name + "\" failed: " +
                                               error.what() + ": the match is called off");
                    // Ends queued by the failed handler tell of a result that was not stored, so
                    // they are dropped before the match is called off.
                    endsToSend_.clear();
                    Abort(*match);
                }
                // Comes after the commit, so a client hears of an end only once its result is
                // stored.
                SendEnds();
            }
            // Runs outside the block that holds the database mutex, so the challenge callback is
            // not called under it.
            ReportChallengeEnds();
            return std::nullopt;
        },
        SocketScope::Room);
}

void MatchZone::Send(const Match& match, int32_t side, const std::string& cmd,
                     const Params& params) {
    server_.Send(match.side(side).userId, cmd, params, match.room);
}

// Calls a match off without a result: both players are told, the game row is closed if there is
// one, and the match is forgotten. The messages go first, while the match still has its room and
// sides.
void MatchZone::Abort(Match& match) {
    Params error;
    error.PutUtfString("error", kServerFailure);
    for (int32_t s = 1; s <= 2; ++s) {
        // A match still waiting has an empty second side, whose user id is 0.
        if (match.side(s).userId != 0) {
            Send(match, s, kMatchError, error);
        }
    }
    // 0 means that Start has not opened a game yet, so there is no row to close.
    if (match.gameDbId != 0) {
        try {
            matches_.Interrupt(match.gameDbId);
        } catch (const std::exception& error) {
            // Left "playing": the next start of the server closes it.
            core::Log::Error(kLog, std::string("match-server: game ") +
                                       std::to_string(match.gameDbId) +
                                       " cannot be closed: " + error.what());
        }
    }
    match.stage = Stage::Over;
    // A challenge that was not played stays to be played again; its game row (if one was
    // opened and kept) is closed without a result at the next start of the server.
    challengeEnds_.erase(
        std::remove_if(challengeEnds_.begin(), challengeEnds_.end(),
                       [&](const auto& ended) { return ended.second == match.gameDbId; }),
        challengeEnds_.end());
    Forget(match);
}

void MatchZone::ReportChallengeEnds() {
    std::vector<std::pair<int32_t, int64_t>> ended;
    // The queue is emptied before the first callback, so each end is reported once, and one added
    // during a callback waits for the next call. Without a callback the ends are discarded.
    ended.swap(challengeEnds_);
    for (const auto& [challenge, game] : ended) {
        if (!challengeEnded_) {
            continue;
        }
        try {
            challengeEnded_(challenge, game);
        } catch (const std::exception& error) {
            core::Log::Error(kLog, std::string("match-server: the end of challenge ") +
                                       std::to_string(challenge) + ": " + error.what());
        }
    }
}

namespace {

// The allocator keeps what a match freed in its arenas (one per thread that served it) for
// later use; handed back to the system as matches end, the server's footprint follows the
// matches in play rather than the most it ever held. The trim walks every arena and is
// process-wide: while other matches go on, at most once a second.
void GiveMemoryBack(bool matchesLeft) {
#if defined(__GLIBC__)
    static std::atomic<int64_t> lastTrim{0};
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    int64_t last = lastTrim.load();
    // With no match left the trim is not held back by the clock. Otherwise a last trim at 5000 ms
    // blocks the next until 6000 ms.
    if (matchesLeft && now - last < 1000) {
        return;
    }
    // The exchange succeeds for one thread only among those that read the same last time, so two
    // matches ending together cause a single trim.
    if (!lastTrim.compare_exchange_strong(last, now)) {
        return;  // another server's match end trims at this moment
    }
    ::malloc_trim(0);
#else
    (void)matchesLeft;
#endif
}

}  // namespace

// Takes the match out of every map. The caller must hold its own MatchPtr, since the erasures can
// drop the other references while match is still being read.
void MatchZone::Forget(Match& match) {
    bool matchesLeft = false;
    {
        std::lock_guard lock(stagesMutex_);
        for (const Side& s : match.sides) {
            if (s.userId == 0) {
                continue;
            }
            auto it = byUser_.find(s.userId);
            // The pointers are compared because the user may already stand under a newer match,
            // whose entries must stay. The same holds for the waiting match of this kind below.
            if (it != byUser_.end() && it->second.get() == &match) {
                byUser_.erase(it);
                stages_.erase(s.userId);
            }
        }
        auto waiting = waiting_.find(match.kind);
        if (waiting != waiting_.end() && waiting->second.get() == &match) {
            waiting_.erase(waiting);
        }
        // Read under the lock but used after it, so the slow trim does not hold up StageOf.
        matchesLeft = !byUser_.empty();
    }
    GiveMemoryBack(matchesLeft);
}

// --- Matchmaking. ---

void MatchZone::OnLogin(const SocketUserInfo& user, const Params& params) {
    std::lock_guard lock(storage_.database().mutex());
    // The old match is settled before anything else, so even a search refused further down has
    // ended it. A waiting match has no opponent to inform and is simply forgotten; any other is
    // left as by a departure.
    if (MatchPtr old = MatchOf(user.id)) {
        // A new login of a player still in a match: the old session is gone.
        if (old->stage == Stage::Waiting) {
            Forget(*old);
        } else {
            Leave(*old, old->side(1).userId == user.id ? 1 : 2);
            SendEnds();
        }
    }
    // A new search: the end of the match before is his.
    endsSent_.erase(user.id);
    const matchwire::Search search = matchwire::ReadSearch(params);
    const std::string& kind = search.kind;
    if (search.challengeId != 0) {
        // Only the two players of the challenge may search for it. Without a lookup every
        // challenge search is refused.
        const auto players = challenges_ ? challenges_(search.challengeId) : std::nullopt;
        if (!players || (players->first != user.id && players->second != user.id)) {
            server_.Send(user.id, "challenge_not_found", Params());
            return;
        }
    }
    // Sent before the deck is examined, so a player whose search is then refused still gets these
    // notices.
    for (const int64_t game : matches_.TakeInterrupted(user.id)) {
        Params notice;
        notice.PutLong("game_id", game);
        server_.Send(user.id, kMatchInterrupted, notice);
    }
    Side side;
    {
        Transaction tx(storage_.database());
        side = LoadSide(user.id, params);
        // Only a deck without any hero gets the starter deck; one with two heroes is left alone
        // and refused below. The side is loaded again because the first load read the deck as it
        // was before.
        if (side.deckHeroes.empty() && starterDeck_) {
            starterDeck_(user.id);
            side = LoadSide(user.id, params);
        }
        tx.Commit();
    }
    if (side.deckHeroes.size() < kHeroesPerSide) {
        // The client is told; nothing here is wrong with the server.
        core::Log::Info(kLog, "match-server: user " + std::to_string(user.id) + " searches with " +
                                  std::to_string(side.deckHeroes.size()) +
                                  " heroes in the deck: refused");
        Params error;
        error.PutUtfString("error", kNoTeam);
        server_.Send(user.id, kMatchError, error);
        return;
    }
    MatchPtr match;
    auto waiting = waiting_.find(kind);
    // The kind is the key, so a "ranked" search meets only "ranked" and "challenge_7" only
    // "challenge_7". The test of the user id keeps a player from being paired with himself.
    if (waiting != waiting_.end() && waiting->second->side(1).userId != user.id) {
        match = waiting->second;
        waiting_.erase(waiting);
        match->side(2) = std::move(side);
        match->count = 2;
    } else {
        match = std::make_shared<Match>();
        match->id = nextMatchId_++;
        match->kind = kind;
        match->side(1) = std::move(side);
        match->count = 1;
        SocketRoomSpec spec;
        spec.name = kRoomPrefix + std::to_string(match->id);
        spec.group = "matches";
        spec.isGame = true;
        spec.maxUsers = 2;
        spec.removeWhenEmpty = true;
        // The first player creates the room and the second joins it. It seats the two sides and
        // goes away when empty, so Forget has no room to remove.
        match->room = server_.CreateRoom(spec);
        waiting_[kind] = match;
    }
    {
        // For the second player this still records Waiting; Pair then moves both entries to Found.
        std::lock_guard stages(stagesMutex_);
        byUser_[user.id] = match;
        stages_[user.id] = match->stage;
    }
    // The player enters the room before Pair sends the first match message, which carries that
    // room's id.
    server_.PlaceInRoom(user.id, match->room);
    if (match->count == 2) {
        Pair(*match);
    }
}

// Builds a side from the saved deck: the roster object for the rosters message, heroIds in the
// same order, and deckHeroes for the opponent's preview. A user without a player record keeps an
// empty nickname and a score of 0.
MatchZone::Side MatchZone::LoadSide(int32_t userId, const Params& login) {
    Side side;
    side.userId = userId;
    side.bot = matchwire::ReadSearch(login).bot;
    if (const auto player = storage_.players().Find(userId)) {
        side.nickname = player->nickname;
        side.score = player->score;
        side.nbGame = player->nbGame;
    }
    ProgressStore progress(storage_.database());
    std::vector<DeckSlotRecord> deck = progress.Deck(userId);
    // Heroes come before items, each group by slot. The order matters, because the hero keys below
    // are numbered as the heroes are met.
    std::sort(deck.begin(), deck.end(), [](const DeckSlotRecord& a, const DeckSlotRecord& b) {
        return a.hero != b.hero ? a.hero : a.slot < b.slot;
    });
    platform::SocketArray items;
    for (const DeckSlotRecord& slot : deck) {
        const auto card = storage_.collection().Find(userId, slot.entityId);
        // A deck entry missing from the collection plays at tier 1, and a hero also without
        // unlocked skills.
        const int32_t tier = card ? card->tier : 1;
        // A fifth hero in the deck matches neither branch and is skipped.
        if (slot.hero && side.deckHeroes.size() < kHeroesPerSide) {
            side.deckHeroes.push_back(slot.entityId);
            Params hero;
            hero.PutInt("heroid", slot.entityId);
            hero.PutInt("tier", tier);
            hero.PutInt("unlocked_skills", card ? card->unlockedSkills : 0);
            // The size is read before the id is added, so the keys run from "hero0" to "hero3" and
            // the number in a key is the hero's index in heroIds.
            side.roster.PutSocketObject("hero" + std::to_string(side.heroIds.size()), hero);
            side.heroIds.push_back(slot.entityId);
        } else if (!slot.hero) {
            Params item;
            item.PutInt("id", slot.entityId);
            item.PutInt("tier", tier);
            items.AddSocketObject(item);
        }
    }
    side.roster.PutSocketArray("items", items);
    return side;
}

// Announces the opponent to each side with "5" and opens the selection. The stage is set and
// copied for StageOf before the messages go out.
void MatchZone::Pair(Match& match) {
    match.stage = Stage::Found;
    {
        std::lock_guard stages(stagesMutex_);
        for (const Side& s : match.sides) {
            stages_[s.userId] = match.stage;
        }
    }
    for (int32_t s = 1; s <= 2; ++s) {
        const Side& opponent = match.side(Match::Other(s));
        Params found;
        found.PutUtfString("opp_nickname", opponent.nickname);
        found.PutUtfString("opp_team_name", "");
        found.PutUtfString("opp_team_localization", "");
        found.PutInt("opp_league", rules_.LeagueOf(opponent.score));
        found.PutInt("opp_score", opponent.score);
        // The receiver's own side: its team selection shows that side's views.
        found.PutInt("user_id", s);
        found.PutInt("opp_nb_game", opponent.nbGame);
        for (size_t h = 0; h < kHeroesPerSide; ++h) {
            Params hero;
            // Shows the heroes of the saved deck: the line-up may still change, and this preview
            // is not sent again.
            hero.PutInt("id", h < opponent.deckHeroes.size() ? opponent.deckHeroes[h] : 0);
            hero.PutInt("counter", 0);
            found.PutSocketObject("opp_hero_" + std::to_string(h + 1), hero);
        }
        if (match.side(s).bot) {
            // The bot plays as strong as its opponent's score.
            found.PutInt("player_power", opponent.score);
            found.PutSocketObject("client_extra_data", BotTuning(defines_));
        }
        Send(match, s, "5", found);
    }
}

void MatchZone::Confirm(Match& match, int32_t side, const Params&) {
    if (match.stage != Stage::Found) {
        return;  // a confirmation sent again after a reconnection
    }
    // Confirmations and line-ups may come in any order, so both handlers end in RostersWhenChosen
    // and whichever comes last sends the rosters.
    match.side(side).confirmed = true;
    if (match.side(1).confirmed && match.side(2).confirmed) {
        // Each player now has the selection's time to send his line-up.
        match.chooseUntil = std::chrono::steady_clock::now() +
                            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(TeamSelectSeconds()));
        RostersWhenChosen(match);
    }
}

double MatchZone::TeamSelectSeconds() const {
    // A setting of 0 or more replaces the whole time, margin included; 0 lets the rosters go at
    // the next tick after both confirm. A negative one leaves it to the define: 30 s by default,
    // 38 s with the margin.
    if (settings_.teamSelectSeconds >= 0.0) {
        return settings_.teamSelectSeconds;
    }
    // The clients wait 3 s before they open the selection and send at its time-out: a few
    // seconds more cover both and the way back.
    constexpr double kOpenAndSend = 8.0;
    const core::Value* define = defines_.Find("TIMER_CHARACTER_SELECT");
    const double choose = define != nullptr && define->IsNumber() ? define->ToDouble() : 30.0;
    return choose + kOpenAndSend;
}

void MatchZone::RostersWhenChosen(Match& match) {
    if (match.stage == Stage::Found && match.side(1).confirmed && match.side(2).confirmed &&
        match.side(1).chosen && match.side(2).chosen) {
        SendRosters(match);
    }
}

// Sends the rosters of matches whose selection time has run out, with whatever line-up each side
// has by then. A match that one side never confirmed is not touched, as its deadline was never
// set.
void MatchZone::OnTick() {
    std::vector<MatchPtr> late;
    const auto now = std::chrono::steady_clock::now();
    for (const auto& [user, match] : byUser_) {
        // byUser_ holds a paired match once for each player, so the search in late keeps it from
        // being listed twice.
        if (match->stage == Stage::Found && match->side(1).confirmed && match->side(2).confirmed &&
            now >= match->chooseUntil && std::find(late.begin(), late.end(), match) == late.end()) {
            late.push_back(match);
        }
    }
    if (late.empty()) {
        return;
    }
    std::lock_guard lock(storage_.database().mutex());
    for (const MatchPtr& match : late) {
        // The list was made before the mutex was taken, and a last line-up may have sent the
        // rosters in between; a second sending would put the match back to Starting.
        if (match->stage != Stage::Found) {
            continue;
        }
        core::Log::Info(kLog, "match-server: match " + std::to_string(match->id) +
                                  ": a line-up did not come in time; the deck plays");
        SendRosters(*match);
    }
}

// The selection names heroes of the player's own collection (at most four, no two alike);
// it replaces the deck's heroes until the rosters go out. Without "heroes" (a client that lets
// its player choose nothing) the deck plays as saved. Either way the side has chosen.
void MatchZone::SelectTeam(Match& match, int32_t side, const Params& params) {
    if (match.stage != Stage::Found) {
        core::Log::Info(kLog, "match-server: a team selection after the rosters is ignored");
        return;
    }
    // Set before the selection is read, so a faulty one also counts as chosen and the opponent
    // does not wait for the time-out.
    match.side(side).chosen = true;
    const matchwire::TeamSelection selection = matchwire::ReadTeamSelection(params);
    if (selection.error) {
        core::Log::Warning(kLog, "match-server: " + *selection.error);
    }
    if (!selection.heroIds) {
        RostersWhenChosen(match);
        return;
    }
    Side& s = match.side(side);
    // The new line-up is built aside and replaces the old one only when all four heroes pass. If
    // the third is refused, the side keeps its former roster and heroIds whole.
    Params roster;
    std::vector<int32_t> ids;
    for (int32_t h = 1; h <= kHeroesPerSide; ++h) {
        const int32_t id = (*selection.heroIds)[static_cast<size_t>(h - 1)];
        const EntityRule* rule = rules_.Entity(id);
        const auto card = storage_.collection().Find(s.userId, id);
        // The id must be known to the rules, be a hero and be in the player's collection; an item
        // he owns is refused too.
        if (rule == nullptr || !rule->hero || !card) {
            core::Log::Warning(kLog,
                               "match-server: a team selection with a hero the player "
                               "does not have");
            RostersWhenChosen(match);
            return;
        }
        Params hero;
        hero.PutInt("heroid", id);
        hero.PutInt("tier", card->tier);
        hero.PutInt("unlocked_skills", card->unlockedSkills);
        roster.PutSocketObject("hero" + std::to_string(h - 1), hero);
        ids.push_back(id);
    }
    // A selection names heroes only, so the deck's items are carried over into the new roster.
    roster.PutSocketArray("items", s.roster.GetSocketArray("items"));
    s.roster = roster;
    // Must change together with the roster: swaps and hero statistics are checked against heroIds.
    s.heroIds = ids;
    RostersWhenChosen(match);
}

// Closes the selection and sends both rosters with the defines as "7". Leaving Found comes first,
// as later confirmations and line-ups are then ignored.
void MatchZone::SendRosters(Match& match) {
    match.stage = Stage::Starting;
    {
        std::lock_guard stages(stagesMutex_);
        for (const Side& s : match.sides) {
            stages_[s.userId] = match.stage;
        }
    }
    // The octopus's spawn order, drawn for the match.
    std::vector<std::string> octopus = {"0", "1", "2", "3"};
    std::shuffle(octopus.begin(), octopus.end(), random_);
    // The defines are converted into a new object through JSON, so the spawn order added next
    // belongs to this match and leaves defines_ unchanged.
    Params defines =
        Params::FromJson(core::ToJson(core::Value(std::make_shared<core::Table>(defines_))));
    defines.PutUtfStringArray("randomOctupusIndex", octopus);
    match.rosters = Params();
    match.rosters.PutSocketObject("gd_defines", defines);
    for (int32_t s = 1; s <= 2; ++s) {
        // Each hero gets its id in the match: 0 to 3 for side 1, 4 to 7 for side 2.
        Params roster;
        const Params& source = match.side(s).roster;
        for (const std::string& key : source.GetKeys()) {
            if (key == "items") {
                continue;
            }
            Params hero;
            // The key's last character is the hero's index: "hero2" of side 2 gives (2 - 1) * 4 +
            // 2 = 6. This holds only while an index is a single digit.
            hero.PutInt("id", (s - 1) * kHeroesPerSide + (key.back() - '0'));
            const Params from = source.GetSocketObject(key);
            // Every field of a hero is copied as an int; a field of another type added to the
            // roster would need its own case.
            for (const std::string& field : from.GetKeys()) {
                hero.PutInt(field, from.GetInt(field));
            }
            roster.PutSocketObject(key, hero);
        }
        roster.PutSocketArray("items", source.GetSocketArray("items"));
        match.rosters.PutSocketObject(s == 1 ? "player1" : "player2", roster);
    }
    for (int32_t s = 1; s <= 2; ++s) {
        Params message;
        message.PutInt("player_id", s);
        // The stored rosters hold objects only, which this copy relies on. "player_id" is put into
        // each side's message and not into match.rosters, since it differs between the two.
        for (const std::string& key : match.rosters.GetKeys()) {
            message.PutSocketObject(key, match.rosters.GetSocketObject(key));
        }
        Send(match, s, "7", message);
    }
}

void MatchZone::Start(Match& match, int32_t side, const Params&) {
    if (match.stage == Stage::Playing) {
        // A start sent again after a reconnection: the start once more, to that side only.
        Params start;
        start.PutLong("game_id", match.id);
        start.PutLong("game_db_id", match.gameDbId);
        start.PutInt("first_player", match.firstPlayer);
        Send(match, side, "9", start);
        return;
    }
    if (match.stage != Stage::Starting) {
        return;
    }
    // A start repeated by one side changes nothing. The game opens when both flags are set, and
    // only once, since the stage then leaves Starting.
    match.side(side).started = true;
    if (!match.side(1).started || !match.side(2).started) {
        return;
    }
    // A setting of 1 or 2 fixes who begins; any other value draws it, random_() % 2 + 1 being 1 or
    // 2.
    match.firstPlayer = settings_.firstPlayer == 1 || settings_.firstPlayer == 2
                            ? settings_.firstPlayer
                            : static_cast<int32_t>(random_() % 2) + 1;
    // The relay drops moves of the side not on turn, so the turn must be set before the stage
    // becomes Playing.
    match.turn = match.firstPlayer;
    // Opened before the stage changes: if this throws, gameDbId is still 0 and Abort looks for no
    // row to close.
    match.gameDbId = matches_.Open(match.kind, now_(), match.side(1).userId, match.side(2).userId);
    match.stage = Stage::Playing;
    {
        std::lock_guard stages(stagesMutex_);
        for (const Side& s : match.sides) {
            stages_[s.userId] = match.stage;
        }
    }
    Params start;
    start.PutLong("game_id", match.id);
    start.PutLong("game_db_id", match.gameDbId);
    start.PutInt("first_player", match.firstPlayer);
    Send(match, 1, "9", start);
    Send(match, 2, "9", start);
}

// --- Connection changes. ---

void MatchZone::OnRemoved(const SocketUserInfo& user) {
    std::lock_guard lock(storage_.database().mutex());
    const MatchPtr match = MatchOf(user.id);
    if (!match) {
        // A user who is gone without a match will not resume, so the end kept for him is dropped.
        endsSent_.erase(user.id);
        return;
    }
    // Nobody plays against him yet, so there is no result to store and no one to tell.
    if (match->stage == Stage::Waiting) {
        Forget(*match);
        return;
    }
    try {
        Transaction tx(storage_.database());
        Leave(*match, match->side(1).userId == user.id ? 1 : 2);
        tx.Commit();
    } catch (const std::exception& error) {
        core::Log::Error(kLog, std::string("match-server: a leave failed: ") + error.what() +
                                   ": the match is called off");
        endsToSend_.clear();
        Abort(*match);
    }
    SendEnds();
}

// Serves a connection that came back within its session. In a match that is under way the client
// is told so; a waiting player needs nothing, because his match has sent him no message yet.
void MatchZone::OnResumed(const SocketUserInfo& user) {
    std::lock_guard lock(storage_.database().mutex());
    const MatchPtr match = MatchOf(user.id);
    if (match && match->stage != Stage::Waiting && match->stage != Stage::Over) {
        // The client then asks for what it missed and resends what the server lacks.
        server_.NotifyReconnection(user.id, true);
    } else if (!match) {
        // With no match left for him, he may have missed its end while he was away.
        ResendEnd(user.id);
    }
}

}  // namespace server
