#pragma once

#include "engine/Behaviour.h"

// Keeps its object inactive: whenever the object becomes active it is switched off again.
class ForcedDisable : public engine::Behaviour {
public:
    void OnEnable() override;
};

// Keeps its object active: whenever the object is switched off it is switched on again
// (but it lets the object go when it is being destroyed).
class ForcedEnable : public engine::Behaviour {
public:
    void OnDisable() override;
};
