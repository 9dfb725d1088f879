#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "framework/managers/BaseManager.h"
#include "framework/managers/Models.h"

namespace Ostrel {

// Evaluates comparisons of named members of BaseManager's targets with given values.
class CompareManager : public BaseManager {
public:
    static CompareManager& Instance();
    static CompareManager& GetInstance() { return Instance(); }

    static bool TargetExists(const std::string& targetName);

    static void AddCompare(const std::shared_ptr<UCompare>& uCompare);
    static void AddCompares(
        const std::shared_ptr<std::map<int32_t, std::shared_ptr<UCompare>>>& newCompares,
        bool replace);
    static bool CompareExists(int32_t compareId);
    static void RemoveCompare(int32_t compareId);

    // The comparison's member is the whole key, target + "." + member.
    static bool Compare(const std::shared_ptr<UCompare>& compareModel);
    // The comparisons that fail; ids not held are skipped.
    static std::vector<std::shared_ptr<UCompare>> Compare(
        const std::optional<std::vector<int32_t>>& compareIds);
    static std::vector<std::shared_ptr<UCompare>> Compare(
        const std::optional<std::vector<std::shared_ptr<UCompare>>>& compares);

    static bool Comparison(const core::Value& fieldValue, const core::Value& comparedValue,
                           const std::string& condition);

    static void ResetCompares();

private:
    static inline std::shared_ptr<std::map<int32_t, std::shared_ptr<UCompare>>> _compares =
        std::make_shared<std::map<int32_t, std::shared_ptr<UCompare>>>();
    static inline std::mutex comparesLock_;
};

}  // namespace Ostrel
