#include "vision/tracking/cover_check.h"

#include <algorithm>

namespace KIVO::Vision {
namespace {

/// A hand, a toy or a mug lies on a page as one or two patches of cells that differ from it.
constexpr int COVER_PATCHES = 2;
/// The share of the compared cells that the patches may take: things cover at most some 40 % of a page.
constexpr float MAX_COVERED_SHARE = 0.45f;
/// Shares of the page's own cells, and of all its cells, outside the patches that must look as it does.
constexpr float MIN_OWN_AROUND = 0.8f;
constexpr float MIN_AROUND = 0.85f;

}  // namespace

LookAroundCover JudgeAroundCover(const std::vector<CellLook>& looks, cv::Size grid, int patches) {
    // -1: not compared, 0: alike, 1: differs; then the patch each differing cell belongs to.
    std::vector<int> verdict(grid.area(), -1), patch(grid.area(), -1);
    for (const CellLook& look : looks) {
        if (look.x >= 0 && look.y >= 0 && look.x < grid.width && look.y < grid.height)
            verdict[look.y * grid.width + look.x] = look.same ? 0 : 1;
    }
    std::vector<int> sizes, stack;
    for (int start = 0; start < grid.area(); ++start) {
        if (verdict[start] != 1 || patch[start] >= 0) continue;
        const int id = static_cast<int>(sizes.size());
        sizes.push_back(0);
        patch[start] = id;
        stack.assign(1, start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            ++sizes[id];
            const int x = at % grid.width, y = at / grid.width;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= grid.width || ny >= grid.height) continue;
                    const int next = ny * grid.width + nx;
                    if (verdict[next] == 1 && patch[next] < 0) patch[next] = id, stack.push_back(next);
                }
            }
        }
    }
    std::vector<int> order(sizes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return sizes[a] > sizes[b]; });
    std::vector<uint8_t> cover(sizes.size(), 0);
    for (size_t i = 0; i < order.size() && i < static_cast<size_t>(std::max(patches, 0)); ++i) cover[order[i]] = 1;

    LookAroundCover result;
    int alike = 0, alikeAll = 0;
    for (const CellLook& look : looks) {
        const int at = look.y * grid.width + look.x;
        if (look.x < 0 || look.y < 0 || look.x >= grid.width || look.y >= grid.height) continue;
        if (patch[at] >= 0 && cover[patch[at]]) {
            ++result.covered;
            continue;
        }
        ++result.allCells;
        alikeAll += look.same;
        if (look.own) ++result.cells, alike += look.same;
    }
    result.score = result.cells ? float(alike) / result.cells : 0;
    result.overall = result.allCells ? float(alikeAll) / result.allCells : 0;
    return result;
}

bool ClearAroundCover(const std::vector<CellLook>& looks, cv::Size grid, int needed) {
    const LookAroundCover around = JudgeAroundCover(looks, grid, COVER_PATCHES);
    return around.covered <= MAX_COVERED_SHARE * static_cast<float>(looks.size()) && around.cells >= 2 * needed &&
           around.score >= MIN_OWN_AROUND && around.overall >= MIN_AROUND;
}

}  // namespace KIVO::Vision
