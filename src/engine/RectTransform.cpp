/*
 * Defines the defaulted constructor and virtual destructor out of line.
 */
#include "engine/RectTransform.h"

namespace engine {

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

}  // namespace engine
