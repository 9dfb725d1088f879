#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/managers/BaseManager.h"
#include "framework/managers/Models.h"
#include "framework/managers/OrderedTable.h"
#include "serializer/OstrelPlugins.h"

namespace Ostrel {

using UValuePtr = std::shared_ptr<UValue>;
using ValueTable = OrderedTable<UValuePtr>;

// Writes configured values into the registered members of BaseManager's targets.
class ValueApplier : public BaseManager {
protected:
    // False when the target is not registered or the member key is missing. A value of the
    // wrong kind throws (what was applied before stays).
    static bool Apply(const UValue& value, bool& memberMissing);
    static size_t MemberCount() { return Members.size(); }
};

// Default options and the user's changed ones, applied to live objects by name.
class OptionsManager : public ValueApplier {
public:
    static OptionsManager& Instance();
    static OptionsManager& GetInstance() { return Instance(); }

    static ValueTable& DefaultOptions() { return _defaultOptions; }
    static void DefaultOptions(ValueTable options) { _defaultOptions = std::move(options); }
    static ValueTable& UserOptions() { return _userOptions; }
    static void UserOptions(ValueTable options) { _userOptions = std::move(options); }

    static bool TargetExists(const std::string& targetName) {
        return Targets.count(targetName) != 0;
    }
    // Throws std::out_of_range for a label in neither table.
    static const UValuePtr& GetOption(const std::string& valueLabel);
    static const core::Value& GetOptionsValue(const std::string& valueLabel);
    static ValueTable GetOptions();
    static ValueTable GetChangedOptions();
    // Throws std::out_of_range when the label has no default to copy.
    static void SetOptionsValue(const std::string& label, const core::Value& val);
    static void ResetChanged();
    static void ApplyOptions();

    static void Reset();

private:
    static void ApplyOne(const UValue& value);

    static inline ValueTable _defaultOptions;
    static inline ValueTable _userOptions;
};

class IQualityPlugin {
public:
    virtual ~IQualityPlugin() = default;
};

// Named quality presets stepped through in order, with the user's own values over them.
class QualityManager : public ValueApplier {
public:
    static QualityManager& Instance();
    static QualityManager& GetInctance() { return Instance(); }

    static inline std::map<std::string, ValueTable> GameQuality;
    static inline ValueTable UserQuality;
    static inline std::map<std::string, std::shared_ptr<IQualityPlugin>> Plugins;

    static void SetQualityNames(std::vector<std::string> names) {
        _qualityNames = std::move(names);
    }
    static const std::vector<std::string>& QualityNames() { return _qualityNames; }
    static int32_t CurrentQualityKey() { return _currentQualityKey; }
    // With no names there is nothing to select: both do nothing.
    static void SetNextQuality();
    static void SetPreviosQuality();
    // Throws std::out_of_range for an unknown preset.
    static void SetQuality(const std::string& lsoName);
    static void ClearUserQuality() { UserQuality = ValueTable(); }
    static bool TargetExists(const std::string& targetName) {
        return Targets.count(targetName) != 0;
    }

    static bool PluginHandler(const PluginPtr&) { return true; }
    static bool PluginRemove(const PluginPtr&) { return true; }
    static bool PluginExists(const std::string&) { return false; }

    static void Reset();

private:
    static inline std::vector<std::string> _qualityNames;
    static inline int32_t _currentQualityKey = 0;
};

}  // namespace Ostrel
