/*
 * Keeps accounts, sessions, chat and shop stock in the framework tables. A login runs through
 * CheckPassword to OpenSession, whose token SessionUser later turns back into the user id. Chat
 * presence is a row in the members table, separate from the session, so closing a session does not
 * leave the chat. Methods that report success by changed rows or return a new id read it from the
 * connection straight after their own write.
 */
#include "server/storage/FrameworkStore.h"

#include "server/storage/Secrets.h"

namespace server {

// The login is looked up first, so a duplicate comes back as nullopt before a password is hashed
// or a row written.
std::optional<int32_t> FrameworkStore::AddUser(const std::string& login, const std::string& name,
                                               const std::string& password, int32_t now) {
    Statement taken = db_.Prepare("SELECT 1 FROM framework_users WHERE login = ?");
    taken.Bind(login);
    if (taken.Step()) {
        return std::nullopt;
    }
    db_.Prepare(
           "INSERT INTO framework_users (login, name, password, created_at) VALUES (?, ?, ?, ?)")
        .Bind(login, name, secrets::HashPassword(password), now)
        .Run();
    // The id belongs to the connection's latest insert, so no other insert may come between the
    // two.
    return db_.LastInsertId32();
}

// An unknown login and a wrong password both give nullopt, so the caller cannot tell them apart.
std::optional<int32_t> FrameworkStore::CheckPassword(const std::string& login,
                                                     const std::string& password) {
    Statement q = db_.Prepare("SELECT id, password FROM framework_users WHERE login = ?");
    q.Bind(login);
    if (!q.Step()) {
        // Spend the same work as a real check, so that timing does not tell which logins exist.
        (void)secrets::VerifyPassword(password, secrets::HashPassword("no such user"));
        return std::nullopt;
    }
    const int32_t id = q.Int(0);
    const std::string stored = q.Text(1);
    if (!secrets::VerifyPassword(password, stored)) {
        return std::nullopt;
    }
    return id;
}

std::string FrameworkStore::OpenSession(int32_t userId, int32_t now) {
    const std::string token = secrets::RandomHex(24);
    db_.Prepare("INSERT INTO framework_sessions (token_hash, user_id, created_at) VALUES (?, ?, ?)")
        .Bind(secrets::TokenDigest(token), userId, now)
        .Run();
    // The last point at which the plain token exists here: the table has only its digest, so a
    // lost token cannot be read back.
    return token;
}

// The digest of the same token is the same each time, so it can be matched in the WHERE clause. A
// salted password hash cannot, which is why CheckPassword fetches it by login and verifies it
// afterwards.
std::optional<int32_t> FrameworkStore::SessionUser(const std::string& token) {
    Statement q = db_.Prepare("SELECT user_id FROM framework_sessions WHERE token_hash = ?");
    q.Bind(secrets::TokenDigest(token));
    if (!q.Step()) {
        return std::nullopt;
    }
    return q.Int(0);
}

// Matching the user as well as the token means a user can close only their own session; another
// user's token deletes nothing and returns false.
bool FrameworkStore::CloseSession(int32_t userId, const std::string& token) {
    db_.Prepare("DELETE FROM framework_sessions WHERE token_hash = ? AND user_id = ?")
        .Bind(secrets::TokenDigest(token), userId)
        .Run();
    return db_.Changes() > 0;
}

std::optional<std::string> FrameworkStore::UserName(int32_t userId) {
    Statement q = db_.Prepare("SELECT name FROM framework_users WHERE id = ?");
    q.Bind(userId);
    if (!q.Step()) {
        return std::nullopt;
    }
    return q.Text(0);
}

// Entering again replaces the user's row and renews entered_at, provided user_id is unique in the
// table, so the user is listed once.
void FrameworkStore::EnterChat(int32_t userId, int32_t now) {
    db_.Prepare("INSERT OR REPLACE INTO framework_chat_members (user_id, entered_at) VALUES (?, ?)")
        .Bind(userId, now)
        .Run();
}

void FrameworkStore::LeaveChat(int32_t userId) {
    db_.Prepare("DELETE FROM framework_chat_members WHERE user_id = ?").Bind(userId).Run();
}

bool FrameworkStore::InChat(int32_t userId) {
    Statement q = db_.Prepare("SELECT 1 FROM framework_chat_members WHERE user_id = ?");
    q.Bind(userId);
    return q.Step();
}

// The inner join leaves out members whose account row is gone.
std::vector<std::pair<int32_t, std::string>> FrameworkStore::ChatUsers() {
    Statement q = db_.Prepare(
        "SELECT u.id, u.name FROM framework_chat_members m JOIN framework_users u ON u.id = "
        "m.user_id ORDER BY u.id");
    std::vector<std::pair<int32_t, std::string>> users;
    while (q.Step()) {
        users.emplace_back(q.Int(0), q.Text(1));
    }
    return users;
}

int32_t FrameworkStore::AddChatLine(int32_t userId, const std::string& msg, const std::string& type,
                                    int32_t now) {
    db_.Prepare(
           "INSERT INTO framework_chat_messages (user_id, msg, message_type, created_at) VALUES "
           "(?, ?, ?, ?)")
        .Bind(userId, msg, type, now)
        .Run();
    return db_.LastInsertId32();
}

std::vector<FrameworkChatLine> FrameworkStore::ChatLinesAfter(int32_t afterId, int limit) {
    Statement q = db_.Prepare(
        "SELECT id, user_id, msg, message_type FROM (SELECT * FROM framework_chat_messages WHERE "
        "id > ? ORDER BY id DESC LIMIT ?) ORDER BY id");
    q.Bind(afterId, limit);
    std::vector<FrameworkChatLine> lines;
    while (q.Step()) {
        lines.push_back({q.Int(0), q.Int(1), q.Text(2), q.Text(3)});
    }
    return lines;
}

int32_t FrameworkStore::LastChatLineId() {
    // MAX over an empty table yields one row holding NULL, which COALESCE turns into 0, a starting
    // point that ChatLinesAfter accepts.
    Statement q = db_.Prepare("SELECT COALESCE(MAX(id), 0) FROM framework_chat_messages");
    return q.Step() ? q.Int(0) : 0;
}

std::optional<std::string> FrameworkStore::RoomName(int32_t roomId) {
    Statement q = db_.Prepare("SELECT name FROM framework_chat_rooms WHERE id = ?");
    q.Bind(roomId);
    if (!q.Step()) {
        return std::nullopt;
    }
    return q.Text(0);
}

std::vector<FrameworkShopItem> FrameworkStore::ShopItems() {
    Statement q = db_.Prepare(
        "SELECT item_id, label, price_cents, price_gold_cents, stock FROM framework_shop_items "
        "ORDER BY item_id");
    std::vector<FrameworkShopItem> items;
    while (q.Step()) {
        FrameworkShopItem item;
        item.itemId = q.Int(0);
        item.label = q.Text(1);
        item.priceCents = q.Int(2);
        item.priceGoldCents = q.Int(3);
        item.stock = q.Int(4);
        items.push_back(std::move(item));
    }
    return items;
}

// The test and the subtraction are one UPDATE, so stock cannot change between them. With 5 in
// stock, taking 3 leaves 2 and returns true; taking 3 again matches no row, leaves 2 and returns
// false. Expects a positive count, since the amount is subtracted as given.
bool FrameworkStore::TakeStock(int32_t itemId, int32_t count) {
    db_.Prepare(
           "UPDATE framework_shop_items SET stock = stock - ? WHERE item_id = ? AND stock >= ?")
        .Bind(count, itemId, count)
        .Run();
    return db_.Changes() > 0;
}

}  // namespace server
