#include "server/storage/Migrations.h"

#include <exception>
#include <string>

#include "core/Log.h"

namespace server {

namespace {

// Version 1: accounts, card collections, games with their replays, messages, teams and the farm.
// Ids are 32-bit on the wire, so every id column stays within that range (Database checks).
constexpr const char* kInitialSchema = R"sql(
CREATE TABLE players (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    token_hash TEXT NOT NULL UNIQUE,
    nickname TEXT NOT NULL,
    password_hash TEXT,
    soft_currency INTEGER NOT NULL DEFAULT 0 CHECK (soft_currency >= 0),
    hard_currency INTEGER NOT NULL DEFAULT 0 CHECK (hard_currency >= 0),
    xp INTEGER NOT NULL DEFAULT 0,
    score INTEGER NOT NULL DEFAULT 0 CHECK (score >= 0),
    nb_game INTEGER NOT NULL DEFAULT 0,
    nb_victory INTEGER NOT NULL DEFAULT 0,
    admin INTEGER NOT NULL DEFAULT 0,
    event_flags INTEGER NOT NULL DEFAULT 0,
    last_entity_request_time INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL
);
CREATE TABLE collection (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    entity_id INTEGER NOT NULL,
    tier INTEGER NOT NULL DEFAULT 1,
    quantity INTEGER NOT NULL DEFAULT 0 CHECK (quantity >= 0),
    seen INTEGER NOT NULL DEFAULT 0,
    skills_unlocked INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, entity_id)
);
CREATE TABLE games (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    type TEXT NOT NULL,
    date INTEGER NOT NULL,
    pid1 INTEGER NOT NULL REFERENCES players(id),
    pid2 INTEGER NOT NULL REFERENCES players(id),
    p1_win INTEGER NOT NULL,
    p2_win INTEGER NOT NULL,
    condition TEXT NOT NULL,
    replay BLOB,
    featured INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX games_by_pid1 ON games (pid1, date);
CREATE INDEX games_by_pid2 ON games (pid2, date);
CREATE TABLE teams (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE COLLATE NOCASE,
    description TEXT NOT NULL,
    type TEXT NOT NULL,
    location TEXT NOT NULL,
    minimum_score INTEGER NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE team_members (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    team_id INTEGER NOT NULL REFERENCES teams(id) ON DELETE CASCADE,
    player_id INTEGER NOT NULL UNIQUE REFERENCES players(id),
    role_id INTEGER NOT NULL,
    last_message_id_seen INTEGER NOT NULL DEFAULT 0,
    joined_at INTEGER NOT NULL
);
CREATE INDEX team_members_by_team ON team_members (team_id);
CREATE TABLE team_invitations (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    team_id INTEGER NOT NULL REFERENCES teams(id) ON DELETE CASCADE,
    target_player_id INTEGER NOT NULL REFERENCES players(id),
    inviter_member_id INTEGER NOT NULL,
    state TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE team_requests (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    team_id INTEGER NOT NULL REFERENCES teams(id) ON DELETE CASCADE,
    player_id INTEGER NOT NULL REFERENCES players(id),
    message TEXT NOT NULL,
    state TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE messages (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    recipient_id INTEGER NOT NULL REFERENCES players(id),
    sender_id INTEGER NOT NULL REFERENCES players(id),
    kind TEXT NOT NULL,
    text TEXT NOT NULL DEFAULT '',
    invitation_id INTEGER,
    created_at INTEGER NOT NULL,
    read INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX messages_by_recipient ON messages (recipient_id, id);
CREATE TABLE farm_monsters (
    player_id INTEGER NOT NULL REFERENCES players(id),
    type_id INTEGER NOT NULL,
    life INTEGER NOT NULL,
    last_killed INTEGER NOT NULL,
    PRIMARY KEY (player_id, type_id)
);
CREATE TABLE farm_bushes (
    player_id INTEGER NOT NULL REFERENCES players(id),
    bush_id INTEGER NOT NULL,
    ready_at INTEGER NOT NULL,
    PRIMARY KEY (player_id, bush_id)
);
)sql";

// Version 2: the text keys clients report as untranslated, and the numbered texts per language.
constexpr const char* kTexts = R"sql(
CREATE TABLE reported_texts (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL,
    reports INTEGER NOT NULL DEFAULT 1,
    first_reported_at INTEGER NOT NULL,
    last_reported_at INTEGER NOT NULL
);
CREATE TABLE numbered_texts (
    lang TEXT NOT NULL,
    id INTEGER NOT NULL,
    text TEXT NOT NULL,
    PRIMARY KEY (lang, id)
);
)sql";

// Version 3: devices beyond an account's first, game-services identities with the credentials
// their provider issued, and the codes that link a second device (digests only).
constexpr const char* kAccountDevices = R"sql(
CREATE TABLE device_tokens (
    token_hash TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    created_at INTEGER NOT NULL
);
CREATE INDEX device_tokens_by_player ON device_tokens (player_id);
CREATE TABLE game_services_ids (
    portal TEXT NOT NULL,
    portal_id TEXT NOT NULL,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    bound_at INTEGER NOT NULL,
    PRIMARY KEY (portal, portal_id)
);
CREATE TABLE game_services_credentials (
    credential_hash TEXT PRIMARY KEY,
    portal TEXT NOT NULL,
    portal_id TEXT NOT NULL,
    expires_at INTEGER NOT NULL
);
CREATE TABLE link_codes (
    code_hash TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    created_at INTEGER NOT NULL,
    expires_at INTEGER NOT NULL,
    used_at INTEGER
);
CREATE INDEX link_codes_by_player ON link_codes (player_id);
CREATE TABLE linked_accounts (
    player_id INTEGER PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE,
    linked_at INTEGER NOT NULL
);
)sql";

// Version 4: the player's progress beyond the account: the tutorial step and when the starting
// state was given, the deck's slots, the chests and the one-time rewards obtained.
constexpr const char* kPlayerProgress = R"sql(
CREATE TABLE player_progress (
    player_id INTEGER PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE,
    tutorial_mode INTEGER NOT NULL DEFAULT 1,
    tutorial_step INTEGER NOT NULL DEFAULT 0,
    started_at INTEGER NOT NULL
);
CREATE TABLE deck_slots (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    kind TEXT NOT NULL CHECK (kind IN ('hero', 'item')),
    slot INTEGER NOT NULL CHECK (slot BETWEEN 1 AND 4),
    entity_id INTEGER NOT NULL,
    cost_category INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, kind, slot)
);
CREATE TABLE player_chests (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    chest_type INTEGER NOT NULL,
    slot INTEGER NOT NULL DEFAULT 0 CHECK (slot >= 0),
    state TEXT NOT NULL DEFAULT 'slot',
    open_time INTEGER NOT NULL CHECK (open_time >= 0),
    start_time INTEGER NOT NULL DEFAULT 0,
    counter INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL
);
CREATE INDEX player_chests_by_player ON player_chests (player_id, slot);
CREATE TABLE player_rewards (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    reward TEXT NOT NULL,
    obtained_at INTEGER NOT NULL,
    PRIMARY KEY (player_id, reward)
);
)sql";

// Version 5: the framework server: its own accounts (salted password digests) and login
// sessions (token digests), the chat, the shop's items and the score table of the database
// procedures.
constexpr const char* kFramework = R"sql(
CREATE TABLE framework_users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    login TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    password TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE framework_sessions (
    token_hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES framework_users(id) ON DELETE CASCADE,
    created_at INTEGER NOT NULL
);
CREATE TABLE framework_chat_rooms (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL
);
INSERT INTO framework_chat_rooms (id, name) VALUES (0, 'Lobby'), (1, 'Trade');
CREATE TABLE framework_chat_members (
    user_id INTEGER PRIMARY KEY REFERENCES framework_users(id) ON DELETE CASCADE,
    entered_at INTEGER NOT NULL
);
CREATE TABLE framework_chat_messages (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL REFERENCES framework_users(id) ON DELETE CASCADE,
    msg TEXT NOT NULL,
    message_type TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE framework_shop_items (
    item_id INTEGER PRIMARY KEY,
    label TEXT NOT NULL,
    price_cents INTEGER NOT NULL CHECK (price_cents >= 0),
    price_gold_cents INTEGER NOT NULL CHECK (price_gold_cents >= 0),
    stock INTEGER NOT NULL CHECK (stock >= 0)
);
INSERT INTO framework_shop_items (item_id, label, price_cents, price_gold_cents, stock) VALUES
    (1, 'Potion', 150, 0, 100), (2, 'Shield', 1000, 200, 20), (3, 'Crown', 0, 5000, 1);
CREATE TABLE framework_scores (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    score INTEGER NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX framework_scores_by_score ON framework_scores (score DESC);
)sql";

// Version 6: the lobby and the collection: heroes' match figures towards their skill unlocks
// (collection.skills_unlocked now holds how many are unlocked, 0 to 2) and the home screen's two
// timed chests.
constexpr const char* kLobbyCollection = R"sql(
CREATE TABLE hero_stats (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    hero_id INTEGER NOT NULL,
    distance INTEGER NOT NULL DEFAULT 0 CHECK (distance >= 0),
    tower_hit INTEGER NOT NULL DEFAULT 0 CHECK (tower_hit >= 0),
    PRIMARY KEY (player_id, hero_id)
);
CREATE TABLE timed_chests (
    player_id INTEGER PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE,
    scheduled_reference INTEGER NOT NULL,
    destruction_reference INTEGER NOT NULL,
    destruction_count INTEGER NOT NULL DEFAULT 0 CHECK (destruction_count >= 0)
);
)sql";

// Version 7: the economy: what each opened chest revealed (so that opening the same chest
// again replays it instead of paying twice) and the player spells held.
constexpr const char* kEconomy = R"sql(
CREATE TABLE chest_openings (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    chest_key TEXT NOT NULL,
    reward TEXT NOT NULL,
    opened_at INTEGER NOT NULL,
    PRIMARY KEY (player_id, chest_key)
);
CREATE TABLE player_spells (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    spell_id INTEGER NOT NULL,
    count INTEGER NOT NULL CHECK (count >= 0),
    PRIMARY KEY (player_id, spell_id)
);
)sql";

// The team chat of the social server, with the card requests and their gifts.
constexpr const char* kSocial = R"sql(
CREATE TABLE team_chat (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    team_id INTEGER NOT NULL REFERENCES teams(id) ON DELETE CASCADE,
    sender_id INTEGER NOT NULL REFERENCES players(id),
    kind TEXT NOT NULL,
    text TEXT NOT NULL DEFAULT '',
    ref_id INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL
);
CREATE INDEX team_chat_by_team ON team_chat (team_id, id);
CREATE TABLE request_entities (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    team_id INTEGER NOT NULL REFERENCES teams(id) ON DELETE CASCADE,
    owner_player_id INTEGER NOT NULL REFERENCES players(id),
    entity_id INTEGER NOT NULL,
    amount_received INTEGER NOT NULL DEFAULT 0,
    amount_expected INTEGER NOT NULL CHECK (amount_expected > 0),
    open INTEGER NOT NULL DEFAULT 1,
    created_at INTEGER NOT NULL
);
CREATE INDEX request_entities_by_owner ON request_entities (owner_player_id, created_at);
CREATE TABLE request_entity_givers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    request_entity_id INTEGER NOT NULL REFERENCES request_entities(id) ON DELETE CASCADE,
    player_id INTEGER NOT NULL REFERENCES players(id),
    created_at INTEGER NOT NULL
);
CREATE INDEX request_entity_givers_by_request ON request_entity_givers (request_entity_id);
)sql";

// Matches of the match server: each side's result and whether its end-of-match report was
// taken (once per player and match).
constexpr const char* kMatches = R"sql(
CREATE TABLE match_results (
    game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,
    player_id INTEGER NOT NULL REFERENCES players(id),
    side INTEGER NOT NULL CHECK (side IN (1, 2)),
    win INTEGER NOT NULL DEFAULT 0,
    destroyed INTEGER NOT NULL DEFAULT 0 CHECK (destroyed >= 0),
    reported INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (game_id, player_id)
);
CREATE INDEX match_results_by_player ON match_results (player_id);
)sql";

// Version 10: how many nicknames each account has chosen, so that the second change on costs.
// Named accounts have made their first choice already.
constexpr const char* kNicknameChanges = R"sql(
ALTER TABLE players ADD COLUMN nickname_asked INTEGER NOT NULL DEFAULT 0 CHECK (nickname_asked >= 0);
UPDATE players SET nickname_asked = 1 WHERE nickname <> '';
)sql";

// Version 11: the daily quests each account holds (by catalogue id, with their progress), and
// per account the UTC day of the last daily grant, the resets taken that day and the quest
// given that the home screen has not announced yet.
constexpr const char* kDailyQuests = R"sql(
CREATE TABLE daily_quests (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    quest_id INTEGER NOT NULL,
    progress INTEGER NOT NULL DEFAULT 0 CHECK (progress >= 0),
    given_at INTEGER NOT NULL
);
CREATE INDEX daily_quests_by_player ON daily_quests (player_id, id);
CREATE TABLE daily_quest_days (
    player_id INTEGER PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE,
    day INTEGER NOT NULL,
    resets_used INTEGER NOT NULL DEFAULT 0 CHECK (resets_used >= 0),
    new_quest_id INTEGER NOT NULL DEFAULT 0
);
)sql";

// Version 12: games against the computer. Such a game keeps the account in pid1 and has no
// second account, so pid2 may be empty (for those games only); the rest of the table, its ids
// and its sequence stay as they were. SQLite cannot drop a NOT NULL in place: the table is
// rebuilt, with foreign keys off so that match_results keeps its rows and its reference.
// Each side's result also keeps the chest its end report gave, so that a resent report
// answers the same.
constexpr const char* kComputerGames = R"sql(
CREATE TABLE games_rebuilt (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    type TEXT NOT NULL,
    date INTEGER NOT NULL,
    pid1 INTEGER NOT NULL REFERENCES players(id),
    pid2 INTEGER REFERENCES players(id),
    p1_win INTEGER NOT NULL,
    p2_win INTEGER NOT NULL,
    condition TEXT NOT NULL,
    replay BLOB,
    featured INTEGER NOT NULL DEFAULT 0,
    CHECK (pid2 IS NOT NULL OR type = 'ia')
);
INSERT INTO games_rebuilt (id, type, date, pid1, pid2, p1_win, p2_win, condition, replay, featured)
    SELECT id, type, date, pid1, pid2, p1_win, p2_win, condition, replay, featured FROM games;
INSERT INTO sqlite_sequence (name, seq)
    SELECT 'games_rebuilt', 0 WHERE NOT EXISTS
        (SELECT 1 FROM sqlite_sequence WHERE name = 'games_rebuilt');
UPDATE sqlite_sequence SET seq = MAX(seq, COALESCE(
    (SELECT seq FROM sqlite_sequence WHERE name = 'games'), 0)) WHERE name = 'games_rebuilt';
DROP TABLE games;
ALTER TABLE games_rebuilt RENAME TO games;
CREATE INDEX games_by_pid1 ON games (pid1, date);
CREATE INDEX games_by_pid2 ON games (pid2, date);
ALTER TABLE match_results ADD COLUMN chest_reward INTEGER NOT NULL DEFAULT 0;
)sql";

// Version 13: the tutorial's own state. The mode is agreed with the client (0: none yet) and the
// first step is 1; an account that never moved past the old starting step begins again there.
// A skipped tutorial is marked; each chest the tutorial hands out is kept once per step; the
// starter chest the tutorial guides to is marked.
constexpr const char* kTutorialState = R"sql(
ALTER TABLE player_progress ADD COLUMN tutorial_skipped INTEGER NOT NULL DEFAULT 0
    CHECK (tutorial_skipped IN (0, 1));
UPDATE player_progress SET tutorial_mode = 0, tutorial_step = 1 WHERE tutorial_step = 0;
CREATE TABLE tutorial_chest_rewards (
    player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    step INTEGER NOT NULL,
    chest_type INTEGER NOT NULL,
    granted_at INTEGER NOT NULL,
    PRIMARY KEY (player_id, step)
);
ALTER TABLE player_chests ADD COLUMN tutorial_special INTEGER NOT NULL DEFAULT 0
    CHECK (tutorial_special IN (0, 1));
)sql";

// Version 16: the season (months since 1970, UTC) of that last telling: a later one reports the
// end of the seasons between with their reward.
constexpr const char* kLeagueSeason = R"sql(
ALTER TABLE player_leagues ADD COLUMN season INTEGER;
)sql";

// Version 15: the league last told to each account with its home screen's data (1 is the top
// league), from which the next one reports a promotion or a relegation.
constexpr const char* kLeagueStanding = R"sql(
CREATE TABLE player_leagues (
    player_id INTEGER PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE,
    league INTEGER NOT NULL CHECK (league >= 0)
);
)sql";

// Version 14: the item cards are the deck powers. Card 200 + n is the power of id n, so the
// cards 201-209 an account holds stay cards (of the powers 1-9); the deck's item slots take the
// cost categories of the in-match shop's four slots (2, 4, 6 and 8 gold) and the starter's
// powers of those costs, which the account is given when it does not own them yet.
constexpr const char* kDeckPowers = R"sql(
UPDATE deck_slots SET
    cost_category = CASE slot WHEN 1 THEN 2 WHEN 2 THEN 4 WHEN 3 THEN 6 ELSE 8 END,
    entity_id = CASE slot WHEN 1 THEN 204 WHEN 2 THEN 207 WHEN 3 THEN 208 ELSE 203 END
    WHERE kind = 'item' AND slot BETWEEN 1 AND 4;
INSERT OR IGNORE INTO collection (player_id, entity_id, tier, quantity)
    SELECT player_id, entity_id, 1, 1 FROM deck_slots WHERE kind = 'item' AND entity_id <> 0;
)sql";

const std::vector<Migration> kMigrations = {
    {1, "initial schema", kInitialSchema},
    {2, "localised texts", kTexts},
    {3, "account devices and links", kAccountDevices},
    {4, "player progress", kPlayerProgress},
    {5, "framework server", kFramework},
    {6, "lobby and collection", kLobbyCollection},
    {7, "economy", kEconomy},
    {8, "social", kSocial},
    {9, "matches", kMatches},
    {10, "nickname changes", kNicknameChanges},
    {11, "daily quests", kDailyQuests},
    {12, "computer games", kComputerGames, true},
    {13, "tutorial state", kTutorialState},
    {14, "deck powers", kDeckPowers},
    {15, "league standing", kLeagueStanding},
    {16, "league season", kLeagueSeason},
};

class ForeignKeysOff {
public:
    ForeignKeysOff(Database& db, bool off) : db_(db), off_(off) {
        if (off_) {
            db_.Exec("PRAGMA foreign_keys = OFF");
        }
    }
    ~ForeignKeysOff() {
        if (!off_) {
            return;
        }
        try {
            db_.Exec("PRAGMA foreign_keys = ON");
        } catch (const std::exception& e) {
            core::Log::Error("server", std::string("storage: foreign keys stay off: ") + e.what());
        }
    }
    ForeignKeysOff(const ForeignKeysOff&) = delete;
    ForeignKeysOff& operator=(const ForeignKeysOff&) = delete;

private:
    Database& db_;
    bool off_;
};

void EnsureMigrationTable(Database& db) {
    db.Exec(
        "CREATE TABLE IF NOT EXISTS schema_migrations ("
        " version INTEGER PRIMARY KEY, name TEXT NOT NULL, applied_at INTEGER NOT NULL)");
}

}  // namespace

const std::vector<Migration>& SchemaMigrations() {
    return kMigrations;
}

int SchemaVersion(Database& db) {
    std::lock_guard lock(db.mutex());
    EnsureMigrationTable(db);
    auto query = db.Prepare("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    return query.Step() ? query.Int(0) : 0;
}

int ApplyMigrations(Database& db, const std::vector<Migration>& steps) {
    std::lock_guard lock(db.mutex());
    int current = SchemaVersion(db);
    const int latest = steps.empty() ? 0 : steps.back().version;
    if (current > latest) {
        throw StorageError("storage: the database has schema version " + std::to_string(current) +
                           ", newer than this server's " + std::to_string(latest));
    }
    int previous = 0;
    for (const Migration& step : steps) {
        if (step.version <= previous) {
            throw StorageError("storage: schema steps are out of order at version " +
                               std::to_string(step.version));
        }
        previous = step.version;
        if (step.version <= current) {
            continue;
        }
        // Foreign keys can only be switched outside a transaction; they are checked as a whole
        // before such a step commits, and switched on again whatever happens.
        ForeignKeysOff keysOff(db, step.rebuildsTables);
        Transaction tx(db);
        db.Exec(step.sql);
        if (step.rebuildsTables) {
            auto broken = db.Prepare("PRAGMA foreign_key_check");
            if (broken.Step()) {
                throw StorageError("storage: schema step " + std::to_string(step.version) +
                                   " would break a reference of the table " + broken.Text(0));
            }
        }
        db.Prepare(
              "INSERT INTO schema_migrations (version, name, applied_at) VALUES (?, ?, "
              "strftime('%s', 'now'))")
            .Bind(step.version, step.name)
            .Run();
        tx.Commit();
        current = step.version;
        core::Log::Info("server", "storage: applied schema step " + std::to_string(step.version) +
                                      " (" + step.name + ")");
    }
    return current;
}

}  // namespace server
