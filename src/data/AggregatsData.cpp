/*
 * Keeps slug texts under their id texts in the inherited table and lists them in numeric id order.
 * AddValue checks the id when an entry is stored, and getAllSlugs parses it again to sort.
 */
#include "data/AggregatsData.h"

#include <algorithm>
#include <utility>

#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "core/TextForm.h"
#include "data/RecordReaders.h"
#include "data/SingleInstance.h"

AggregatsData& AggregatsData::instance() {
    return SingleInstance<AggregatsData>("AggregatsData");
}

void AggregatsData::AddValue(const std::string& key, const core::Value& value) {
    (void)key;
    const core::Table& entry = records::TableOf(value, "slug entry");
    // The id is parsed below just for its check and the number is dropped; this happens before
    // Set, so a refused entry stores nothing.
    const std::string id = HashtableExtensions::getString(entry, "id").value_or("");
    (void)core::ParseInt32(id);
    datas->Set(core::Value(id),
               core::Value(HashtableExtensions::getString(entry, "slug").value_or("")));
}

std::vector<std::string> AggregatsData::getAllSlugs() const {
    std::vector<std::pair<int32_t, std::string>> slugs;
    for (const auto& [key, value] : datas->Entries()) {
        // Sorting needs the number: as text, "10" would come before "9".
        slugs.emplace_back(core::ParseInt32(core::ToText(key)), core::ToText(value));
    }
    std::stable_sort(slugs.begin(), slugs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> result;
    // Bound by non-const reference so that the texts can be moved out of the local list.
    for (auto& [id, slug] : slugs) {
        result.push_back(std::move(slug));
    }
    return result;
}

void AggregatsData::printAllSlugs() const {
    for (const std::string& slug : getAllSlugs()) {
        core::Log::Info("data", slug);
    }
}
