/*
 * Computes row ages, the right to give a card and the wait between requests from the arguments
 * alone; callers supply the time, and only the age's units and wording come from TextManager.
 */
#include "social/MessageBarRules.h"

#include <algorithm>

#include "app/texts/TextManager.h"

namespace messagebars {

std::string AgeText(int64_t spanSeconds) {
    // 60 seconds still gives an empty text and 61 gives "1m ago"; a negative span, from a date
    // ahead of the clock, ends here too.
    if (static_cast<double>(spanSeconds) / 60.0 <= 1.0) {
        return {};
    }
    const int64_t days = spanSeconds / 86400;
    const int64_t hours = (spanSeconds % 86400) / 3600;
    const int64_t minutes = (spanSeconds % 3600) / 60;
    std::string span;
    if (days != 0) {
        span += std::to_string(days) + TextManager::Tr("_ABREVIATION_NB_JOURS", "d");
    }
    if (hours != 0) {
        span += std::to_string(hours) + TextManager::Tr("_ABREVIATION_NB_HEURES", "h");
    }
    if (minutes != 0) {
        span += std::to_string(minutes) + TextManager::Tr("_ABREVIATION_NB_MINUTES", "m");
    }
    return TextManager::Tr("_TIME_AGO_TXT", "{0} ago", span);
}

bool CanGive(const GiveState& s) {
    return s.ownedCopies && *s.ownedCopies > 0 && !s.ownRequest &&
           s.amountReceived < s.amountExpected && s.givenByPlayer < s.maxDonation;
}

int32_t RequestWaitSeconds(int32_t minutesBetween, int32_t lastRequestTime, int64_t now) {
    // Summed in 64 bits to avoid overflow: 30 minutes after 1000, at 2000, leaves 1800 + 1000 -
    // 2000 = 800.
    const int64_t wait = static_cast<int64_t>(minutesBetween) * 60 + lastRequestTime - now;
    return static_cast<int32_t>(std::clamp<int64_t>(wait, 0, INT32_MAX));
}

}  // namespace messagebars
