#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/storage/Database.h"

namespace server {

// What ties devices to accounts beyond the token an account was created with: further device
// tokens (a device that loaded another account, a linked second device), game-services
// identities, the credentials their provider issued, and the codes that link a second device.
// Tokens, credentials and link codes are secrets: only their digests are stored.
class AccountStore {
public:
    explicit AccountStore(Database& db) : db_(db) {}

    // A link code: 12 symbols of an alphabet without look-alike letters, shown in three groups
    // of four separated by spaces.
    static constexpr size_t kLinkCodeLength = 12;
    static constexpr size_t kLinkCodeGroup = 4;
    static constexpr std::string_view kLinkCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

    // A new device token for an account (handed to the device once).
    std::string AddDevice(int32_t playerId, int32_t now);
    // From now on the device with this token reaches playerId, and no longer the account it
    // reached before (the token an account was created with is detached from it).
    void MoveDevice(std::string_view token, int32_t playerId, int32_t now);

    // Whether another account holds this nickname (letter case aside).
    bool NicknameTaken(std::string_view nickname, int32_t exceptPlayerId);
    void SetNickname(int32_t playerId, std::string_view nickname);

    // The account a game-services identity belongs to.
    std::optional<int32_t> GameServicesOwner(std::string_view portal, std::string_view portalId);
    // Binds (or re-binds) an identity to an account.
    void BindGameServices(std::string_view portal, std::string_view portalId, int32_t playerId,
                          int32_t now);
    // The provider's side: a credential proving the identity until now + lifetime.
    std::string IssueGameServicesCredential(std::string_view portal, std::string_view portalId,
                                            int32_t now, int32_t lifetime);
    bool CheckGameServicesCredential(std::string_view portal, std::string_view portalId,
                                     std::string_view credential, int32_t now);

    // A new code for this account, valid for `seconds`; the account's earlier codes stop being
    // valid. Returned grouped ("ABCD EFGH JKLM").
    std::string CreateLinkCode(int32_t playerId, int32_t now, int32_t seconds);
    // The account of a valid code (known, unused, not expired). The code may be typed with any
    // spaces and in either case; anything else that is not the code's form is no code.
    std::optional<int32_t> LinkCodeOwner(std::string_view typed, int32_t now);
    // Uses the code up, with every other code of its account.
    void UseLinkCode(std::string_view typed, int32_t now);
    // An account is linked to a second device once.
    bool IsLinked(int32_t playerId);
    void MarkLinked(int32_t playerId, int32_t now);

    // The code's canonical form (upper case, no space), or nothing when it cannot be a code.
    static std::optional<std::string> NormaliseLinkCode(std::string_view typed);

private:
    Database& db_;
};

}  // namespace server
