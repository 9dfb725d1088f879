#pragma once

#include <cstdint>

#include "core/Color.h"

namespace engine {
class RectTransform;
}

// The life bar of a tower, portal or core: a container whose first child is the fill, whose
// first child is a segment template, whose first child carries the picture in the side colour.
namespace StructureLifeBar {

// The fill's width = value / maximum x the container's width (its height stays).
void SizeFill(engine::RectTransform* bar, int32_t value, int32_t maximum);
// Colours the template's picture and lays out n segments (n may be fractional) of width
// w = (container width - 30) / n - 10 at x = 20 + k (w + 10), copies of the template after the
// first. With partialLast the last, partial segment is (n - k) w wide; otherwise every segment
// is w wide and there are ceil(n). Answers the container's width.
float BuildSegments(engine::RectTransform* bar, float n, core::Color color, bool partialLast);

}  // namespace StructureLifeBar
