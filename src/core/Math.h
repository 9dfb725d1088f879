#pragma once

// The engine's math kinds in one include.
#include "core/Bounds.h"
#include "core/Color.h"
#include "core/Matrix4x4.h"
#include "core/Quaternion.h"
#include "core/Rect.h"
#include "core/Vector.h"
