#pragma once

#include <cstdint>
#include <string>

// The duration texts and prices of the chest screens. Abbreviations come from the localised
// texts "_ABREVIATION_NB_JOURS", "_ABREVIATION_NB_HEURES", "_ABREVIATION_NB_MINUTES" and
// "_ABREVIATION_NB_SECONDES" (defaults "d", "h", "m", "s").
namespace chesttexts {

// A chest's unlock duration as the chest pop-up writes it: "2 h " for 7200, "1 h 1 m" for
// 3660, "30 m15 s" for 1815, "45 s" for 45 (the hours part ends with a blank, the minutes
// part does not).
std::string UnlockDuration(int32_t seconds);

// Gems that unlock that many seconds now: seconds / ratio in single precision, raised to a
// whole number (3601 s at 60 s a gem cost 61). A ratio below 1 counts as 1; no seconds cost 0.
int32_t UnlockGems(int32_t seconds, int32_t ratio);

// A countdown in its two largest units without blanks: "1d1h", "1h1m", "1m1s", "59s"; empty
// at 0 or below.
std::string Countdown(int32_t seconds);

// A reload period for the free-chest reminder: hours with the hour abbreviation, then the
// remaining minutes as a bare number ("4h", "4h30"); under an hour, minutes with the minute
// abbreviation ("45m").
std::string ReloadPeriod(int32_t seconds);

}  // namespace chesttexts
