// The account commands: the device login, the game-services identity and its account
// conflict, the linking of a second device by a code, and the nickname. All are raw commands
// ({"success", ...}); refusals carry a short "error" word the client can act on.
//
// Identity rules: a device is its token ("device_id"). A game-services identity is accepted
// only with a credential its provider issued ("portal_token"), and a device is attached to
// another account only with a valid, unused link code or a proven identity of that account.

#include <string>
#include <string_view>

#include "core/SafeText.h"
#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"
#include "server/storage/AccountStore.h"
#include "server/storage/Secrets.h"

namespace server {

namespace {

constexpr TextRule kLangRule{0, 32, false};
constexpr TextRule kPortalRule{1, 32, false};
constexpr TextRule kPortalIdRule{1, 128, false};
constexpr TextRule kCredentialRule{0, 256, false};
constexpr TextRule kLinkKeyRule{0, 32, false};
// Nicknames are counted in characters; 16 characters take at most 64 bytes.
constexpr TextRule kNicknameRule{0, 64, false};
constexpr size_t kNicknameMin = 3;
constexpr size_t kNicknameMax = 16;
// The validity a client may ask for a link code.
constexpr int32_t kLinkSecondsMin = 1;
constexpr int32_t kLinkSecondsMax = 600;

core::TablePtr Answer(std::initializer_list<std::pair<core::Value, core::Value>> entries) {
    return DataTable(entries);
}

Reply Refused(const std::string& error) {
    return Reply::Plain(Answer({{"success", false}, {"error", error}}));
}

// Nicknames are trimmed of white space at both ends, Unicode spaces included (an ideographic
// space is as invisible as a plain one).
std::string_view Trimmed(std::string_view text) {
    return core::TrimSpace(text);
}

// A nickname the account may take: one plain line (no control, separator or direction
// control that could make it read as something else) of the allowed length in UTF-16 units,
// as the client counts it.
bool NicknameFits(std::string_view nickname) {
    const auto count = core::Utf16Length(nickname);
    return count && *count >= kNicknameMin && *count <= kNicknameMax && core::IsPlainLine(nickname);
}

// The services' nickname is only a suggestion: one that does not fit leaves a new account
// unnamed rather than refusing the sign-in.
std::string SuggestedNickname(const CommandContext& c) {
    const core::Value* v = c.args().Find("nickname");
    if (!v || !v->IsText() || v->AsText().size() > kNicknameRule.maxBytes) {
        return {};
    }
    return std::string(Trimmed(v->AsText()));
}

std::string DeviceToken(const CommandContext& c) {
    const core::Value* id = c.args().Find("device_id");
    return id && id->IsText() ? id->AsText() : std::string();
}

bool OptionalBool(const CommandContext& c, const char* key) {
    const core::Value* v = c.args().Find(key);
    return v && !v->IsNull() && c.Bool(key);
}

// A new account with the starter wallet and cards, reached by the returned token.
PlayerStore::NewAccount NewAccount(CommandContext& c, std::string_view nickname) {
    const GameRules& rules = c.rules();
    auto account = c.store().players().Create(nickname, c.now(), rules.startSoftCurrency,
                                              rules.startHardCurrency);
    for (const auto& card : rules.starterCards) {
        c.store().collection().Grant(account.id, card.entityId, card.quantity);
    }
    return account;
}

// ---- Login ----

// A known device logs into its account. An unknown device gets a new account, unless it asks
// for game services: it is refused so that it signs in first and may find its own account.
Reply LogIn(CommandContext& c) {
    const std::string lang = c.Text("lang", kLangRule);
    const bool gamesServices = OptionalBool(c, "gamesServices");
    if (c.HasPlayer()) {
        const PlayerRecord& p = c.player();
        return Reply::Plain(
            Answer({{"success", true}, {"pid", p.id}, {"nickname", p.nickname}, {"lang", lang}}));
    }
    if (gamesServices) {
        return Refused("unknownDevice");
    }
    const auto account = NewAccount(c, "");
    return Reply::Plain(Answer({{"success", true},
                                {"pid", account.id},
                                {"token", account.token},
                                {"nickname", ""},
                                {"lang", lang}}));
}

// ---- Game services ----

struct Identity {
    std::string portal;
    std::string portalId;
};

// The identity named by the arguments, refused unless its credential proves it.
Identity ProvenIdentity(CommandContext& c) {
    Identity id{c.Text("portal", kPortalRule), c.Text("portal_id", kPortalIdRule)};
    const std::string credential = c.Text("portal_token", kCredentialRule);
    AccountStore accounts(c.store().database());
    if (!accounts.CheckGameServicesCredential(id.portal, id.portalId, credential, c.now())) {
        Refuse("badCredential");
    }
    return id;
}

// A signed-in identity reported by a device. Without an account the device gets a token for
// the identity's account (a new one when the identity is new). With an account: a new identity
// is bound to it; one bound to another account is a conflict the player settles.
Reply ConnectGameServices(CommandContext& c) {
    const Identity id = ProvenIdentity(c);
    const std::string nickname = SuggestedNickname(c);
    AccountStore accounts(c.store().database());
    const std::optional<int32_t> owner = accounts.GameServicesOwner(id.portal, id.portalId);

    if (!c.HasPlayer()) {
        if (owner) {
            return Reply::Plain(Answer({{"success", true},
                                        {"state", "existing"},
                                        {"token", accounts.AddDevice(*owner, c.now())}}));
        }
        const bool usable = NicknameFits(nickname) && !accounts.NicknameTaken(nickname, 0);
        const auto account = NewAccount(c, usable ? nickname : "");
        accounts.BindGameServices(id.portal, id.portalId, account.id, c.now());
        return Reply::Plain(
            Answer({{"success", true}, {"state", "created"}, {"token", account.token}}));
    }
    if (!owner) {
        accounts.BindGameServices(id.portal, id.portalId, c.playerId(), c.now());
        return Reply::Plain(Answer({{"success", true}, {"state", "bound"}}));
    }
    if (*owner == c.playerId()) {
        return Reply::Plain(Answer({{"success", true}, {"state", "same"}}));
    }
    const auto other = c.store().players().Find(*owner);
    if (!other) {
        Refuse("unknownAccount");
    }
    return Reply::Plain(Answer({{"success", false},
                                {"error", "conflictAccount"},
                                {"rank", std::to_string(c.rules().Level(other->xp).level)},
                                {"nickname", other->nickname}}));
}

// The player chose to load the account of the identity: this device now reaches it.
Reply ChangeGameServicesInDb(CommandContext& c) {
    const Identity id = ProvenIdentity(c);
    if (c.Int("playerID") != c.playerId()) {
        Refuse("notYourAccount");
    }
    AccountStore accounts(c.store().database());
    const std::optional<int32_t> owner = accounts.GameServicesOwner(id.portal, id.portalId);
    if (!owner || *owner == c.playerId()) {
        Refuse("noOtherAccount");
    }
    accounts.MoveDevice(DeviceToken(c), *owner, c.now());
    return Reply::Plain(Answer({{"success", true}}));
}

// ---- The local game services ----

// The local server also plays the provider of the game services for a platform that has none
// of its own (Linux). An identity is made at its first sign-in and handed to its device with
// an account secret; later sign-ins prove it with that secret. Every sign-in gets a fresh
// credential for the account commands above. The secret is kept under its own realm, so it is
// no credential itself.
constexpr const char* kLocalPortal = "local";
constexpr const char* kLocalSecretRealm = "local.account";
constexpr int32_t kLocalCredentialSeconds = 3600;
constexpr int32_t kLocalSecretSeconds = 10 * 365 * 24 * 3600;

Reply LocalGameServicesSignIn(CommandContext& c) {
    std::string portalId = c.Text("portal_id", TextRule{0, kPortalIdRule.maxBytes, false});
    std::string secret = c.Text("account_secret", kCredentialRule);
    AccountStore accounts(c.store().database());
    if (portalId.empty()) {
        portalId = std::string(kLocalPortal) + "-" + secrets::RandomHex(16);
        secret = accounts.IssueGameServicesCredential(kLocalSecretRealm, portalId, c.now(),
                                                      kLocalSecretSeconds);
    } else if (!accounts.CheckGameServicesCredential(kLocalSecretRealm, portalId, secret,
                                                     c.now())) {
        return Refused("unknownIdentity");
    }
    return Reply::Plain(
        Answer({{"success", true},
                {"portal", kLocalPortal},
                {"portal_id", portalId},
                {"account_secret", secret},
                {"portal_token", accounts.IssueGameServicesCredential(
                                     kLocalPortal, portalId, c.now(), kLocalCredentialSeconds)}}));
}

// ---- Device linking ----

// The old device asks for a code; an account is linked to a second device once.
Reply CheckAndCreateKey(CommandContext& c) {
    const int32_t seconds = c.Int("time_allocated", kLinkSecondsMin, kLinkSecondsMax);
    AccountStore accounts(c.store().database());
    if (accounts.IsLinked(c.playerId())) {
        return Refused("alreadyLinked");
    }
    const std::string key = accounts.CreateLinkCode(c.playerId(), c.now(), seconds);
    return Reply::Plain(
        Answer({{"success", true}, {"key", key}, {"time", std::to_string(seconds)}}));
}

// The account behind a code typed on the new device, refused for a code that is unknown,
// used, expired or the caller's own.
std::optional<PlayerRecord> CodeAccount(CommandContext& c) {
    const std::string key = c.Text("key", kLinkKeyRule);
    AccountStore accounts(c.store().database());
    const std::optional<int32_t> owner = accounts.LinkCodeOwner(key, c.now());
    if (!owner || *owner == c.playerId()) {
        return std::nullopt;
    }
    return c.store().players().Find(*owner);
}

Reply CheckCodeBeforeLinkedDevice(CommandContext& c) {
    c.Int("time_allocated", kLinkSecondsMin, kLinkSecondsMax);
    const auto account = CodeAccount(c);
    if (!account) {
        return Refused("invalidCode");
    }
    return Reply::Plain(Answer({{"success", true},
                                {"newPID", std::to_string(account->id)},
                                {"newRank", std::to_string(c.rules().Level(account->xp).level)},
                                {"newPseudo", account->nickname}}));
}

// The new device joins the code's account. The code comes again: the account id alone proves
// nothing. The device's own game-services identity, proven earlier for its old account, moves
// with it.
Reply LinkedDevice(CommandContext& c) {
    const int32_t newPID = c.Id("newPID");
    const std::string portal = c.Text("portal", TextRule{0, kPortalRule.maxBytes, false});
    const std::string portalId = c.Text("portal_id", TextRule{0, kPortalIdRule.maxBytes, false});
    const auto account = CodeAccount(c);
    if (!account || account->id != newPID) {
        return Refused("invalidCode");
    }
    AccountStore accounts(c.store().database());
    const int32_t oldAccount = c.playerId();
    accounts.UseLinkCode(c.Text("key", kLinkKeyRule), c.now());
    accounts.MarkLinked(newPID, c.now());
    accounts.MoveDevice(DeviceToken(c), newPID, c.now());
    if (!portal.empty() && !portalId.empty() &&
        accounts.GameServicesOwner(portal, portalId) == oldAccount) {
        accounts.BindGameServices(portal, portalId, newPID, c.now());
    }
    return Reply::Plain(Answer({{"success", true}}));
}

// ---- Nickname ----

Reply ChangePseudo(CommandContext& c) {
    const std::string nickname(Trimmed(c.Text("nickname", kNicknameRule)));
    OptionalBool(c, "forced_change_pseudo");  // checked for its kind; every change is allowed
    if (!NicknameFits(nickname)) {
        return Refused("length");
    }
    AccountStore accounts(c.store().database());
    if (accounts.NicknameTaken(nickname, c.playerId())) {
        return Refused("exists");
    }
    // The first choice and the first change are free; every later change has its price.
    if (c.player().nicknameAsked >= 2) {
        const int32_t cost = c.rules().nicknameCost;
        const bool soft = c.rules().nicknameCostSoft;
        if (!c.store().players().ChangeCurrencies(c.playerId(), soft ? -cost : 0,
                                                  soft ? 0 : -cost)) {
            return Refused("notEnoughCurrency");
        }
    }
    accounts.SetNickname(c.playerId(), nickname);
    c.PushPlayer();
    return Reply::Plain(Answer({{"success", true}, {"nickname", nickname}}));
}

}  // namespace

void RegisterAccountCommands(Gateway& gateway) {
    const CommandSpec open{ReplyForm::Plain, false};
    const CommandSpec account{ReplyForm::Plain, true};
    gateway.Register("AccountGateway", "LogIn", LogIn, open);
    gateway.Register("AccountGateway", "connectGameServices", ConnectGameServices, open);
    gateway.Register("AccountGateway", "changeGameServicesInDb", ChangeGameServicesInDb, account);
    gateway.Register("AccountGateway", "checkAndCreateKey", CheckAndCreateKey, account);
    gateway.Register("AccountGateway", "checkCodeBeforeLinkedDevice", CheckCodeBeforeLinkedDevice,
                     account);
    gateway.Register("AccountGateway", "linkedDevice", LinkedDevice, account);
    gateway.Register("LocalGameServices", "signIn", LocalGameServicesSignIn, open);
    gateway.Register("PlayerGateway", "changePseudo", ChangePseudo, account);
}

}  // namespace server
