#pragma once

#include <opencv2/core.hpp>

#include "vision/tracking/page_detector.h"

namespace KIVO::Vision {

/// The candidate as it is when its homography puts the page down as a page can lie; otherwise with the similarity
/// (turn, scale and shift) that most of its matches agree on within `reach` frame pixels, or as it is when none does.
/// Matches bunched on one part of the page (a page close before the camera with half of it in view, a page of which
/// things on the table leave one picture clear) tell its perspective too poorly: their homography may fold, mirror or
/// thin the page where no match lies, although they agree on where that part lies. Laid down flat there, the page is
/// aligned from it as from any guess.
PageCandidate WithSaneHomography(PageCandidate candidate, const Features& frame, const TargetSet& set, cv::Size view,
                                 double reach);

}  // namespace KIVO::Vision
