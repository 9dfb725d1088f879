#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/Value.h"

// A received record that cannot be read; the message names what is wrong.
class MalformedRecord : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Readers shared by the catalogue records.
namespace records {

// The guide of a hero card, the same in both hero tables: display texts (expanded) and the ids of
// related cards (-1 when missing or null).
struct HeroGuide {
    std::optional<std::string> caption;
    std::optional<std::string> play_style;
    std::optional<std::string> story;
    std::optional<std::string> tips;
    std::optional<std::string> video;
    int32_t work_with_item1 = -1;
    int32_t work_with_item2 = -1;
    int32_t work_with_hero1 = -1;
    int32_t work_with_hero2 = -1;
    int32_t strong_against_hero = -1;
    int32_t weak_against_hero = -1;
};
void ReadHeroGuide(const core::Table& entry, HeroGuide& guide);

// The entry as a table, or MalformedRecord naming what was expected.
const core::Table& TableOf(const core::Value& entry, const std::string& what);
// The list under key, or MalformedRecord ("levels is not a list").
const core::List& ListOf(const core::Table& table, const char* key);
// An id of another record: -1 when the key is missing or null.
int32_t RelationId(const core::Table& table, const char* key);
// A display text with its define placeholders expanded; null when missing.
std::optional<std::string> ExpandedText(const core::Table& table, const char* key);

}  // namespace records
