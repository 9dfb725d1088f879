#pragma once

#include <string>
#include <vector>

#include "data/DatasFromServer.h"

// An older table of slugs by id. Nothing fills or reads it.
class AggregatsData : public DatasFromServer {
public:
    AggregatsData() : DatasFromServer("AggregatsData") {}

    static AggregatsData& instance();

    // Stores the entry's "slug" text under its "id" text (an id that is not an integer makes the
    // entry malformed).
    void AddValue(const std::string& key, const core::Value& value) override;
    // The slugs ordered by id, ascending; equal ids keep their order.
    std::vector<std::string> getAllSlugs() const;
    // Writes each slug of getAllSlugs to the log.
    void printAllSlugs() const;
};
