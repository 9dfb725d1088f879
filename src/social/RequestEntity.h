#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/Value.h"
#include "platform/socket/wire/SocketObject.h"

// A member's request to his team for copies of one card. A missing "RequestEntity" part reads
// as an empty request.
class RequestEntity {
public:
    int64_t ID = 0;
    int64_t ownerPlayerID = 0;
    int32_t entityID = 0;
    int32_t amountReceived = 0;
    int32_t amountExpected = 0;

    bool IsComplete() const { return amountReceived >= amountExpected; }
    void SetAmountReceived(int32_t newAmountReceived) { amountReceived = newAmountReceived; }

    static std::shared_ptr<RequestEntity> UnserializeFromSocketObject(
        const platform::SocketObject& object);
    // Web form: missing keys read 0.
    static std::shared_ptr<RequestEntity> UnserializeFromPHP(const core::Table& table);
};

// One copy (or, in the web form, several) given to a request.
class RequestEntityGiver {
public:
    int64_t ID = 0;
    int64_t requestEntityID = 0;
    int64_t playerID = 0;
    std::string playerNickname;
    int32_t amount = 0;

    static std::shared_ptr<RequestEntityGiver> UnserializeFromSocketObject(
        const platform::SocketObject& object);
    static std::shared_ptr<RequestEntityGiver> UnserializeFromPHP(const core::Table& table);
};

// What one player gave to one request, for display.
struct RequestEntityGiverUI {
    int64_t playerID = 0;
    std::string nickname;
    int32_t amount = 0;
};
