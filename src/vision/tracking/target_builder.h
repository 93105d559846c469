#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <opencv2/core.hpp>

#include "vision/tracking/target_set.h"

namespace KIVO::Vision {

/// A page picture to build a target of.
struct PageSource {
    std::string name;  ///< the page number as decimal text
    cv::Mat grey;      ///< 8-bit grey, any size
};

struct BuildReport {
    std::vector<std::string> plainPages;  ///< names of pages with too little texture to track well
};

/// Takes the features of every page (also as seen tilted, so that steep views are recognised), finds the cells that
/// pages share (headers, footers, price boxes) and builds one index over all features. `progress` is told of each page
/// as it begins.
TargetSet BuildTargetSet(const std::vector<PageSource>& pages, BuildReport& report,
                         const std::function<void(std::string_view)>& progress = {});

}  // namespace KIVO::Vision
