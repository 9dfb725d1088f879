/*
 * Stores the server's regions under their codes and answers lookups of names, flag sprites and an
 * ordered list. Code lookups upper-case their argument first, and "UNDEFINED" in any case stands
 * for the whole world. Flags are loaded on first request into a cache shared by the process,
 * separate from the region records. The ordered list is made afresh on each call by three
 * successive stable sorts.
 */
#include "data/LocalizationDatas.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/RecordReaders.h"
#include "data/SingleInstance.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

std::string Upper(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is required: toupper is undefined for negative values, which a
        // plain char can hold for bytes above 127.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// A flag picture name made from a region code must stay a plain name inside its folder.
bool PlainCode(const std::string& code) {
    // The empty test is needed because all_of is true for an empty range. Slashes and dots fail
    // the character test, so a code such as "../x" cannot lead out of the folder.
    return !code.empty() && code.size() <= 16 && std::all_of(code.begin(), code.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

std::map<std::string, std::shared_ptr<engine::Sprite>>& IconDictionary() {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> icons;
    // Makes the registration happen once, on the first call. The callback empties the map without
    // replacing it, so references to the map stay valid.
    static const bool registered = [] {
        core::Statics::Register("LocalizationDatas::iconDictionary", [] { icons.clear(); });
        return true;
    }();
    (void)registered;
    return icons;
}

// Culture-aware comparison of names, with the machine's default locale; a plain byte order if
// no collator can be made. The POSIX locale (no language set) orders like bytes, so it takes the
// root order of the culture-neutral rules instead.
class NameOrder {
public:
    NameOrder() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale = icu::Locale::getDefault();
        if (std::string(locale.getName()) == "en_US_POSIX" ||
            std::string(locale.getName()) == "c") {
            locale = icu::Locale::getRoot();
        }
        collator_.reset(icu::Collator::createInstance(locale, status));
        // Dropping the collator makes Less fall back to comparing bytes.
        if (U_FAILURE(status)) {
            collator_.reset();
        }
    }
    // A missing name compares as an empty one, so unnamed regions come before named ones within
    // their group.
    bool Less(const std::optional<std::string>& a, const std::optional<std::string>& b) const {
        const std::string& left = a ? *a : kEmpty;
        const std::string& right = b ? *b : kEmpty;
        if (!collator_) {
            return left < right;
        }
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult order =
            collator_->compareUTF8(icu::StringPiece(left), icu::StringPiece(right), status);
        return U_SUCCESS(status) ? order == UCOL_LESS : left < right;
    }

private:
    // A lasting object, so that the references in Less can bind to it without copying a string.
    static inline const std::string kEmpty;
    std::unique_ptr<icu::Collator> collator_;
};

}  // namespace

LocalizationDatas& LocalizationDatas::instance() {
    return SingleInstance<LocalizationDatas>("LocalizationDatas");
}

void LocalizationDatas::AddValue(const std::string& key, const core::Value& value) {
    (void)key;  // records are stored under their code
    const core::Table& entry = records::TableOf(value, "region entry");
    auto region = std::make_shared<LocalizationData>();
    region->code = HashtableExtensions::getString(entry, "code");
    if (!region->code) {
        throw MalformedRecord("region without a code");
    }
    region->name = HashtableExtensions::getString(entry, "name");
    region->fullName = HashtableExtensions::getString(entry, "fullName");
    region->continentCode = HashtableExtensions::getString(entry, "continentCode");
    // A region that names no continent of its own is taken to be a continent; a missing code and
    // an empty one count alike.
    region->isContinent = !region->continentCode || region->continentCode->empty();
    datas->Set(core::Value(*region->code), core::Value(region));
}

LocalizationDatas::LocalizationPtr LocalizationDatas::getLocalizationFromCode(
    const std::string& code) const {
    // "fr" finds the record stored under "FR"; null when there is none.
    return GetRecord<LocalizationData>(Upper(code));
}

std::string LocalizationDatas::getNameFromCode(const std::string& code) const {
    const std::string upper = Upper(code);
    if (upper == "UNDEFINED") {
        return "World";
    }
    const auto region = getLocalizationFromCode(upper);
    if (region && region->name) {
        return *region->name;
    }
    // An unknown or unnamed region shows the code as the caller spelled it, not the upper-cased
    // form.
    return code;
}

std::shared_ptr<engine::Sprite> LocalizationDatas::GetIcon(const std::string& code) {
    // "W" is the picture for the world and for any code unfit as a file name. Other codes keep
    // their case, so "fr" and "FR" are separate cache entries and separate pictures.
    const std::string key = (Upper(code) == "UNDEFINED" || !PlainCode(code)) ? "W" : code;
    auto& icons = IconDictionary();
    if (const auto it = icons.find(key); it != icons.end()) {
        return it->second;
    }
    std::shared_ptr<engine::Sprite> sprite;
    try {
        sprite = engine::Sprite::FromTexture(engine::TextureCache::Load("CountryFlags/" + key));
    } catch (const std::exception& error) {
        core::Log::Info("data", "LocalizationDatas: no flag for " + key + ": " + error.what());
    }
    // A failed load is stored too, as null, so a missing flag is tried and logged once until the
    // cache is cleared.
    icons.emplace(key, sprite);
    return sprite;
}

std::vector<LocalizationDatas::LocalizationPtr> LocalizationDatas::getAllRegions() const {
    std::vector<LocalizationPtr> regions;
    for (const auto& [key, value] : datas->Entries()) {
        if (auto region = value.AsObjectOf<LocalizationData>()) {
            regions.push_back(std::move(region));
        }
    }
    // Built once for the whole sort, so that the collator is not made anew for each comparison.
    const NameOrder order;
    // The sorts run from the least important criterion to the most important, and stability keeps
    // the earlier order among equals; changing their order changes the result. Take France, World,
    // Europe and Asia, where only France has a continent code. By name: Asia, Europe, France,
    // World. Continents first: Asia, Europe, World, France. World first: World, Asia, Europe,
    // France.
    std::stable_sort(regions.begin(), regions.end(), [&order](const auto& a, const auto& b) {
        return order.Less(a->name, b->name);
    });
    std::stable_sort(regions.begin(), regions.end(), [](const auto& a, const auto& b) {
        return a->isContinent && !b->isContinent;
    });
    const auto isWorld = [](const LocalizationPtr& r) { return r->name && *r->name == "World"; };
    std::stable_sort(regions.begin(), regions.end(), [&isWorld](const auto& a, const auto& b) {
        return isWorld(a) && !isWorld(b);
    });
    return regions;
}

void LocalizationDatas::printOrderedByName() const {
    for (const auto& region : getAllRegions()) {
        core::Log::Info("data", region->name.value_or(""));
    }
}
