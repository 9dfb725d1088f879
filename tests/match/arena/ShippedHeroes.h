#pragma once

#include <cstdint>

namespace matchtest {

// Catalogue ids (content/heroes.json) of the heroes whose spells act on the arena's map
// objects. A local match with rotated rosters puts them on side 1 at these seeds: 1 gives Zen,
// Gecko, Banner and Ember; 2 Digger, Wraith, Brutus and Clover (against Kaboom, Kenji, Sylva
// and Vex); 7 Kaboom, Kenji, Sylva and Vex.
constexpr int32_t kClover = 112;
constexpr int32_t kSylva = 115;
constexpr int32_t kBanner = 121;
constexpr int32_t kEmber = 122;

}  // namespace matchtest
