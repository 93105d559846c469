#pragma once

#include <cairo.h>

#include "engine/assets/gltf_model.h"

namespace KIVO::Content {

/// Draws a model at rest into `area` of a Cairo surface, seen from the front, a little from the left and above, flat
/// shaded as in a printed catalogue. Its triangles are painted from back to front, which suits models of convex parts.
void SketchModel(cairo_t* cairo, const GltfModel& model, Rect area, float yawDegrees = -30, float pitchDegrees = 22);

}  // namespace KIVO::Content
