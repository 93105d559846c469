/*
 * Tells which page of a set a frame shows when the pose is known only from a page of the same
 * layout. The constructor prepares a detail picture and cell factors for each page; Scores warps
 * the frame onto the layout's grid and normalises its cells once, then correlates them with the
 * pages of that size, and Best picks the top two. The prepared data is indexed by page number, so
 * Scores needs the constructor's set with its pages in the same order.
 */
#include "vision/tracking/page_screening.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "vision/tracking/page_aligner.h"
#include "vision/tracking/page_features.h"

namespace KIVO::Vision {

PageScreening::PageScreening(const TargetSet& set) {
    const int cellPixels = APPEARANCE_CELL * APPEARANCE_CELL;
    for (const PageTarget& page : set.pages) {
        cv::Mat look = AppearanceOf(page.reference);
        const cv::Size grid = page.CellGrid();
        // Cells that stay 0 are the ones Scores skips.
        std::vector<float> scales(grid.area(), 0);
        for (int y = 0; y < grid.height; ++y) {
            for (int x = 0; x < grid.width; ++x) {
                if (!page.distinctiveCells[y * grid.width + x]) continue;
                double sum = 0, squares = 0;
                for (int r = 0; r < APPEARANCE_CELL; ++r) {
                    const uint8_t* row = look.ptr<uint8_t>(y * APPEARANCE_CELL + r) + x * APPEARANCE_CELL;
                    for (int c = 0; c < APPEARANCE_CELL; ++c) sum += row[c], squares += row[c] * row[c];
                }
                const double spread = squares - sum * sum / cellPixels;
                // The spread is the variance times the pixel count, so this is the flatness limit
                // of CellCorrelation, a deviation of two grey levels. Storing one over the root
                // spares Scores a root and a division for each cell.
                if (spread >= 4 * cellPixels) scales[y * grid.width + x] = static_cast<float>(1 / std::sqrt(spread));
            }
        }
        _looks.push_back(std::move(look));
        _cellScales.push_back(std::move(scales));
    }
}

Screening PageScreening::Screen(const FramePyramid& frame, const TargetSet& set, const cv::Matx33d& homography,
                                int layoutPage) const {
    return Best(Scores(frame, set, homography, layoutPage));
}

Screening PageScreening::Best(const std::vector<float>& scores) {
    std::vector<std::pair<float, int>> scored;
    for (size_t page = 0; page < scores.size(); ++page) {
        // Pages without a score are dropped, so the page number travels with its score.
        if (scores[page] > NO_SCORE) scored.emplace_back(scores[page], static_cast<int>(page));
    }
    Screening result;
    // A lone page has no runner-up to be measured against, so the result keeps page -1.
    if (scored.size() < 2) return result;
    // Pairs compare by score first and page number second: scores of -2, 0.4 and 0.7 give page 2
    // with 0.7 and next 0.4, and of two equal scores the higher page number wins.
    std::partial_sort(scored.begin(), scored.begin() + 2, scored.end(), std::greater<>());
    result = {scored[0].second, scored[0].first, scored[1].first};
    return result;
}

std::vector<float> PageScreening::Scores(const FramePyramid& frame, const TargetSet& set, const cv::Matx33d& homography,
                                         int layoutPage) const {
    const PageTarget& layout = set.pages[layoutPage];
    const cv::Size reference = layout.ReferenceSize(), grid = layout.CellGrid();
    // The frame under the layout's pose, as the appearance check sees it.
    const cv::Mat seen = DetailOf(SeenOnAppearanceGrid(frame, layout, homography, cv::BORDER_CONSTANT));

    // Each cell in view with detail, its grey values taken to mean 0 and length 1: a page's correlation in the cell is
    // then one sum of products with the page's own values.
    constexpr int CELL_PIXELS = APPEARANCE_CELL * APPEARANCE_CELL;
    std::vector<int> cells;
    std::vector<std::array<float, CELL_PIXELS>> values;
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            if (!CellInView(homography, x, y, frame.Size())) continue;
            std::array<float, CELL_PIXELS> v;
            double sum = 0;
            for (int r = 0; r < APPEARANCE_CELL; ++r) {
                const uint8_t* row = seen.ptr<uint8_t>(y * APPEARANCE_CELL + r) + x * APPEARANCE_CELL;
                for (int c = 0; c < APPEARANCE_CELL; ++c) sum += v[r * APPEARANCE_CELL + c] = row[c];
            }
            const float mean = static_cast<float>(sum / CELL_PIXELS);
            // Ends as variance times pixel count, so the limit of 16 a pixel below means a
            // deviation of four grey levels, twice what the constructor asks of a page's cell.
            double squares = 0;
            for (float& value : v) value -= mean, squares += value * value;
            // A cell that shows no detail is hidden, by a hand or by glare, and tells nothing.
            if (squares < 16.0 * CELL_PIXELS) continue;
            const float norm = static_cast<float>(1 / std::sqrt(squares));
            for (float& value : v) value *= norm;
            cells.push_back(y * grid.width + x);
            values.push_back(v);
        }
    }

    std::vector<float> scores(set.pages.size(), NO_SCORE);
    for (size_t page = 0; page < set.pages.size(); ++page) {
        const PageTarget& target = set.pages[page];
        // A cell number means the same place only on a grid of the same size; other pages keep
        // NO_SCORE.
        if (target.ReferenceSize() != reference) continue;
        const std::vector<float>& scales = _cellScales[page];
        const cv::Mat& look = _looks[page];
        double total = 0;
        int counted = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            const float cellScale = scales[cells[i]];
            if (cellScale == 0) continue;
            const int x = cells[i] % grid.width, y = cells[i] / grid.width;
            float product = 0;
            for (int r = 0; r < APPEARANCE_CELL; ++r) {
                const uint8_t* row = look.ptr<uint8_t>(y * APPEARANCE_CELL + r) + x * APPEARANCE_CELL;
                const float* v = &values[i][r * APPEARANCE_CELL];
                // The page's raw grey values will do, as v sums to 0 and cancels their mean. In a
                // cell of four pixels, v = 0.5, 0.5, -0.5, -0.5 on 130, 130, 126, 126 gives 4; the
                // spread is 16, its factor 1/4, and the correlation 1.
                for (int c = 0; c < APPEARANCE_CELL; ++c) product += v[c] * row[c];
            }
            total += product * cellScale;
            ++counted;
        }
        // The mean is over the cells counted for this page, so pages with different numbers of own
        // cells in view compare on one scale: 0.9, 0.8 and 0.4 score 0.7.
        if (counted >= 3) scores[page] = static_cast<float>(total / counted);
    }
    return scores;
}

}  // namespace KIVO::Vision
