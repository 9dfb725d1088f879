/*
 * Steps the team screens' values within their limits, runs the team search and the team update
 * through TeamGateway, and prepares the inbox's rows and their heights. The steppers work on plain
 * numbers and touch neither the server nor the player data. StartSearch and ModifyTeam return at
 * once and report through done when the gateway calls back. ModifyTeam is the one place here that
 * writes to a shared team record.
 */
#include "social/TeamEditing.h"

#include <algorithm>

#include "data/EntityDatas.h"
#include "social/TeamGateway.h"

namespace teamediting {

namespace {

constexpr int32_t kTypes = static_cast<int32_t>(kTeamTypes.size());

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) {
    return std::min(std::max(v, lo), hi);
}

// Code units of the text in UTF-16: a character beyond the basic plane counts twice.
size_t Utf16Length(const std::string& text) {
    size_t units = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so each character is counted once, at
        // its lead byte; a lead of 0xF0 or more starts a four-byte character, a surrogate pair in
        // UTF-16.
        if ((c & 0xC0) != 0x80) {
            units += c >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

}  // namespace

int32_t NextTeamType(int32_t index) {
    // The second modulo brings a negative remainder back into range: 2 gives 0, and -5 gives -1,
    // then 2.
    return ((index + 1) % kTypes + kTypes) % kTypes;
}

int32_t PreviousTeamType(int32_t index) {
    return index <= 0 ? kTypes - 1 : index - 1;
}

int32_t NextCurrencyRequirment(int32_t value) {
    // The limit is tested before adding, because signed overflow would be undefined; values too
    // close to the top stop at INT32_MAX.
    return value > INT32_MAX - 1000 ? INT32_MAX : value + 1000;
}

int32_t PreviousCurrencyRequirment(int32_t value) {
    return std::max(0, value - 1000);
}

void SearchCriteria::ReduceMemberMin() {
    // The minimum may pass the maximum here; SearchTeams puts the two in order when sending.
    memberMin = Clamp(memberMin - 1, 1, 50);
}
void SearchCriteria::AugmentMemberMin() {
    memberMin = Clamp(memberMin + 1, 1, 50);
}
void SearchCriteria::ReduceMemberMax() {
    memberMax = Clamp(memberMax - 1, 1, 50);
}
void SearchCriteria::AugmentMemberMax() {
    memberMax = Clamp(memberMax + 1, 1, 50);
}
void SearchCriteria::ReduceCurrencyMin() {
    minScore = Clamp(minScore - 500, 0, 50000);
}
void SearchCriteria::AugmentCurrencyMin() {
    minScore = Clamp(minScore + 500, 0, 50000);
}

void StartSearch(
    const SearchCriteria& c,
    std::function<void(bool, const std::vector<std::shared_ptr<TeamKarvendo>>&)> done) {
    TeamGateway::SearchTeams(c.name, c.origin, c.memberMin, c.memberMax, c.minScore, c.onlyMatch,
                             [done](bool success, const auto&, const auto& teams) {
                                 std::vector<std::shared_ptr<TeamKarvendo>> rows;
                                 if (success && teams) {
                                     for (const auto& t : *teams) {
                                         if (t) {
                                             // Null entries are dropped, so the receiver can use
                                             // each row without a check.
                                             rows.push_back(t);
                                         }
                                     }
                                 }
                                 done(success, rows);
                             });
}

void ModifyTeam(const std::shared_ptr<TeamKarvendo>& held, const TeamEdits& edits,
                std::function<void(bool, const std::shared_ptr<TeamKarvendo>&)> done) {
    // held must not be null. Working on a copy leaves the shared record as it was while the
    // request is pending or if it fails.
    TeamKarvendo copy = *held;
    copy.description = edits.description;
    copy.type = edits.type;
    copy.location = edits.location;
    copy.minimumScoreRequirment = edits.minimumScoreRequirment;
    // The pending request does not keep the record alive; if it is gone by the reply, done still
    // gets the updated team.
    std::weak_ptr<TeamKarvendo> weak = held;
    TeamGateway::UpdateTeam(copy, [weak, done](bool success, const auto&, const auto& updated) {
        const bool ok = success && updated;
        if (ok) {
            // Assigning into the existing object, before done runs, shows the new values to
            // everyone holding the record.
            if (auto record = weak.lock()) {
                *record = *updated;
            }
        }
        done(ok, ok ? updated : nullptr);
    });
}

std::vector<std::shared_ptr<MessageProxy>> InboxRows(
    const std::vector<std::shared_ptr<MessageProxy>>& messages) {
    std::vector<std::shared_ptr<MessageProxy>> rows;
    for (const auto& proxy : messages) {
        if (!proxy) {
            continue;
        }
        if (auto request = std::dynamic_pointer_cast<MessageRequestEntityProxy>(proxy)) {
            if (!request->requestEntity ||
                !EntityDatas::instance().GetEntity(request->requestEntity->entityID) ||
                request->requestEntity->amountReceived < 1) {
                continue;
            }
        }
        rows.push_back(proxy);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        // A proxy without a message takes the lowest id and so sorts last; rows with equal ids
        // keep their incoming order.
        const int32_t ia = a->message ? a->message->id : INT32_MIN;
        const int32_t ib = b->message ? b->message->id : INT32_MIN;
        return ia > ib;
    });
    return rows;
}

float InboxRowHeight(const MessageProxy& proxy, int32_t messageTextSize, int32_t messageOthersSize,
                     float fontSize) {
    if (auto text = dynamic_cast<const MessageTextProxy*>(&proxy)) {
        const auto message = text->GetMessageText();
        return static_cast<float>(messageTextSize) +
               fontSize * static_cast<float>(ExtraLines(message ? message->text : "", 28));
    }
    return static_cast<float>(messageOthersSize);
}

int32_t ExtraLines(const std::string& text, size_t perLine) {
    // With perLine 28: 28 units give 0, 29 give 29 / 28 + 1 = 2, and 56 give 3.
    const size_t length = Utf16Length(text);
    return length <= perLine ? 0 : static_cast<int32_t>(length / perLine) + 1;
}

}  // namespace teamediting
