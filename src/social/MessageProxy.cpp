#include "social/MessageProxy.h"

#include <stdexcept>

#include "app/util/HashtableExtensions.h"
#include "net/ReplyRead.h"

core::TablePtr MessageProxy::Serialize() {
    auto table = core::Table::Make();
    table->Set("className", "MessageProxy");
    table->Set("MessageProxy", core::Value::Table({{"message", core::Value(message)},
                                                   {"signature", signature},
                                                   {"score", score},
                                                   {"team_rank", teamRank}}));
    return table;
}

void MessageProxy::Unserialize(const core::TablePtr& table) {
    const core::Table& part =
        reply::Part(*table, "MessageProxy", "given object is not a MessageProxy object");
    message = reply::TableOrNull(part.Get("message"));
    signature = HashtableExtensions::getString(part, "signature").value_or("");
    score = HashtableExtensions::getInt(part, "score");
    teamRank = HashtableExtensions::getInt(part, "team_rank");
}

std::optional<std::vector<std::shared_ptr<MessageProxy>>> MessageProxy::UnserializeGenericList(
    const core::Value& list) {
    if (list.IsNull()) {
        return std::nullopt;
    }
    if (!list.IsList()) {
        throw std::invalid_argument("a message list is not a list");
    }
    std::vector<std::shared_ptr<MessageProxy>> proxies;
    for (const core::Value& entry : *list.AsList()) {
        const core::TablePtr table = reply::TableOrNull(entry);
        if (!table ||
            HashtableExtensions::getString(*table, "className").value_or("") != "MessageProxy") {
            throw std::invalid_argument("given object is not a MessageProxy object");
        }
        auto proxy = std::make_shared<MessageProxy>();
        proxy->Unserialize(table);
        proxies.push_back(std::move(proxy));
    }
    return proxies;
}
