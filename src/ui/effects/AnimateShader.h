#pragma once

#include "engine/Behaviour.h"

// Marks an object whose material animates by itself; it has no behaviour of its own.
class AnimateShader : public engine::Behaviour {};
