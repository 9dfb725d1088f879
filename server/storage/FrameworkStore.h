#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Database.h"

namespace server {

struct FrameworkChatLine {
    int32_t id = 0;
    int32_t userId = 0;
    std::string msg;
    std::string messageType;
};

struct FrameworkShopItem {
    int32_t itemId = 0;
    std::string label;
    int32_t priceCents = 0;  // prices in hundredths, so that they stay exact
    int32_t priceGoldCents = 0;
    int32_t stock = 0;
};

// The framework server's records: its accounts and sessions, chat, shop and scores. Passwords
// are kept only as salted slow digests and session tokens only as digests.
class FrameworkStore {
public:
    explicit FrameworkStore(Database& db) : db_(db) {}

    // The new user's id, or nullopt when the login is taken.
    std::optional<int32_t> AddUser(const std::string& login, const std::string& name,
                                   const std::string& password, int32_t now);
    // The user's id when the password matches.
    std::optional<int32_t> CheckPassword(const std::string& login, const std::string& password);
    // A fresh session token for the user (returned once, kept as a digest).
    std::string OpenSession(int32_t userId, int32_t now);
    std::optional<int32_t> SessionUser(const std::string& token);
    bool CloseSession(int32_t userId, const std::string& token);
    std::optional<std::string> UserName(int32_t userId);

    void EnterChat(int32_t userId, int32_t now);
    void LeaveChat(int32_t userId);
    bool InChat(int32_t userId);
    // (user id, name) of the users in the chat, by id.
    std::vector<std::pair<int32_t, std::string>> ChatUsers();
    int32_t AddChatLine(int32_t userId, const std::string& msg, const std::string& type,
                        int32_t now);
    // The lines after afterId, oldest first, at most limit of the newest.
    std::vector<FrameworkChatLine> ChatLinesAfter(int32_t afterId, int limit);
    int32_t LastChatLineId();
    std::optional<std::string> RoomName(int32_t roomId);

    std::vector<FrameworkShopItem> ShopItems();
    // Takes count units from the stock; false when the item is unknown or short.
    bool TakeStock(int32_t itemId, int32_t count);

    Database& database() { return db_; }

private:
    Database& db_;
};

}  // namespace server
