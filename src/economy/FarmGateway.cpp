/*
 * Sends the farm commands and turns each reply into a callback with a success flag, an error text
 * and, for the fetches, the records read. Every command first checks its callback, then sends its
 * arguments. A reply with errors ends at once; otherwise the fetches parse inside ReadReply, so a
 * malformed record becomes an error text for the callback. The hits read no payload.
 */
#include "economy/FarmGateway.h"

#include "net/ReplyRead.h"
#include "serializer/OstrelExceptions.h"

namespace {

core::TablePtr MonsterArgs(int32_t monsterTypeID) {
    auto args = core::Table::Make();
    args->Set("monster_type_id", monsterTypeID);
    return args;
}

core::TablePtr BushArgs(int32_t bushID) {
    auto args = core::Table::Make();
    args->Set("bush_id", bushID);
    return args;
}

}  // namespace

void FarmGateway::GetMonsterInstance(OnGetMonsterInstance callback, int32_t monsterTypeID) {
    // Checked before sending, so a missing callback is noticed at the call and not when the reply
    // arrives.
    RequireCallback(callback, "FarmGateway_getMonsterInstance");
    ExecuteCommand(
        GATEWAY_NAME, "getMonsterInstance", MonsterArgs(monsterTypeID),
        OnExecuteCommand([callback](const GatewayMessage& message) {
            if (message.HaveErrors()) {
                callback(false, ErrorOf(message), nullptr);
                return;
            }
            std::shared_ptr<FarmMonsterInstance> monster;
            std::string why;
            const bool read = ReadReply(
                "FarmGateway_getMonsterInstance",
                [&] {
                    // A reply without a monster table is no read failure: the callback then hears
                    // success with a null monster, and the caller must test for it.
                    if (core::TablePtr table = reply::TableOrNull(message.GetData("monster"))) {
                        monster = std::make_shared<FarmMonsterInstance>();
                        monster->LoadExternal(*table);
                    }
                },
                &why);
            if (!read) {
                callback(false, ErrorText(why), nullptr);
                return;
            }
            // Called outside ReadReply, so that an exception thrown by the callback is not taken
            // for an unreadable reply.
            callback(true, std::nullopt, monster);
        }));
}

void FarmGateway::GetMonsterInstances(OnGetMonsterInstances callback) {
    RequireCallback(callback, "FarmGateway_getMonsterInstances");
    ExecuteCommand(
        GATEWAY_NAME, "getMonsterInstances", nullptr,
        OnExecuteCommand([callback](const GatewayMessage& message) {
            if (message.HaveErrors()) {
                callback(false, ErrorOf(message), std::nullopt);
                return;
            }
            // Empty optional and empty list differ: without a "monsters" list the callback gets
            // nullopt, with a list of no entries it gets a vector of size 0. Both count as
            // success.
            MonsterList monsters;
            std::string why;
            const bool read = ReadReply(
                "FarmGateway_getMonsterInstances",
                [&] {
                    const core::Value list = message.GetData("monsters");
                    if (list.IsList()) {
                        monsters.emplace();
                        // One entry that fails to load fails the whole reply; with two good
                        // entries and a bad third, the callback gets nullopt and not the two.
                        for (const core::Value& entry : *list.AsList()) {
                            auto monster = std::make_shared<FarmMonsterInstance>();
                            monster->LoadExternal(reply::AsTable(entry, "a monsters entry"));
                            monsters->push_back(std::move(monster));
                        }
                    }
                },
                &why);
            if (!read) {
                callback(false, ErrorText(why), std::nullopt);
                return;
            }
            callback(true, std::nullopt, monsters);
        }));
}

void FarmGateway::HitMonster(OnHitMonster callback, int32_t monsterTypeID) {
    RequireCallback(callback, "FarmGateway_hitMonster");
    ExecuteCommand(GATEWAY_NAME, "hitMonster", MonsterArgs(monsterTypeID),
                   OnExecuteCommand([callback](const GatewayMessage& message) {
                       // The answer carries no new life or kill time, so success means only that
                       // the reply had no errors.
                       callback(!message.HaveErrors(), ErrorOf(message));
                   }));
}

void FarmGateway::HitBush(int32_t bushID, OnHitBush callback) {
    RequireCallback(callback, "FarmGateway_hitBush");
    ExecuteCommand(GATEWAY_NAME, "hitBush", BushArgs(bushID),
                   OnExecuteCommand([callback](const GatewayMessage& message) {
                       callback(!message.HaveErrors(), ErrorOf(message));
                   }));
}

void FarmGateway::ResyncBush(int32_t bushID, OnResyncBush callback) {
    RequireCallback(callback, "FarmGateway_resyncBush");
    ExecuteCommand(
        GATEWAY_NAME, "resyncBush", BushArgs(bushID),
        OnExecuteCommand([callback](const GatewayMessage& message) {
            if (message.HaveErrors()) {
                callback(false, ErrorOf(message), nullptr);
                return;
            }
            // Created before the read, so on success the bush is non-null. A missing "bush" table
            // is a failure here, unlike a missing "monster" above.
            auto bush = std::make_shared<FarmBushInstance>();
            std::string why;
            const bool read = ReadReply(
                "FarmGateway_resyncBush",
                [&] { bush->LoadExternal(reply::AsTable(message.GetData("bush"), "\"bush\"")); },
                &why);
            if (!read) {
                callback(false, ErrorText(why), nullptr);
                return;
            }
            callback(true, std::nullopt, bush);
        }));
}

// The callback is dropped without being called; a caller learns of the outcome only through the
// exception.
void FarmGateway::GetMonsterTypeInfo(OnGetMonsterTypeInfo, int32_t) {
    throw Ostrel::NotImplementedError(
        "FarmGateway: the monster type information is not implemented");
}
