#pragma once

#include <stdexcept>
#include <string>

#include "core/Reflect.h"

namespace sertest {

enum class Rank { Bronze = 0, Silver = 1, Gold = 7 };

// A registered class with plain fields, an enum, a read-only member and a member whose setter
// refuses negative values.
class Hero : public core::Reflectable {
public:
    std::string name;
    int32_t life = 0;
    Rank rank = Rank::Bronze;
    int32_t level() const { return 3; }
    int32_t guarded() const { return guarded_; }
    void setGuarded(int32_t v) {
        if (v < 0)
            throw std::invalid_argument("guarded must not be negative");
        guarded_ = v;
    }

private:
    int32_t guarded_ = 0;
};

// A class whose getter fails: encoding one must fail as a whole.
class Broken : public core::Reflectable {
public:
    int32_t value() const { throw std::runtime_error("getter failed"); }
};

// Not registered: the encoder cannot name it.
class Stranger : public core::Reflectable {};

inline void RegisterTestClasses() {
    core::Reflect::Register<Hero>("Hero")
        .Member("name", &Hero::name)
        .Member("life", &Hero::life)
        .Member("rank", &Hero::rank)
        .Property("level", &Hero::level)
        .Property("guarded", &Hero::guarded, &Hero::setGuarded);
    core::Reflect::Register<Broken>("Broken").Property("value", &Broken::value);
}

}  // namespace sertest
