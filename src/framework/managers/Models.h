#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Reflectable.h"
#include "core/Value.h"

// The framework's plain model records. They live outside the framework's namespace, as the
// managers and their data files know them.

class UBaseModel : public core::Reflectable {
public:
    int32_t id = 0;

protected:
    UBaseModel() = default;
};

class ULabelModel : public UBaseModel {
public:
    std::string label;
    std::optional<std::string> description;
};

class UChildModel : public ULabelModel {
public:
    int32_t parent = 0;  // the id of the entry this one belongs to

protected:
    UChildModel() = default;
};

// An operation on a named member of a registered target.
class UModel : public ULabelModel {
public:
    // A value that equals no other value, so that an unset model never matches anything.
    static core::Value NewPlaceholder();

    std::string target;
    std::string member;
    std::vector<core::Value> parameters;
    core::Value value = NewPlaceholder();
};

class UValue : public UModel {
public:
    std::string key;
    core::Value min;
    core::Value max;
    bool changed = false;

    // Every field copied as it stands: the copy shares min, max, value and the parameters.
    std::shared_ptr<UValue> GetCopy() const;
};

class UCompare : public UModel {
public:
    std::string condition = "==";  // "<", "<=", "==", ">=", ">" or "!="
};

class UCommand : public UModel {
public:
    bool IsPrevios = false;
    std::vector<std::shared_ptr<UCompare>> Conditions;
};

class UMenu : public UChildModel {
public:
    std::vector<int32_t> commandIds;
    std::vector<std::shared_ptr<UCommand>> commands;
};

namespace Ostrel {

class UInstruction : public core::Reflectable {
public:
    int32_t Id = 0;
    std::vector<std::shared_ptr<UModel>> Models;
};

// Declared by the framework with no data and no operations.
class DataManager {};

class Assert {
public:
    Assert() = delete;
    // True when the text holds no space (U+0020); other white space does not count.
    static bool StringHasNoBlankSpaces(const std::string& s);
};

}  // namespace Ostrel
