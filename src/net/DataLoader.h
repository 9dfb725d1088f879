#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Value.h"

enum class DataLoaderState : int32_t { Unloaded = 0, Loading = 1, Loaded = 2 };

// Fetches, in one web command ("DataLoader_getAllData" {"version"}), everything the client
// needs before its first screen and hands each section of the reply to the table that owns it,
// in a fixed order: defines first (the catalogues expand their texts with them), then picture
// versions, one-time rewards, the player, the catalogues, team roles, shop, asset bundles,
// regions, collection, deck, chest types, chests, tutorial, leagues and the season.
//
// One loader serves one request; the start-up creates a new one at each attempt and polls
// GetState() once per frame. Every ending is terminal: a reply that is not a table (a transport
// error text), without "success" true or without a "data" table, with a section missing or of
// the wrong kind, or whose section a table refuses, ends Unloaded with the reason logged. A
// reply refused before hand-over changes no table; a table that refuses its section stops the
// hand-over there (the sections before it stay loaded).
class DataLoader {
public:
    DataLoader() = default;
    DataLoader(const DataLoader&) = delete;
    DataLoader& operator=(const DataLoader&) = delete;

    // Sends the command; state Loading until the reply.
    void Load();
    // The reply callback (tests call it with replies of their own).
    void OnDataReceived(const core::Value& resultObject);
    DataLoaderState GetState() const { return state; }
    // Why the last reply was refused; empty after a success.
    const std::string& GetFailure() const { return failure; }

    // The table that owns a section of the reply registers here, by the section's key, what
    // takes it over (null: the section has no receiver). A reply is handed over only when
    // every section has one; the tables register theirs before the first download.
    using SectionReceiver = std::function<void(const core::Value&)>;
    static void ReceiveSection(const std::string& key, SectionReceiver receiver);

    DataLoaderState state = DataLoaderState::Unloaded;

private:
    void Fail(const std::string& reason);

    std::string failure;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
