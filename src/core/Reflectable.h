#pragma once

#include <memory>

namespace core {

// Base of every object that the reflection registry can name, create and fill from data.
class Reflectable {
public:
    virtual ~Reflectable() = default;
};

using ObjectPtr = std::shared_ptr<Reflectable>;

}  // namespace core
