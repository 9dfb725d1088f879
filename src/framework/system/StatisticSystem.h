#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "framework/system/ASystem.h"

namespace quenor::system {

struct StatisticConfiguration {
    std::optional<std::string> StatisticIdentifier;  // absent: refused by AddStatistic
};

struct StatisticSystemConfiguration {
    std::vector<StatisticConfiguration> Statistics;
};

class IStatisticUpdater {
public:
    virtual ~IStatisticUpdater() = default;
    virtual int32_t AddStatistic(const std::optional<std::string>& statisticName) = 0;
    virtual void SetStatisticTo(const std::string& statisticName, int32_t newValue) = 0;
    virtual void SetStatisticTo(int32_t statisticId, int32_t newValue) = 0;
    virtual void AddToStatistic(const std::string& statisticName, int32_t valueToAdd) = 0;
    virtual void AddToStatistic(int32_t statisticIdentifier, int32_t valueToAdd) = 0;
    virtual bool RemoveStatistic(int32_t elementIdentifier) = 0;
    virtual bool RemoveStatistic(const std::string& statisticName) = 0;
};

class IStatisticReader {
public:
    virtual ~IStatisticReader() = default;
    virtual int32_t TransformToIdentifier(const std::string& statisticName) const = 0;
    virtual bool Exists(const std::string& statisticName) const = 0;
    virtual bool Exists(int32_t statisticIdentifier) const = 0;
    virtual int32_t ReadStatistic(int32_t statisticIdentifier) const = 0;
    virtual int32_t ReadStatistic(const std::string& statisticName) const = 0;
};

struct StatisticInternal {
    int32_t Identifier = 0;
    int32_t Value = 0;
    bool IsDirty = false;
};

// Named 32-bit counters, addressed by the hash of their name. Two names with the same hash are
// the same statistic.
class StatisticSystem : public ASystem, public IStatisticUpdater, public IStatisticReader {
public:
    static constexpr int32_t kUnknownValue = INT32_MIN;

    StatisticSystem();

    // The name's identifier: 32-bit FNV-1a over its UTF-8 bytes (stable across runs and builds).
    static int32_t HashName(const std::string& statisticName);

    int32_t AddStatistic(const std::optional<std::string>& statisticName) override;
    void SetStatisticTo(const std::string& statisticName, int32_t newValue) override;
    void SetStatisticTo(int32_t statisticId, int32_t newValue) override;
    void AddToStatistic(const std::string& statisticName, int32_t valueToAdd) override;
    void AddToStatistic(int32_t statisticIdentifier, int32_t valueToAdd) override;
    bool RemoveStatistic(int32_t elementIdentifier) override;
    bool RemoveStatistic(const std::string& statisticName) override;

    int32_t TransformToIdentifier(const std::string& statisticName) const override;
    bool Exists(const std::string& statisticName) const override;
    bool Exists(int32_t statisticIdentifier) const override;
    int32_t ReadStatistic(int32_t statisticIdentifier) const override;
    int32_t ReadStatistic(const std::string& statisticName) const override;

    // Clears every dirty flag, then encodes the counters (identifier, value, dirty flag each).
    core::Bytes SaveData();
    // Replaces the counters with decoded ones; bytes that are not a counter list throw and
    // leave the service INITIALIZING with its previous counters.
    void LoadData(const core::Bytes& dataToLoad);

    const std::vector<StatisticInternal>& Statistics() const { return _statistics; }

private:
    // Searched from the last entry to the first; -1 when none.
    int FindPosition(int32_t identifier) const;

    std::vector<StatisticInternal> _statistics;
};

}  // namespace quenor::system
