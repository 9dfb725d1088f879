/*
 * Splits second counts into localised units with integer division and remainders, and prices an
 * unlock in gems by rounding up.
 */
#include "economy/ChestTexts.h"

#include <cmath>

#include "app/texts/TextManager.h"

namespace chesttexts {

namespace {

std::string Days() {
    return TextManager::Tr("_ABREVIATION_NB_JOURS", "d");
}
std::string Hours() {
    return TextManager::Tr("_ABREVIATION_NB_HEURES", "h");
}
std::string Minutes() {
    return TextManager::Tr("_ABREVIATION_NB_MINUTES", "m");
}
std::string Seconds() {
    return TextManager::Tr("_ABREVIATION_NB_SECONDES", "s");
}

}  // namespace

std::string UnlockDuration(int32_t seconds) {
    const int32_t s = seconds < 0 ? 0 : seconds;
    const int32_t h = s / 3600;
    const int32_t r = s - 3600 * h;
    const int32_t m = r / 60;
    const int32_t sec = r - 60 * m;
    std::string text;
    if (s >= 3600) {
        text += std::to_string(h) + " " + Hours() + " ";
    }
    if (r > 59) {
        text += std::to_string(m) + " " + Minutes();
    }
    // For 3605 s, h is 1 and r is 5, so the minutes are left out and the text is 1 h 5 s; zero
    // seconds leave it empty.
    if (sec > 0) {
        text += std::to_string(sec) + " " + Seconds();
    }
    return text;
}

int32_t UnlockGems(int32_t seconds, int32_t ratio) {
    if (seconds <= 0) {
        return 0;
    }
    // The ratio is raised to at least 1 so that nothing is divided by zero; 90 s at 60 s a gem is
    // 1.5, raised to 2.
    const float gems =
        std::ceil(static_cast<float>(seconds) / static_cast<float>(ratio < 1 ? 1 : ratio));
    return static_cast<int32_t>(gems);
}

std::string Countdown(int32_t r) {
    if (r >= 86400) {
        std::string text = std::to_string(r / 86400) + Days();
        // At 86460 s the 60 s beyond the day make no full hour, so only 1d is written.
        if (r % 86400 >= 3600) {
            text += std::to_string((r % 86400) / 3600) + Hours();
        }
        return text;
    }
    if (r >= 3600) {
        std::string text = std::to_string(r / 3600) + Hours();
        if (r % 3600 >= 60) {
            text += std::to_string((r % 3600) / 60) + Minutes();
        }
        return text;
    }
    if (r >= 60) {
        std::string text = std::to_string(r / 60) + Minutes();
        if (r % 60 > 0) {
            text += std::to_string(r % 60) + Seconds();
        }
        return text;
    }
    return r > 0 ? std::to_string(r) + Seconds() : std::string();
}

std::string ReloadPeriod(int32_t seconds) {
    if (seconds < 3600) {
        // Whole minutes only: 59 s and negative input both give 0 minutes.
        return std::to_string(seconds < 0 ? 0 : seconds / 60) + Minutes();
    }
    std::string text = std::to_string(seconds / 3600) + Hours();
    if (seconds % 3600 >= 60) {
        text += std::to_string((seconds % 3600) / 60);
    }
    return text;
}

}  // namespace chesttexts
