/*
 * Holds integer counters in a list, each found by a 32-bit hash of its name. The overloads that
 * take a name hash it and pass on to those that take an identifier, which search the list through
 * FindPosition. SaveData turns the list into bytes and LoadData replaces the whole list from such
 * bytes. The state is INITIALIZING from construction and becomes READY only when a load succeeds.
 */
#include "framework/system/StatisticSystem.h"

#include <stdexcept>

#include "framework/system/SystemErrors.h"

namespace quenor::system {

namespace {

// Saved form: int32 count, then per counter int32 identifier, int32 value and one flag byte,
// all little-endian.
constexpr size_t kEntryBytes = 9;

// Shifting the unsigned form gives the same bytes on every machine, negative values included: 258
// becomes 02 01 00 00 and -2 becomes FE FF FF FF.
void PutInt(core::Bytes& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
}

// Reads back what PutInt wrote. The caller must make sure that four bytes exist from position at,
// since no bounds are checked here.
int32_t GetInt(const core::Bytes& in, size_t at) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) {
        u |= static_cast<uint32_t>(in[at + static_cast<size_t>(i)]) << (8 * i);
    }
    return static_cast<int32_t>(u);
}

}  // namespace

StatisticSystem::StatisticSystem() {
    _currentState = SystemState::INITIALIZING;
}

// This is the 32-bit FNV-1a hash: XOR with the byte first, then multiply, wrapping in unsigned
// arithmetic. "a" gives 0xE40C292C, which is -468965076 as an identifier. Saved data holds these
// identifiers and not the names, so changing the hash would orphan the saved counters.
int32_t StatisticSystem::HashName(const std::string& statisticName) {
    uint32_t hash = 2166136261u;
    for (const char c : statisticName) {
        // The cast keeps bytes above 127 from being sign-extended, so the result does not depend
        // on whether char is signed.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

// Gives the list index or -1. An index holds only until the next removal or load. AddStatistic
// keeps identifiers unique, but loaded data is not checked for repeats; the last entry would then
// win.
int StatisticSystem::FindPosition(int32_t identifier) const {
    for (int i = static_cast<int>(_statistics.size()) - 1; i >= 0; --i) {
        if (_statistics[static_cast<size_t>(i)].Identifier == identifier) {
            return i;
        }
    }
    return -1;
}

int32_t StatisticSystem::AddStatistic(const std::optional<std::string>& statisticName) {
    if (!statisticName) {
        throw ArgumentError("statisticName",
                            "You cannot add a no named statistic. statisticName is null.");
    }
    const int32_t id = HashName(*statisticName);
    // The test compares hashes, so a different name that hashes to a registered identifier is
    // refused too.
    if (FindPosition(id) >= 0) {
        throw ArgumentError(
            "statisticName",
            "You are trying to register a statistic that has already been registered : " +
                *statisticName);
    }
    _statistics.push_back({id, 0, false});
    return id;
}

void StatisticSystem::SetStatisticTo(const std::string& statisticName, int32_t newValue) {
    SetStatisticTo(HashName(statisticName), newValue);
}

// Setting an unknown counter is an error, whereas AddToStatistic ignores one.
void StatisticSystem::SetStatisticTo(int32_t statisticId, int32_t newValue) {
    const int at = FindPosition(statisticId);
    if (at < 0) {
        throw ArgumentOutOfRangeError(
            "statisticId",
            "The statisticId isn't correct : no statistic with this id is in the system");
    }
    StatisticInternal& s = _statistics[static_cast<size_t>(at)];
    s.Value = newValue;
    s.IsDirty = true;
}

void StatisticSystem::AddToStatistic(const std::string& statisticName, int32_t valueToAdd) {
    AddToStatistic(HashName(statisticName), valueToAdd);
}

void StatisticSystem::AddToStatistic(int32_t statisticIdentifier, int32_t valueToAdd) {
    const int at = FindPosition(statisticIdentifier);
    if (at < 0) {
        return;
    }
    StatisticInternal& s = _statistics[static_cast<size_t>(at)];
    // Counters wrap like the 32-bit integers they are.
    s.Value =
        static_cast<int32_t>(static_cast<uint32_t>(s.Value) + static_cast<uint32_t>(valueToAdd));
}

bool StatisticSystem::RemoveStatistic(int32_t elementIdentifier) {
    const int at = FindPosition(elementIdentifier);
    if (at < 0) {
        return false;
    }
    _statistics.erase(_statistics.begin() + at);
    return true;
}

bool StatisticSystem::RemoveStatistic(const std::string& statisticName) {
    return RemoveStatistic(HashName(statisticName));
}

int32_t StatisticSystem::TransformToIdentifier(const std::string& statisticName) const {
    return HashName(statisticName);
}

bool StatisticSystem::Exists(const std::string& statisticName) const {
    return Exists(HashName(statisticName));
}

bool StatisticSystem::Exists(int32_t statisticIdentifier) const {
    return FindPosition(statisticIdentifier) >= 0;
}

// An unknown identifier gives kUnknownValue instead of an error; use Exists to tell it from a
// counter that holds that same value.
int32_t StatisticSystem::ReadStatistic(int32_t statisticIdentifier) const {
    const int at = FindPosition(statisticIdentifier);
    return at < 0 ? kUnknownValue : _statistics[static_cast<size_t>(at)].Value;
}

int32_t StatisticSystem::ReadStatistic(const std::string& statisticName) const {
    return ReadStatistic(HashName(statisticName));
}

core::Bytes StatisticSystem::SaveData() {
    // The flags are cleared before the entries are written, so each flag byte in the output is 0.
    for (StatisticInternal& s : _statistics) {
        s.IsDirty = false;
    }
    core::Bytes out;
    out.reserve(4 + kEntryBytes * _statistics.size());
    PutInt(out, static_cast<int32_t>(_statistics.size()));
    for (const StatisticInternal& s : _statistics) {
        PutInt(out, s.Identifier);
        PutInt(out, s.Value);
        out.push_back(s.IsDirty ? 1 : 0);
    }
    return out;
}

void StatisticSystem::LoadData(const core::Bytes& dataToLoad) {
    // A load that throws leaves the state at INITIALIZING, while the counters held before stay in
    // place.
    _currentState = SystemState::INITIALIZING;
    if (dataToLoad.size() < 4) {
        throw std::runtime_error("statistics: saved data too short");
    }
    // A count of 2 needs exactly 4 + 9 * 2 = 22 bytes. Negative counts are refused before the cast
    // to size_t, which would make them huge.
    const int32_t count = GetInt(dataToLoad, 0);
    // The count must match the bytes exactly, so a broken file cannot ask for a huge list.
    if (count < 0 || dataToLoad.size() != 4 + kEntryBytes * static_cast<size_t>(count)) {
        throw std::runtime_error("statistics: saved data has the wrong length");
    }
    std::vector<StatisticInternal> loaded;
    loaded.reserve(static_cast<size_t>(count));
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        // Entry 1 starts at 13, with its identifier at 13, its value at 17 and its flag at 21.
        const size_t at = 4 + kEntryBytes * i;
        const uint8_t flag = dataToLoad[at + 8];
        if (flag > 1) {
            throw std::runtime_error("statistics: saved data has a bad flag");
        }
        loaded.push_back({GetInt(dataToLoad, at), GetInt(dataToLoad, at + 4), flag == 1});
    }
    // The list is replaced only after every entry has passed, so a bad flag cannot leave it half
    // loaded.
    _statistics = std::move(loaded);
    _currentState = SystemState::READY;
}

}  // namespace quenor::system
