#pragma once

#include <cstdint>

// The shop's tabs, by panel number.
class Shop {
public:
    static constexpr int32_t PANEL_SOFT = 0;
    static constexpr int32_t PANEL_HARD = 1;
    static constexpr int32_t PANEL_PACKS = 2;
};
