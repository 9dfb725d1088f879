#include "framework/managers/Models.h"

namespace {

// Objects compare by identity, so every placeholder is unequal to every other value.
class ModelPlaceholder : public core::Reflectable {};

}  // namespace

core::Value UModel::NewPlaceholder() {
    return core::Value(std::make_shared<ModelPlaceholder>());
}

std::shared_ptr<UValue> UValue::GetCopy() const {
    return std::make_shared<UValue>(*this);
}

namespace Ostrel {

bool Assert::StringHasNoBlankSpaces(const std::string& s) {
    return s.find(' ') == std::string::npos;
}

}  // namespace Ostrel
