#pragma once

#include <cstdint>

namespace quenor::system {

enum class SystemState : int32_t { UNDEFINED = 0, NOTREADY = 1, INITIALIZING = 2, READY = 3 };

// The common base of the statistic, achievement and social services: their readiness.
class ASystem {
public:
    virtual ~ASystem() = default;

    SystemState CurrentState() const { return _currentState; }
    void CurrentState(SystemState state) { _currentState = state; }
    bool IsSystemReady() const { return _currentState == SystemState::READY; }

protected:
    SystemState _currentState = SystemState::NOTREADY;
};

}  // namespace quenor::system
