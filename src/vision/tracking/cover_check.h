#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "vision/tracking/page_aligner.h"

namespace KIVO::Vision {

/// What a page shows around the things that lie on it: the cells that do not look as the page does and touch one
/// another form patches; the largest few are taken as things on the table (a hand, a toy, a mug), and the page is
/// judged by the cells outside them.
struct LookAroundCover {
    float score = 0;    ///< the share of the page's own cells outside the patches that look as the page does
    int cells = 0;      ///< the page's own cells outside the patches
    float overall = 0;  ///< the same share over all cells outside the patches
    int allCells = 0;
    int covered = 0;  ///< cells in the patches
};

/// Judges the compared cells of a page on a grid of `grid` cells with the `patches` largest patches of differing
/// cells left out. Cells touch when they share a side or a corner.
LookAroundCover JudgeAroundCover(const std::vector<CellLook>& looks, cv::Size grid, int patches);

/// Whether a page that things on the table cover in a patch or two shows itself clearly around them: the two largest
/// patches take at most 45 % of its compared cells, and outside them at least twice the `needed` cells of its own are
/// compared and nearly all of those, and of all its cells there, look as it does.
bool ClearAroundCover(const std::vector<CellLook>& looks, cv::Size grid, int needed);

}  // namespace KIVO::Vision
