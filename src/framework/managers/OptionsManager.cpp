#include "framework/managers/OptionsManager.h"

#include <stdexcept>

#include "core/Statics.h"
#include "serializer/ULog.h"

namespace Ostrel {

bool ValueApplier::Apply(const UValue& value, bool& memberMissing) {
    memberMissing = false;
    const auto target = Targets.find(value.target);
    if (target == Targets.end()) {
        return false;
    }
    const auto member = Members.find(value.target + "." + value.member);
    if (member == Members.end()) {
        memberMissing = true;
        return false;
    }
    if (!target->second) {
        throw MemberAccessError("the target " + value.target + " is null");
    }
    member->second->SetValue(*target->second, value.value);
    return true;
}

// --- OptionsManager ---

OptionsManager& OptionsManager::Instance() {
    static OptionsManager instance;
    static const bool registered = [] {
        core::Statics::Register("Ostrel::OptionsManager", &OptionsManager::Reset);
        return true;
    }();
    (void)registered;
    return instance;
}

void OptionsManager::Reset() {
    _defaultOptions = ValueTable();
    _userOptions = ValueTable();
}

const UValuePtr& OptionsManager::GetOption(const std::string& valueLabel) {
    if (const UValuePtr* user = _userOptions.Find(valueLabel)) {
        return *user;
    }
    if (const UValuePtr* def = _defaultOptions.Find(valueLabel)) {
        return *def;
    }
    throw std::out_of_range("OptionsManager: no option " + valueLabel);
}

const core::Value& OptionsManager::GetOptionsValue(const std::string& valueLabel) {
    return GetOption(valueLabel)->value;
}

ValueTable OptionsManager::GetOptions() {
    ValueTable all = _userOptions;
    for (const auto& [label, value] : _defaultOptions.All()) {
        if (!_userOptions.Contains(label)) {
            all.Set(label, value);
        }
    }
    return all;
}

ValueTable OptionsManager::GetChangedOptions() {
    ValueTable changed;
    for (const auto& [label, value] : _userOptions.All()) {
        if (value && value->changed) {
            changed.Set(label, value);
        }
    }
    return changed;
}

void OptionsManager::SetOptionsValue(const std::string& label, const core::Value& val) {
    Instance();
    const UValuePtr* def = _defaultOptions.Find(label);
    if (!_userOptions.Contains(label)) {
        if (!def || !*def) {
            throw std::out_of_range("OptionsManager: no default option " + label);
        }
        _userOptions.Set(label, (*def)->GetCopy());
    }
    UValue& user = **_userOptions.Find(label);
    user.value = val;
    if (!def || !*def || !(val == (*def)->value)) {
        user.changed = true;
    }
}

void OptionsManager::ResetChanged() {
    for (const auto& [label, value] : _userOptions.All()) {
        if (value) {
            value->changed = false;
        }
    }
}

void OptionsManager::ApplyOne(const UValue& value) {
    bool missing = false;
    if (!Apply(value, missing) && missing) {
        ULog::Log("ApplyOptions -2 " + value.member + " : " + std::to_string(MemberCount()));
    }
}

void OptionsManager::ApplyOptions() {
    for (const auto& [label, value] : _defaultOptions.All()) {
        if (value && !_userOptions.Contains(label)) {
            ApplyOne(*value);
        }
    }
    for (const auto& [label, value] : _userOptions.All()) {
        if (value) {
            ApplyOne(*value);
        }
    }
}

// --- QualityManager ---

QualityManager& QualityManager::Instance() {
    static QualityManager instance;
    static const bool registered = [] {
        core::Statics::Register("Ostrel::QualityManager", &QualityManager::Reset);
        return true;
    }();
    (void)registered;
    return instance;
}

void QualityManager::Reset() {
    GameQuality.clear();
    UserQuality = ValueTable();
    Plugins.clear();
    _qualityNames.clear();
    _currentQualityKey = 0;
}

void QualityManager::SetNextQuality() {
    if (_qualityNames.empty()) {
        return;
    }
    const auto count = static_cast<int32_t>(_qualityNames.size());
    _currentQualityKey =
        _currentQualityKey + 1 >= count || _currentQualityKey < 0 ? 0 : _currentQualityKey + 1;
    SetQuality(_qualityNames[static_cast<size_t>(_currentQualityKey)]);
}

void QualityManager::SetPreviosQuality() {
    if (_qualityNames.empty()) {
        return;
    }
    const auto count = static_cast<int32_t>(_qualityNames.size());
    _currentQualityKey =
        _currentQualityKey <= 0 || _currentQualityKey > count ? count - 1 : _currentQualityKey - 1;
    SetQuality(_qualityNames[static_cast<size_t>(_currentQualityKey)]);
}

void QualityManager::SetQuality(const std::string& lsoName) {
    Instance();
    const auto preset = GameQuality.find(lsoName);
    if (preset == GameQuality.end()) {
        throw std::out_of_range("QualityManager: no preset " + lsoName);
    }
    bool missing = false;
    for (const auto& [label, value] : preset->second.All()) {
        if (value && !UserQuality.Contains(label)) {
            Apply(*value, missing);
        }
    }
    for (const auto& [label, value] : UserQuality.All()) {
        if (value) {
            Apply(*value, missing);
        }
    }
}

}  // namespace Ostrel
