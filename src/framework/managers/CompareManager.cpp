#include "framework/managers/CompareManager.h"

#include <stdexcept>

#include "core/Statics.h"
#include "framework/managers/SharedMaps.h"
#include "serializer/ULog.h"

namespace Ostrel {

namespace {

// Integers compare as the float of the same value.
core::Value AsOperand(const core::Value& v) {
    return v.kind() == core::ValueKind::Int32 ? core::Value(static_cast<float>(v.AsInt32())) : v;
}

}  // namespace

CompareManager& CompareManager::Instance() {
    static CompareManager instance;
    static const bool registered = [] {
        core::Statics::Register("Ostrel::CompareManager", &CompareManager::ResetCompares);
        return true;
    }();
    (void)registered;
    return instance;
}

void CompareManager::ResetCompares() {
    _compares = std::make_shared<std::map<int32_t, std::shared_ptr<UCompare>>>();
}

bool CompareManager::TargetExists(const std::string& targetName) {
    return Targets.count(targetName) != 0;
}

void CompareManager::AddCompare(const std::shared_ptr<UCompare>& uCompare) {
    Instance();
    if (uCompare) {
        (*_compares)[uCompare->id] = uCompare;
    }
}

void CompareManager::AddCompares(
    const std::shared_ptr<std::map<int32_t, std::shared_ptr<UCompare>>>& newCompares,
    bool replace) {
    Instance();
    AddEntries(_compares, newCompares, replace);
}

bool CompareManager::CompareExists(int32_t compareId) {
    return _compares->count(compareId) != 0;
}

void CompareManager::RemoveCompare(int32_t compareId) {
    if (_compares->count(compareId)) {
        std::lock_guard lock(comparesLock_);
        _compares->erase(compareId);
    }
}

bool CompareManager::Compare(const std::shared_ptr<UCompare>& compareModel) {
    if (!compareModel) {
        return false;
    }
    const auto target = Targets.find(compareModel->target);
    if (target == Targets.end() || !target->second) {
        return false;
    }
    const auto found = Members.find(compareModel->member);
    if (found == Members.end()) {
        return false;
    }
    const MemberInfo& member = *found->second;
    core::Value value;
    if (member.Kind == MemberKind::Method) {
        try {
            value = member.Invoke(*target->second, compareModel->parameters);
        } catch (const std::exception& e) {
            ULog::Log(std::string("CompareManager:Compare:Method. \n") + e.what(), ULogType::Error);
            return false;
        }
    } else {
        value = member.GetValue(*target->second);  // a failing getter reaches the caller
    }
    return Comparison(value, compareModel->value, compareModel->condition);
}

std::vector<std::shared_ptr<UCompare>> CompareManager::Compare(
    const std::optional<std::vector<int32_t>>& compareIds) {
    std::vector<std::shared_ptr<UCompare>> failed;
    if (!compareIds) {
        return failed;
    }
    for (const int32_t id : *compareIds) {
        const auto found = _compares->find(id);
        if (found != _compares->end() && !Compare(found->second)) {
            failed.push_back(found->second);
        }
    }
    return failed;
}

std::vector<std::shared_ptr<UCompare>> CompareManager::Compare(
    const std::optional<std::vector<std::shared_ptr<UCompare>>>& compares) {
    std::vector<std::shared_ptr<UCompare>> failed;
    if (!compares) {
        return failed;
    }
    for (const auto& compare : *compares) {
        if (!Compare(compare)) {
            failed.push_back(compare);
        }
    }
    return failed;
}

bool CompareManager::Comparison(const core::Value& fieldValue, const core::Value& comparedValue,
                                const std::string& condition) {
    const bool ordering =
        condition == "<" || condition == "<=" || condition == ">=" || condition == ">";
    if (!ordering && condition != "==" && condition != "!=") {
        return false;
    }
    try {
        if (fieldValue.IsNull()) {
            throw std::invalid_argument("the value is absent");
        }
        const core::Value a = AsOperand(fieldValue);
        const core::Value b = AsOperand(comparedValue);
        if (!ordering) {
            return (a == b) == (condition == "==");
        }
        if (a.kind() != core::ValueKind::Float || b.kind() != core::ValueKind::Float) {
            throw std::invalid_argument("only numbers can be ordered");
        }
        const float x = a.AsFloat();
        const float y = b.AsFloat();
        if (condition == "<") {
            return x < y;
        }
        if (condition == "<=") {
            return x <= y;
        }
        if (condition == ">=") {
            return x >= y;
        }
        return x > y;
    } catch (const std::exception& e) {
        ULog::Log(std::string("CompareManager:Comparison:Error \n") + e.what(), ULogType::Error);
        return false;
    }
}

}  // namespace Ostrel
