#pragma once

#include <opencv2/core.hpp>

#include "camerabench/phone_camera.h"

namespace KIVO::CameraBench {

class PhotoShelf;

/// Things that lie on the table beside or over the page. Each is drawn from above in 8-bit grey with its coverage.
enum class PropKind { Hand, Blocks, Teddy, Car, Mug, Print };

struct Prop {
    cv::Mat grey, alpha;
    double unitsPerPixel = 0.05;
};

/// A prop with textures of its own: skin with creases and nails, studs on blocks, fur, a patterned mug; a print is a
/// photograph that belongs to no page.
Prop MakeProp(PropKind kind, const PhotoShelf& photos, cv::RNG& random);

/// The prop as a layer, its middle at `centre` on the plane, turned by `angle` degrees.
Layer PlaceProp(const Prop& prop, cv::Point2d centre, double angle);

/// An endless table top: wood, a checked cloth, a dotted cloth or plain laminate.
Layer MakeTable(cv::RNG& random);

}  // namespace KIVO::CameraBench
