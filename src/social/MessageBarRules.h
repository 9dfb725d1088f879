#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The rules the chat's and the inbox's rows apply, apart from their scene objects.
namespace messagebars {

// How long ago a message came, from the span in whole seconds: empty up to one minute, then
// the non-zero days, hours and minutes with their localised units and no separator, inside
// "{0} ago" (for example "1d5m ago").
std::string AgeText(int64_t spanSeconds);

// Whether the local player may give one copy to a card request: he owns a copy, the request is
// not his own and still waits for copies, and he has given fewer than the allowed maximum.
struct GiveState {
    std::optional<int32_t> ownedCopies;  // none: the card is not in his collection
    bool ownRequest = false;
    int32_t amountReceived = 0;
    int32_t amountExpected = 0;
    int32_t givenByPlayer = 0;
    int32_t maxDonation = 0;  // NB_MAX_DONATION_PER_REQUEST_ENTITY
};
bool CanGive(const GiveState& state);

// The seconds left before the next card request may be sent: TIME_BETWEEN_ENTITY_REQUESTS
// minutes after the last one, never below 0 (a player who never asked waits for nothing).
int32_t RequestWaitSeconds(int32_t minutesBetween, int32_t lastRequestTime, int64_t now);

}  // namespace messagebars
