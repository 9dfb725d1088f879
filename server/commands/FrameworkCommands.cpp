// The framework server: the commands of the framework's chat, user, shop and database
// managers ("ChatManager", "UserManager", "ShopManager", "DatabaseManager"). They need no game
// account; the framework's own users log in with a password and get a session token, which the
// chat's entry and quit carry.

#include <algorithm>
#include <array>
#include <string_view>

#include "core/Log.h"
#include "framework/wire/ChatRecords.h"
#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"

namespace server {

namespace {

constexpr CommandSpec kFramework{ReplyForm::Plain, false, false};
constexpr CommandSpec kFrameworkValue{ReplyForm::Plain, false, true};
// Upper bound on the lines one Say reply carries, passed to the store as the limit of
// ChatLinesAfter.
constexpr int kChatBatch = 50;
// Counted in bytes, as std::string::size gives them, so a line of two-byte UTF-8 characters
// reaches the limit at 250 of them.
constexpr size_t kMaxLine = 500;

const TextRule kLoginRule{3, 32};
const TextRule kNameRule{1, 64};
const TextRule kPasswordRule{8, 128};

bool LoginCharacters(const std::string& login) {
    // The ranges are spelled out, so the result doesn't depend on the locale, and bytes of
    // non-ASCII letters match none of them. An empty string would pass; the minimum of 3 in
    // kLoginRule covers that case.
    return std::all_of(login.begin(), login.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
               ch == '_' || ch == '.' || ch == '-';
    });
}

// The session token inside a table ("data" or the chat's entry info), or "".
std::string SessionIn(const core::Table& table) {
    const core::Value* token = table.Find("session");
    // A token that is absent, not text, empty or over 128 bytes gives the same "", so callers have
    // one case to handle. ChatSay applies the same 128-byte limit to the session inside its
    // message.
    if (!token || !token->IsText() || token->AsText().empty() || token->AsText().size() > 128) {
        return {};
    }
    return token->AsText();
}

// --- UserManager ---

Reply UserReply(int32_t id, core::Value data) {
    // The id tells the outcome: 0 means failure, with the reason as text in "data"; otherwise it
    // is the user's id, with "data" null or holding the session table.
    return Reply::Plain(DataTable({{"id", id}, {"data", std::move(data)}}));
}

Reply Register(CommandContext& c) {
    const std::string login = c.Text("login", kLoginRule);
    const std::string name = c.Text("username", kNameRule);
    const std::string password = c.Text("pass", kPasswordRule);
    if (!LoginCharacters(login)) {
        return UserReply(0, "The login may hold only letters, digits, '_', '.' and '-'");
    }
    // There is no lookup beforehand: an empty result from the insert itself is what reports a
    // taken login. Registering opens no session, so the user still has to call Login.
    const auto id = c.store().framework().AddUser(login, name, password, c.now());
    if (!id) {
        return UserReply(0, "This login is taken");
    }
    return UserReply(*id, nullptr);
}

Reply Login(CommandContext& c) {
    const std::string login = c.Text("login", kLoginRule);
    // The minimum is 0 here, not 8, so a password that is too short goes through CheckPassword and
    // gets the same answer as any other wrong one.
    const std::string password = c.Text("pass", {0, kPasswordRule.maxBytes});
    const auto id = c.store().framework().CheckPassword(login, password);
    if (!id) {
        return UserReply(0, "Wrong login or password");
    }
    const std::string token = c.store().framework().OpenSession(*id, c.now());
    return UserReply(*id, core::Value::Table({{"session", token}}));
}

Reply Logout(CommandContext& c) {
    const int32_t id = c.Int("id");
    const core::Value* data = c.args().Find("data");
    // Logout expects the token inside the "data" table, the shape in which Login returned it,
    // while the chat's Entry and Quit read it from the top level of the arguments.
    const std::string token = data && data->IsTable() ? SessionIn(*data->AsTable()) : std::string();
    // CloseSession receives both the id and the token, and the chat is left only after it
    // succeeds. The id comes from the client, so it must not be enough by itself to remove a user
    // from the chat.
    if (token.empty() || !c.store().framework().CloseSession(id, token)) {
        return UserReply(0, "Not logged in");
    }
    c.store().framework().LeaveChat(id);
    return UserReply(id, nullptr);
}

// --- ChatManager ---

core::Value ChatUsers(FrameworkStore& store) {
    // Keyed by user id, the form ChatUsersToValue takes; the entries are ordered by id, and a
    // repeated id would keep the last name.
    std::map<int32_t, ChatUserPtr> users;
    for (const auto& [id, name] : store.ChatUsers()) {
        auto user = std::make_shared<ChatUser>();
        user->id = id;
        user->name = name;
        users[id] = user;
    }
    return ChatUsersToValue(users);
}

core::Value ChatLines(FrameworkStore& store, int32_t afterId) {
    auto list = core::List::Make();
    for (const FrameworkChatLine& line : store.ChatLinesAfter(afterId, kChatBatch)) {
        auto message = std::make_shared<ChatMessage>();
        message->id = line.id;
        message->userId = line.userId;
        message->msg = line.msg;
        message->messageType = line.messageType;
        list->Add(core::Value(message));
    }
    return core::Value(list);
}

Reply ChatEntry(CommandContext& c) {
    FrameworkStore& store = c.store().framework();
    const auto user = store.SessionUser(SessionIn(c.args()));
    if (!user) {
        return Reply::Text("ChatManager: log in first");
    }
    // Entering comes before the list is built, so the caller can appear in his own "usrs". The
    // reply carries no lines, only the newest line's id, from which later Say calls can continue.
    store.EnterChat(*user, c.now());
    return Reply::Plain(DataTable({{"usrs", ChatUsers(store)}, {"last", store.LastChatLineId()}}));
}

bool PlainLine(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char ch) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, count as
        // below 0x20 and get all non-ASCII text refused. Tabs and line breaks are control
        // characters here too.
        return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f;
    });
}

Reply ChatSay(CommandContext& c) {
    FrameworkStore& store = c.store().framework();
    const core::Value* value = c.args().Find("value");
    // A missing "value" and an object of another type both end as null and share one refusal.
    const ChatMessagePtr message = value ? value->AsObjectOf<ChatMessage>() : nullptr;
    if (!message) {
        return Reply::Text("ChatManager: Say takes a ChatMessage");
    }
    // Say is also how a client polls: an empty msg skips this whole block, writes nothing and goes
    // straight to the reply with users and new lines.
    if (!message->msg.empty()) {
        // A line is written only for the user whose session sends it.
        const auto sender = message->session.empty() || message->session.size() > 128
                                ? std::nullopt
                                : store.SessionUser(message->session);
        // The userId inside the message is the client's claim; it counts only if the session
        // belongs to that same user.
        if (!sender || *sender != message->userId) {
            return Reply::Text("ChatManager: Say speaks only for the logged-in user");
        }
        // A valid session is not enough: the user must have called Entry, and Quit or Logout ends
        // that presence.
        if (!store.InChat(message->userId)) {
            return Reply::Text("ChatManager: enter the chat first");
        }
        if (message->msg.size() > kMaxLine || !PlainLine(message->msg)) {
            return Reply::Text("ChatManager: the line is too long or holds control characters");
        }
        // "Service" is stored as an ordinary "Message", so a client can't write a line of that
        // type. "Message" and "message" keep their spelling, and other types are refused.
        const std::string type =
            message->messageType == "Service" ? "Message" : message->messageType;
        if (type != "Message" && type != "message") {
            return Reply::Text("ChatManager: unknown message type");
        }
        store.AddChatLine(message->userId, message->msg, type, c.now());
    }
    // The message's id names the last line the client already has: 120 asks for lines after 120,
    // and a negative id counts as 0. The new line was stored above, before this read, so the reply
    // can include it.
    const int32_t after = std::max(message->id, 0);
    return Reply::Plain(DataTable({{"usrs", ChatUsers(store)},
                                   {"msgs", ChatLines(store, after)},
                                   {"last", store.LastChatLineId()}}));
}

Reply ChatRoomCommand(CommandContext& c) {
    FrameworkStore& store = c.store().framework();
    const core::Value* value = c.args().Find("value");
    // The kind must be exactly Int32, since AsInt32 is called on the value below; a number of
    // another kind is refused.
    if (!value || value->kind() != core::ValueKind::Int32) {
        return Reply::Text("ChatManager: Room takes a room id");
    }
    const auto name = store.RoomName(value->AsInt32());
    if (!name) {
        return Reply::Text("ChatManager: no such room");
    }
    auto room = std::make_shared<ChatRoom>(*name);
    room->Id = value->AsInt32();
    room->Users = ChatUsersFrom(ChatUsers(store));
    // The room id selects only the name; users and lines come from the same store calls as in Say.
    // The limit is the room's own MaxLines, not kChatBatch, and reading starts from id 0.
    for (const FrameworkChatLine& line : store.ChatLinesAfter(0, room->MaxLines)) {
        auto message = std::make_shared<ChatMessage>();
        message->id = line.id;
        message->userId = line.userId;
        message->msg = line.msg;
        message->messageType = line.messageType;
        room->Messages[line.id] = message;
    }
    return Reply::Plain(DataTable({{"room", core::Value(room)}}));
}

Reply ChatQuit(CommandContext& c) {
    FrameworkStore& store = c.store().framework();
    // An unknown or missing session is no error, and the reply is null either way. Only the
    // presence in the chat ends; the session stays open until Logout.
    if (const auto user = store.SessionUser(SessionIn(c.args()))) {
        store.LeaveChat(*user);
    }
    return Reply::Plain(nullptr);
}

// --- ShopManager ---

Reply ShopList(CommandContext& c) {
    const core::Value* param = c.args().Find("param");
    auto list = core::List::Make();
    for (const FrameworkShopItem& item : c.store().framework().ShopItems()) {
        list->Add(
            core::Value::Table({{"id", item.itemId},
                                {"label", item.label},
                                {"parent", 0},
                                {"itemId", item.itemId},
                                {"price", static_cast<float>(item.priceCents) / 100.0f},
                                {"priceGold", static_cast<float>(item.priceGoldCents) / 100.0f},
                                {"Count", item.stock}}));
    }
    return Reply::Plain(
        DataTable({{"list", core::Value(list)}, {"param", param ? *param : core::Value()}}));
}

Reply ShopBuy(CommandContext& c) {
    const int32_t item = c.Int("key");
    const int32_t count = c.Int("count", 1, 100);
    const core::Value* param = c.args().Find("param");
    const core::Value echo = param ? *param : core::Value();
    // The purchase is all or nothing: a request for 5 answers with count 5, or with count 0 and an
    // error. "param" goes back unchanged in both cases.
    if (!c.store().framework().TakeStock(item, count)) {
        return Reply::Plain(DataTable(
            {{"key", item}, {"count", 0}, {"param", echo}, {"error", "Not enough in stock"}}));
    }
    return Reply::Plain(DataTable({{"key", item}, {"count", count}, {"param", echo}}));
}

// --- DatabaseManager ---

// Each procedure a client may name: its bind types ('s' text, 'i' 32-bit integer) and one
// fixed statement with bound values. Nothing the client sends becomes SQL.
struct Procedure {
    // This is the text the client sends as "sql". Each character of bindType stands for one client
    // value, in order.
    std::string_view name;
    std::string_view bindType;
    std::string_view sql;
    bool returnsRows;
};

// scores.add has three placeholders but only two bind types, because the server supplies
// created_at itself.
constexpr std::array<Procedure, 3> kProcedures = {{
    {"scores.add", "si", "INSERT INTO framework_scores (name, score, created_at) VALUES (?, ?, ?)",
     false},
    {"scores.best", "s", "SELECT name, MAX(score) FROM framework_scores WHERE name = ?", true},
    {"scores.top", "i", "SELECT name, score FROM framework_scores ORDER BY score DESC, id LIMIT ?",
     true},
}};

Reply DatabaseCall(CommandContext& c) {
    const std::string name = c.Text("sql", {1, 64});
    const auto procedure = std::find_if(kProcedures.begin(), kProcedures.end(),
                                        [&](const Procedure& p) { return p.name == name; });
    if (procedure == kProcedures.end()) {
        throw CommandError("Unknown procedure");
    }
    const core::Value* binds = c.args().Find("bindparam");
    // The list holds the type string first and then the values, so "si" needs exactly 3 entries.
    // Checking the count first keeps the At calls below in range.
    if (!binds || !binds->IsList() || binds->AsList()->Count() != procedure->bindType.size() + 1) {
        throw CommandError("Bad argument \"bindparam\": wrong count");
    }
    const core::List& list = *binds->AsList();
    if (!list.At(0).IsText() || list.At(0).AsText() != procedure->bindType) {
        throw CommandError("Bad argument \"bindparam\": wrong bind types");
    }
    for (size_t i = 0; i < procedure->bindType.size(); ++i) {
        // Shifted by one, because entry 0 is the type string.
        const core::Value& v = list.At(i + 1);
        if (procedure->bindType[i] == 's' && (!v.IsText() || v.AsText().size() > 64)) {
            throw CommandError("Bad argument \"bindparam\": expected a short text");
        }
        if (procedure->bindType[i] == 'i' && v.kind() != core::ValueKind::Int32) {
            throw CommandError("Bad argument \"bindparam\": expected a 32-bit integer");
        }
    }
    Statement statement = c.store().framework().database().Prepare(procedure->sql);
    // The branches must fit the bind types in kProcedures. A new procedure whose types are neither
    // a single "s" nor a single "i" needs its own branch, or it would be bound as one integer.
    if (procedure->name == "scores.add") {
        statement.Bind(list.At(1).AsText(), list.At(2).AsInt32(), c.now());
    } else if (procedure->bindType == "s") {
        statement.Bind(list.At(1).AsText());
    } else {
        // A request for 500 rows is cut to 100, and -1 becomes 0, which returns none.
        statement.Bind(std::clamp(list.At(1).AsInt32(), 0, 100));
    }
    auto rows = core::List::Make();
    if (!procedure->returnsRows) {
        statement.Run();
    } else {
        while (statement.Step()) {
            // MAX without GROUP BY yields one row even when no score matches, with NULL in column
            // 1; skipping it leaves "rows" empty for an unknown name.
            if (!statement.IsNull(1)) {
                rows->Add(
                    core::Value::Table({{"name", statement.Text(0)}, {"score", statement.Int(1)}}));
            }
        }
    }
    const core::Value* resultClass = c.args().Find("resultclass");
    return Reply::Plain(DataTable({{"rows", core::Value(rows)},
                                   {"resultclass", resultClass ? *resultClass : core::Value()}}));
}

}  // namespace

void RegisterFrameworkCommands(Gateway& gateway) {
    RegisterChatRecords();
    gateway.Register("UserManager", "Register", Register, kFramework);
    gateway.Register("UserManager", "Login", Login, kFramework);
    gateway.Register("UserManager", "Logout", Logout, kFramework);
    gateway.Register("ChatManager", "Entry", ChatEntry, kFramework);
    // Say and Room are the handlers that read their argument from "value", hence the other spec.
    gateway.Register("ChatManager", "Say", ChatSay, kFrameworkValue);
    gateway.Register("ChatManager", "Room", ChatRoomCommand, kFrameworkValue);
    gateway.Register("ChatManager", "Quit", ChatQuit, kFramework);
    gateway.Register("ShopManager", "GetItemList", ShopList, kFramework);
    gateway.Register("ShopManager", "RequestBuy", ShopBuy, kFramework);
    gateway.Register("DatabaseManager", "Call", DatabaseCall, kFramework);
}

}  // namespace server
