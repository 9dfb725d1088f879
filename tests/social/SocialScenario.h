#pragma once

// The two players' social scenario that the end-to-end tests walk, and what the server must
// have stored after it: the leader creates an open team and the member joins it, they write
// three chat lines in turn, the leader asks for a card that both hold one copy of and the
// member gives his, and the member is refused the leader's change of the team's admission.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "server/storage/Database.h"
#include "server/storage/SocialStore.h"

namespace socialscenario {

inline const std::string kTeamName = "Wolves";
inline const std::string kTeamDescription = "We bite";
// Who writes each line: the leader, the member, the leader.
inline const std::vector<std::string> kChatLines = {"hello bob", "hi alice", "ready?"};
// A card every new account holds one copy of, of a rarity a team may be asked for.
constexpr int32_t kCard = 204;
// The leader's role of the content's roles.
constexpr int32_t kLeaderRole = 1;

// The server's records of the scenario, read from its database.
struct Stored {
    int32_t teamID = 0;
    std::string teamType;
    std::string teamDescription;
    std::vector<int32_t> memberIDs;  // by player id
    int32_t leaderRole = 0;
    int32_t memberRole = 0;
    std::vector<std::string> chatTexts;  // in order
    std::vector<int32_t> chatSenders;
    int64_t leaderCopies = -1;
    int64_t memberCopies = -1;
    int32_t requests = 0;
    int32_t requestOwner = 0;
    int32_t requestReceived = -1;
};

inline Stored ReadStored(const std::string& db, int32_t leader, int32_t member) {
    Stored s;
    auto store = server::Database::Open(db);
    {
        auto q = store->Prepare("SELECT id, type, description FROM teams WHERE name = ?");
        q.Bind(kTeamName);
        if (q.Step()) {
            s.teamID = q.Int(0);
            s.teamType = q.Text(1);
            s.teamDescription = q.Text(2);
        }
    }
    {
        auto q = store->Prepare(
            "SELECT player_id, role_id FROM team_members WHERE team_id = ? ORDER BY player_id");
        q.Bind(s.teamID);
        while (q.Step()) {
            s.memberIDs.push_back(q.Int(0));
            (q.Int(0) == leader ? s.leaderRole : s.memberRole) = q.Int(1);
        }
    }
    {
        auto q = store->Prepare(
            "SELECT text, sender_id FROM team_chat WHERE team_id = ? AND kind = ? ORDER BY id");
        q.Bind(s.teamID, std::string(server::SocialStore::kChatText));
        while (q.Step()) {
            s.chatTexts.push_back(q.Text(0));
            s.chatSenders.push_back(q.Int(1));
        }
    }
    const auto copies = [&](int32_t player) -> int64_t {
        auto q =
            store->Prepare("SELECT quantity FROM collection WHERE entity_id = ? AND player_id = ?");
        q.Bind(kCard, player);
        return q.Step() ? q.Int64(0) : -1;
    };
    s.leaderCopies = copies(leader);
    s.memberCopies = copies(member);
    {
        auto q = store->Prepare(
            "SELECT owner_player_id, amount_received FROM request_entities "
            "WHERE team_id = ? AND entity_id = ?");
        q.Bind(s.teamID, kCard);
        while (q.Step()) {
            ++s.requests;
            s.requestOwner = q.Int(0);
            s.requestReceived = q.Int(1);
        }
    }
    return s;
}

// Everything the scenario leaves on the server, whichever client walked it.
inline void ExpectStored(const std::string& db, int32_t leader, int32_t member) {
    const Stored s = ReadStored(db, leader, member);
    ASSERT_GT(s.teamID, 0) << "no team " << kTeamName;
    EXPECT_EQ(s.teamType, "opened") << "the member's change of the team was kept";
    EXPECT_EQ(s.teamDescription, kTeamDescription);
    std::vector<int32_t> both = {leader, member};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(s.memberIDs, both);
    EXPECT_EQ(s.leaderRole, kLeaderRole);
    EXPECT_NE(s.memberRole, kLeaderRole);
    EXPECT_EQ(s.chatTexts, kChatLines);
    EXPECT_EQ(s.chatSenders, (std::vector<int32_t>{leader, member, leader}));
    EXPECT_EQ(s.leaderCopies, 2);
    EXPECT_EQ(s.memberCopies, 0);
    EXPECT_EQ(s.requests, 1);
    EXPECT_EQ(s.requestOwner, leader);
    EXPECT_EQ(s.requestReceived, 1);
}

}  // namespace socialscenario
