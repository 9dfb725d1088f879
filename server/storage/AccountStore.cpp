/*
 * Runs the SQL that leads from a device token, a game-services identity or a link code to a player
 * id, through one shared Database reference. Tokens, credentials and codes are drawn from
 * secrets::RandomHex, stored as their secrets::TokenDigest and looked up by digesting what the
 * caller presents, so the plain text leaves only through the return value. Link codes go through
 * NormaliseLinkCode before they are digested, so every accepted way of typing one meets the same
 * stored digest. MoveDevice and CreateLinkCode write twice without opening a transaction: a caller
 * that needs both writes or neither wraps the call in one.
 */
#include "server/storage/AccountStore.h"

#include <cctype>

#include "server/storage/Secrets.h"

namespace server {

std::string AccountStore::AddDevice(int32_t playerId, int32_t now) {
    std::string token = secrets::RandomHex(32);
    db_.Prepare("INSERT INTO device_tokens (token_hash, player_id, created_at) VALUES (?, ?, ?)")
        .Bind(secrets::TokenDigest(token), playerId, now)
        .Run();
    return token;
}

void AccountStore::MoveDevice(std::string_view token, int32_t playerId, int32_t now) {
    const std::string digest = secrets::TokenDigest(token);
    // The creation token stays unique in its column; a random digest that no token can have
    // takes its place (a digest is 64 hexadecimal characters, this is longer).
    db_.Prepare("UPDATE players SET token_hash = ? WHERE token_hash = ?")
        .Bind("detached-" + secrets::RandomHex(32), digest)
        .Run();
    // The upsert covers both kinds of token: a creation token gets its first row here, while one
    // already in the table is re-pointed to the new player. The numbered parameters let the update
    // reuse the values bound for the insert.
    db_.Prepare(
           "INSERT INTO device_tokens (token_hash, player_id, created_at) VALUES (?1, ?2, ?3) "
           "ON CONFLICT (token_hash) DO UPDATE SET player_id = ?2, created_at = ?3")
        .Bind(digest, playerId, now)
        .Run();
}

// Leaving out exceptPlayerId lets a player keep a name or change only its letter case. NOCASE
// folds the ASCII letters only, so accented letters still differ by case.
bool AccountStore::NicknameTaken(std::string_view nickname, int32_t exceptPlayerId) {
    auto q =
        db_.Prepare("SELECT 1 FROM players WHERE nickname = ? COLLATE NOCASE AND id != ? LIMIT 1");
    q.Bind(nickname, exceptPlayerId);
    return q.Step();
}

// The name and its counter change in one statement, so neither can be stored without the other.
void AccountStore::SetNickname(int32_t playerId, std::string_view nickname) {
    db_.Prepare("UPDATE players SET nickname = ?, nickname_asked = nickname_asked + 1 WHERE id = ?")
        .Bind(nickname, playerId)
        .Run();
}

std::optional<int32_t> AccountStore::GameServicesOwner(std::string_view portal,
                                                       std::string_view portalId) {
    auto q =
        db_.Prepare("SELECT player_id FROM game_services_ids WHERE portal = ? AND portal_id = ?");
    q.Bind(portal, portalId);
    if (!q.Step()) {
        return std::nullopt;
    }
    return q.Int(0);
}

void AccountStore::BindGameServices(std::string_view portal, std::string_view portalId,
                                    int32_t playerId, int32_t now) {
    db_.Prepare(
           "INSERT INTO game_services_ids (portal, portal_id, player_id, bound_at) "
           "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (portal, portal_id) DO UPDATE SET player_id = ?3, "
           "bound_at = ?4")
        .Bind(portal, portalId, playerId, now)
        .Run();
}

std::string AccountStore::IssueGameServicesCredential(std::string_view portal,
                                                      std::string_view portalId, int32_t now,
                                                      int32_t lifetime) {
    std::string credential = secrets::RandomHex(32);
    // The expiry is added up in 64 bits: now = 2147483000 with a lifetime of 3600 gives
    // 2147486600, which an int32_t cannot hold.
    db_.Prepare(
           "INSERT INTO game_services_credentials (credential_hash, portal, portal_id, "
           "expires_at) VALUES (?, ?, ?, ?)")
        .Bind(secrets::TokenDigest(credential), portal, portalId,
              static_cast<int64_t>(now) + lifetime)
        .Run();
    return credential;
}

// A credential counts only for the identity it was issued to, and checking it does not use it up.
// The expiry second itself is already too late: issued at 1000 for 60 seconds, it passes at 1059
// and fails at 1060.
bool AccountStore::CheckGameServicesCredential(std::string_view portal, std::string_view portalId,
                                               std::string_view credential, int32_t now) {
    if (credential.empty()) {
        return false;
    }
    auto q = db_.Prepare(
        "SELECT 1 FROM game_services_credentials WHERE credential_hash = ? AND portal = ? AND "
        "portal_id = ? AND expires_at > ?");
    q.Bind(secrets::TokenDigest(credential), portal, portalId, now);
    return q.Step();
}

std::optional<std::string> AccountStore::NormaliseLinkCode(std::string_view typed) {
    std::string code;
    for (char ch : typed) {
        if (ch == ' ') {
            continue;
        }
        // std::toupper is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes; hence the cast.
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // The length is tested before the symbol is added, so a 13th symbol rejects the input
        // instead of being cut off. Spaces were skipped above and do not count; a hyphen or a tab
        // is rejected.
        if (kLinkCodeAlphabet.find(upper) == std::string_view::npos ||
            code.size() == kLinkCodeLength) {
            return std::nullopt;
        }
        code += upper;
    }
    if (code.size() != kLinkCodeLength) {
        return std::nullopt;
    }
    return code;
}

std::string AccountStore::CreateLinkCode(int32_t playerId, int32_t now, int32_t seconds) {
    // One random byte per symbol; the alphabet's 32 symbols divide 256, so none is favoured.
    const std::string hex = secrets::RandomHex(kLinkCodeLength);
    std::string code;
    for (size_t i = 0; i < kLinkCodeLength; ++i) {
        // Two hexadecimal digits make one byte: "2b" is 43, 43 % 32 is 11, and symbol 11 of the
        // alphabet is 'M'.
        const int byte = std::stoi(hex.substr(2 * i, 2), nullptr, 16);
        code += kLinkCodeAlphabet[static_cast<size_t>(byte) % kLinkCodeAlphabet.size()];
    }
    // Only unused codes go; rows with a used_at stay in the table.
    db_.Prepare("DELETE FROM link_codes WHERE player_id = ? AND used_at IS NULL")
        .Bind(playerId)
        .Run();
    // The digest is taken of the ungrouped code, the form NormaliseLinkCode returns. Digesting the
    // grouped text would make every later lookup miss.
    db_.Prepare(
           "INSERT INTO link_codes (code_hash, player_id, created_at, expires_at) "
           "VALUES (?, ?, ?, ?)")
        .Bind(secrets::TokenDigest(code), playerId, now, static_cast<int64_t>(now) + seconds)
        .Run();
    std::string grouped;
    for (size_t i = 0; i < code.size(); ++i) {
        if (i > 0 && i % kLinkCodeGroup == 0) {
            grouped += ' ';
        }
        grouped += code[i];
    }
    return grouped;
}

std::optional<int32_t> AccountStore::LinkCodeOwner(std::string_view typed, int32_t now) {
    const auto code = NormaliseLinkCode(typed);
    if (!code) {
        return std::nullopt;
    }
    auto q = db_.Prepare(
        "SELECT player_id FROM link_codes WHERE code_hash = ? AND used_at IS NULL AND "
        "expires_at > ?");
    q.Bind(secrets::TokenDigest(*code), now);
    if (!q.Step()) {
        return std::nullopt;
    }
    return q.Int(0);
}

void AccountStore::UseLinkCode(std::string_view typed, int32_t now) {
    const auto code = NormaliseLinkCode(typed);
    if (!code) {
        return;
    }
    // The subquery finds the account by the code and the update marks all its unused codes. An
    // unknown code makes the subquery null, which equals no player_id, so nothing changes. Expiry
    // is not looked at here; LinkCodeOwner does that.
    db_.Prepare(
           "UPDATE link_codes SET used_at = ?1 WHERE used_at IS NULL AND player_id = "
           "(SELECT player_id FROM link_codes WHERE code_hash = ?2)")
        .Bind(now, secrets::TokenDigest(*code))
        .Run();
}

bool AccountStore::IsLinked(int32_t playerId) {
    auto q = db_.Prepare("SELECT 1 FROM linked_accounts WHERE player_id = ?");
    q.Bind(playerId);
    return q.Step();
}

void AccountStore::MarkLinked(int32_t playerId, int32_t now) {
    // An insert that conflicts with an existing row is dropped without an error, so that row keeps
    // its linked_at.
    db_.Prepare("INSERT OR IGNORE INTO linked_accounts (player_id, linked_at) VALUES (?, ?)")
        .Bind(playerId, now)
        .Run();
}

}  // namespace server
