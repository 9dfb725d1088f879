#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/bus/Callback.h"
#include "core/Event.h"
#include "core/Value.h"
#include "data/DatasFromServer.h"

// The league ladder ("leagues": entries {"id", "name", "image_name", "rewards", "elo_in"} kept
// as received, under the decimal text of their "id"), the player's standing ("league_player")
// and the season's timing ("league_time"); turns the server's league report ("league_process")
// into the news of the league pop-up, with its reward.
class LeagueDatas : public DatasFromServer {
public:
    // A league id that the ladder does not hold, or an entry without what is asked of it.
    class LeagueNotFound : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Report statuses.
    static constexpr int32_t STATUS_DECLASSE = 5;
    static constexpr int32_t STATUS_SURCLASSE = 6;
    static constexpr int32_t STATUS_SEASON = 8;

    LeagueDatas() : DatasFromServer("LeagueDatas") {}

    static LeagueDatas& instance();

    // Stores the entry under the decimal text of its "id" (the section's own key is not used).
    // An entry that is not a table or has no integer id is skipped by the load.
    void AddValue(const std::string& key, const core::Value& value) override;

    // The entry, or null when the stored value is not a table. LeagueNotFound when the id is
    // not in the ladder; likewise the three below.
    core::TablePtr GetLeagueInfos(int32_t leagueID) const;
    // "_LEAGUE_TITLE" ("League {0}") with the entry's "name"; LeagueNotFound without a name.
    std::string GetLeagueName(int32_t leagueID) const;
    // The entry's "rewards" table, or null.
    core::TablePtr GetLeagueRewards(int32_t leagueID) const;
    std::string GetLeagueImage(int32_t leagueID) const;
    // New lists, in the order in which the ids were first added.
    core::ListPtr GetLeagues() const;
    std::vector<int32_t> GetIdLeagues() const;

    // Holds the new record; from the second record of a run on, adds "score_diff" (points
    // gained) and "new_league" (true, when the league changed). Throws std::invalid_argument for
    // a value that is not a table or a record that already carries either key (the held record
    // stays).
    void SetPlayerDatas(const core::Value& playerDatas);
    const core::TablePtr& GetPlayerDatas() const { return playerDatas; }

    // Raises onReport for the league pop-up that the report calls for (promotion, relegation,
    // season change, end-of-season reward credited when the player closes it), or nothing. A
    // value that is not a table is ignored.
    void LeagueProcess(const core::Value& datas);

    // Appends "now" (a double) to the list itself and keeps it; null drops the held list.
    // Throws std::invalid_argument for any other value.
    void SetSeasonInfos(const core::Value& seasonInfos);
    const core::ListPtr& GetSeasonInfos() const { return seasonInfos; }
    // Seconds left in the season: 0 without a season list; below 0 once the season has ended.
    // Throws std::invalid_argument for a list whose element 0 is not a table with "end" or
    // whose element 1 is not a 32-bit integer.
    int32_t GetEndSeasonTime() const;

    // The league pop-up a report calls for, raised at the moment it is to show: the report (with
    // its "msg" and "sound") and the action to run when the player closes it (empty but for an
    // end-of-season reward). The league pop-up of the economy screens listens.
    core::Event<const core::Value&, const Callback<>&> onReport;
    // An end-of-season chest (its type), once the chest list holds it and before its content
    // is revealed: the chest-opening pop-up opens on it, and so hears the reveal that follows.
    core::Event<int32_t> onSeasonChest;

    // Fields after the inherited ones, in the order of the data model.
    Callback<> callback;  // the close action given to the last league pop-up
    core::TablePtr playerDatas;
    core::ListPtr seasonInfos;

private:
    const core::Table& LeagueEntry(int32_t leagueID) const;
    // The close action crediting an end-of-season reward; empty for an unknown type.
    static Callback<> RewardCloseAction(const core::Table& reward);
};
