/*
 * Keeps the league ladder as raw tables and reads their fields on demand, so a malformed entry
 * shows up at the getter rather than at load. The player's record and the season list are held as
 * the very objects passed in, after being annotated in place. LeagueProcess rewrites a server
 * report in the same way, then raises it with a close action. For an end-of-season reward that
 * action credits a wallet or opens a chest, and it runs when the pop-up invokes it, not while the
 * report is read.
 */
#include "data/LeagueDatas.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "app/util/TimeUtils.h"
#include "core/Log.h"
#include "core/TextForm.h"
#include "data/ChestDatas.h"
#include "data/PlayerData.h"
#include "data/RecordReaders.h"
#include "data/SingleInstance.h"

namespace {

constexpr const char* kDomain = "data";

constexpr const char* kSoundNewReward = "AudioS NewReward";
constexpr const char* kSoundFail = "AudioS Fail";
constexpr const char* kSoundSimpleReward = "AudioS SimpleReward";

// A key that holds null counts as absent.
bool IsPresent(const core::Table& table, const char* key) {
    return !table.Get(key).IsNull();
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The chest of an end-of-season reward: the new chest list, the chest's news (the chest-opening
// pop-up opens on it), then its content (the pop-up is listening by then).
void GiveSeasonChest(int32_t chestType, const core::Value& chestDatas) {
    const core::Value list =
        chestDatas.IsTable() ? chestDatas.AsTable()->Get("chests_datas") : core::Value();
    const core::Value reveal =
        chestDatas.IsTable() ? chestDatas.AsTable()->Get("open_chest_reward") : core::Value();
    // A refused list is caught here so that the event and the reveal below still run.
    try {
        ChestDatas::instance().LoadDatas(list);
    } catch (const std::exception& e) {
        // The chest is the server's already: the next chest list shows it.
        core::Log::Error(kDomain, std::string("season chest list refused: ") + e.what());
    }
    LeagueDatas::instance().onSeasonChest.Invoke(chestType);
    ChestDatas::instance().OpenChest(reveal);
}

void CreditSeasonCurrency(int32_t currencyType, int32_t amount) {
    PlayerData* player = PlayerData::instance().get();
    CurrencyBalance* wallet =
        player != nullptr ? player->GetCurrencyBalance(currencyType) : nullptr;
    // Reached without a player or without a wallet for this currency: the amount is dropped with a
    // warning, since the close action has no caller to report to.
    if (wallet == nullptr) {
        core::Log::Warning(kDomain, "season reward: no player wallet to credit");
        return;
    }
    wallet->ForceChangeBalance(amount);
}

}  // namespace

LeagueDatas& LeagueDatas::instance() {
    return SingleInstance<LeagueDatas>("LeagueDatas");
}

void LeagueDatas::AddValue(const std::string& key, const core::Value& value) {
    (void)key;
    const core::Table& entry = records::TableOf(value, "league entry");
    // Tested before the id is read, so that an entry without one is refused instead of being filed
    // under some default number.
    if (!IsPresent(entry, "id")) {
        throw MalformedRecord("league without an id");
    }
    const int32_t id = HashtableExtensions::getInt(entry, "id");
    datas->Set(core::Value(std::to_string(id)), value);
}

// Shared lookup of the getters that read a field: it throws for an unknown id and for an entry
// that is not a table, so callers can use the result unchecked. The reference points into the
// stored table; use it at once rather than keeping it across a reload.
const core::Table& LeagueDatas::LeagueEntry(int32_t leagueID) const {
    const std::string key = std::to_string(leagueID);
    const core::Value* entry = datas->Find(std::string_view(key));
    if (entry == nullptr) {
        throw LeagueNotFound("LeagueDatas: league " + std::to_string(leagueID) + " not found");
    }
    if (!entry->IsTable()) {
        throw LeagueNotFound("LeagueDatas: league " + std::to_string(leagueID) + " is not a table");
    }
    return *entry->AsTable();
}

core::TablePtr LeagueDatas::GetLeagueInfos(int32_t leagueID) const {
    const std::string key = std::to_string(leagueID);
    const core::Value* entry = datas->Find(std::string_view(key));
    if (entry == nullptr) {
        throw LeagueNotFound("LeagueDatas: league " + std::to_string(leagueID) + " not found");
    }
    // Unlike LeagueEntry, an entry that is not a table gives null here, not an exception.
    return entry->IsTable() ? entry->AsTable() : nullptr;
}

std::string LeagueDatas::GetLeagueName(int32_t leagueID) const {
    const auto name = HashtableExtensions::getString(LeagueEntry(leagueID), "name");
    if (!name) {
        throw LeagueNotFound("LeagueDatas: league " + std::to_string(leagueID) + " has no name");
    }
    return TextManager::Tr("_LEAGUE_TITLE", "League {0}", *name);
}

core::TablePtr LeagueDatas::GetLeagueRewards(int32_t leagueID) const {
    const core::Value& rewards = LeagueEntry(leagueID).Get("rewards");
    return rewards.IsTable() ? rewards.AsTable() : nullptr;
}

std::string LeagueDatas::GetLeagueImage(int32_t leagueID) const {
    return HashtableExtensions::getString(LeagueEntry(leagueID), "image_name").value_or("");
}

core::ListPtr LeagueDatas::GetLeagues() const {
    auto leagues = core::List::Make();
    for (const auto& [key, value] : *datas) {
        leagues->Add(value);
    }
    return leagues;
}

std::vector<int32_t> LeagueDatas::GetIdLeagues() const {
    std::vector<int32_t> ids;
    ids.reserve(datas->Count());
    for (const auto& [key, value] : *datas) {
        // The keys were written by AddValue from integers, so they parse back to the same ids.
        ids.push_back(core::ParseInt32(key.AsText()));
    }
    return ids;
}

void LeagueDatas::SetPlayerDatas(const core::Value& newDatas) {
    if (!newDatas.IsTable()) {
        throw std::invalid_argument("LeagueDatas: the league record is not a table");
    }
    const core::TablePtr& record = newDatas.AsTable();
    // The record is annotated in place below, so handing back one that already went through the
    // comparison is refused here, before anything changes.
    if (record->Contains("score_diff") || record->Contains("new_league")) {
        throw std::invalid_argument(
            "LeagueDatas: the league record already carries \"score_diff\" or \"new_league\"");
    }
    if (playerDatas) {
        // Read everything before writing: a bad number leaves both records as they were.
        const int64_t diff = static_cast<int64_t>(HashtableExtensions::getInt(record, "points")) -
                             HashtableExtensions::getInt(playerDatas, "points");
        const bool newLeague = HashtableExtensions::getInt(playerDatas, "league") !=
                               HashtableExtensions::getInt(record, "league");
        record->Set("score_diff", core::Value(Clamp32(diff)));
        // The key is written only on a change, so its absence means the same league.
        if (newLeague) {
            record->Set("new_league", core::Value(true));
        }
    }
    playerDatas = record;
}

void LeagueDatas::SetSeasonInfos(const core::Value& newInfos) {
    if (newInfos.IsNull()) {
        seasonInfos = nullptr;
        return;
    }
    if (!newInfos.IsList()) {
        throw std::invalid_argument("LeagueDatas: the season time is not a list");
    }
    // The stamp goes into the caller's own list. It has to be taken on arrival, because
    // GetEndSeasonTime counts the elapsed time from it.
    newInfos.AsList()->Add(core::Value(TimeUtils::GetTimeStamp()));
    seasonInfos = newInfos.AsList();
}

// Works with two differences, each within one clock: end minus sending time on the server's, now
// minus receipt on this machine's. An offset between the clocks therefore cancels out. With end
// 1000, sent at 400, received at 5000 and now 5100, the result is 600 - 100 = 500.
int32_t LeagueDatas::GetEndSeasonTime() const {
    if (!seasonInfos) {
        return 0;
    }
    const core::List& infos = *seasonInfos;
    // Three elements are the least possible: two from the server and the receipt stamp. The count
    // is tested first, so the At calls stay in range.
    if (infos.Count() < 3 || !infos.At(0).IsTable() ||
        !HashtableExtensions::isSet(infos.At(0), "end") ||
        infos.At(1).kind() != core::ValueKind::Int32 || !infos.At(infos.Count() - 1).IsNumber()) {
        throw std::invalid_argument(
            "LeagueDatas: the season time is not [{\"end\"}, server time, receipt time]");
    }
    const int64_t end = HashtableExtensions::getInt(infos.At(0), "end");
    const int64_t sentAt = infos.At(1).AsInt32();
    // The receipt stamp is the element this client appended: the last one.
    const double receivedAt = infos.At(infos.Count() - 1).ToDouble();
    const double sinceReceipt = TimeUtils::GetTimeStamp() - receivedAt;
    // Clamped while still a double, because converting a double that does not fit the integer type
    // is undefined.
    const int64_t elapsed =
        static_cast<int64_t>(std::clamp(sinceReceipt, -2147483648.0, 2147483647.0));
    // The floor of 0 applies to the time left at sending, not to the result: a season already over
    // when sent gives 0 minus the elapsed seconds, such as -50 after 50 seconds.
    return Clamp32(std::max<int64_t>(0, end - sentAt) - elapsed);
}

// The number in "value" depends on the type: an amount for "soft" and "hard", a chest type for
// "chest". The lambdas capture what they need by value, since they run after the reward reference
// may be gone.
Callback<> LeagueDatas::RewardCloseAction(const core::Table& reward) {
    const std::string type = HashtableExtensions::getString(reward, "type").value_or("");
    const int32_t value = HashtableExtensions::getInt(reward, "value");
    if (type == "soft") {
        return Callback<>(
            [value] { CreditSeasonCurrency(CurrencyBalance::TYPE_CURRENCY_SOFT, value); });
    }
    if (type == "hard") {
        return Callback<>(
            [value] { CreditSeasonCurrency(CurrencyBalance::TYPE_CURRENCY_HARD, value); });
    }
    if (type == "chest") {
        const core::Value chestDatas = reward.Get("chest_datas");
        return Callback<>([value, chestDatas] { GiveSeasonChest(value, chestDatas); });
    }
    return {};
}

void LeagueDatas::LeagueProcess(const core::Value& datas) {
    if (!datas.IsTable()) {
        if (!datas.IsNull()) {
            core::Log::Warning(kDomain, "LeagueDatas: the league report is not a table");
        }
        return;
    }
    const core::TablePtr& report = datas.AsTable();
    // Covers the whole treatment, including the LeagueNotFound that GetLeagueName throws for an
    // unknown league and whatever a listener throws. Keys set before the throw stay in the report.
    try {
        const core::Value endSeason = report->Get("endSeason");
        if (!endSeason.IsNull()) {
            // An "endSeason" value overrides any "moved" and "status" the server sent, so such a
            // report always passes the test below as a season change.
            report->Set("moved", core::Value(true));
            report->Set("status", core::Value(STATUS_SEASON));
        }
        if (!HashtableExtensions::getBool(report, "moved") || !report->Contains("status")) {
            return;
        }
        const int32_t status = HashtableExtensions::getInt(report, "status");
        std::string msg;
        std::string sound;
        // Only a season change with a reward table takes this branch; one without it falls through
        // to the plain new-season message.
        if (status == STATUS_SEASON && endSeason.IsTable() &&
            endSeason.AsTable()->Get("reward").IsTable()) {
            const core::TablePtr& season = endSeason.AsTable();
            const int32_t league = HashtableExtensions::getInt(season, "league");
            // Copied from the nested table to the top level, where the other statuses carry their
            // league too.
            report->Set("league", core::Value(league));
            msg = TextManager::Tr(
                "_MESSAGE_LIGUE_END_SEASON",
                "La saison precedente est finie, vous avez terminé dans la ligue {0}",
                GetLeagueName(league), HashtableExtensions::getInt(season, "position"));
            const Callback<> action = RewardCloseAction(*season->Get("reward").AsTable());
            report->Set("sound", core::Value(kSoundNewReward));
            if (!msg.empty()) {
                report->Set("msg", core::Value(msg));
                // Set before the event, so a listener that reads the field finds the action it is
                // being given.
                callback = action;
                onReport.Invoke(datas, action);
            }
            return;
        }
        if (status == STATUS_SEASON) {
            msg = TextManager::Tr("MESSAGE_LIGUE_NEW_SEASON", "");
            sound = kSoundNewReward;
        } else if (status == STATUS_SURCLASSE) {
            msg = TextManager::Tr(
                "MESSAGE_LIGUE_SURCLASSE",
                "Vous venez d'être surclassé!!! Vous avez été replacé en ligue '{0}'.",
                GetLeagueName(HashtableExtensions::getInt(report, "league")));
            sound = kSoundNewReward;
        } else if (status == STATUS_DECLASSE) {
            msg = TextManager::Tr(
                "MESSAGE_LIGUE_DECLASSE",
                "Vous venez d'être déclassé... Vous avez été replacé en ligue '{0}'.",
                GetLeagueName(HashtableExtensions::getInt(report, "league")));
            sound = kSoundFail;
        } else {
            // Any other status gets a sound but leaves msg empty, so no event is raised for it.
            sound = kSoundSimpleReward;
        }
        report->Set("sound", core::Value(sound));
        if (!msg.empty()) {
            report->Set("msg", core::Value(msg));
            // These reports carry no reward; clearing the field drops the action of an earlier
            // one.
            callback = {};
            onReport.Invoke(datas, {});
        }
    } catch (const std::exception& e) {
        // The report comes with the lobby's data: a bad one must not break the lobby's load.
        core::Log::Error(kDomain, std::string("league report refused: ") + e.what());
    }
}
