#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "net/QGISerializable.h"

// A team message as the inbox lists it: the message table, its signature, a score and a team
// rank, from the "MessageProxy" part ("message", "signature", "score", "team_rank").
class MessageProxy : public QGISerializable {
public:
    core::TablePtr message;
    std::string signature;
    int32_t score = 0;
    int32_t teamRank = 0;

    core::TablePtr Serialize() override;
    void Unserialize(const core::TablePtr& table) override;

    // Null for null; otherwise one proxy per entry, built as the class its "className" names.
    // Throws std::invalid_argument for an entry that is not a MessageProxy table.
    static std::optional<std::vector<std::shared_ptr<MessageProxy>>> UnserializeGenericList(
        const core::Value& list);
};
