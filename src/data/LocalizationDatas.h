#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Reflectable.h"
#include "data/DatasFromServer.h"

namespace engine {
class Sprite;
}

// The regions a team may choose as its origin ("localizations"): the world, the continents and
// the countries, stored under their code as sent. Look-ups upper-case the code they are given.
class LocalizationDatas : public DatasFromServer {
public:
    struct LocalizationData : core::Reflectable {
        std::optional<std::string> code;
        std::optional<std::string> name;
        std::optional<std::string> fullName;
        std::optional<std::string> continentCode;
        bool isContinent = false;  // no continent code
    };
    using LocalizationPtr = std::shared_ptr<LocalizationData>;

    LocalizationDatas() : DatasFromServer("LocalizationDatas") {}

    static LocalizationDatas& instance();

    void AddValue(const std::string& key, const core::Value& value) override;

    LocalizationPtr getLocalizationFromCode(const std::string& code) const;
    // "World" for "UNDEFINED" (any case); else the region's name; else the code itself.
    std::string getNameFromCode(const std::string& code) const;
    // The flag of a region, loaded once from the pictures "CountryFlags/<code>" and cached (a
    // missing picture too). "UNDEFINED", an empty code or one that is not a plain name (it
    // would leave the flag folder) is the world's flag "W".
    static std::shared_ptr<engine::Sprite> GetIcon(const std::string& code);

    // The world, then the continents, then the countries, each group in the culture-aware
    // order of the names (the machine's default locale).
    std::vector<LocalizationPtr> getAllRegions() const;
    void printOrderedByName() const;
};
