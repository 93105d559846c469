#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "vision/tracking/feature_index.h"

namespace KIVO::Vision {

/// The stored picture of a page is this many pixels wide; its height keeps the page's proportions.
inline constexpr int REFERENCE_WIDTH = 256;
/// The small picture that the appearance check compares is the reference shrunk by this factor.
inline constexpr int APPEARANCE_SHRINK = 2;
/// The appearance check compares cells of this many small pixels a side.
inline constexpr int APPEARANCE_CELL = 8;
/// A page must show at least this many cells of its own (or half of its own, when it has fewer than twice as
/// many) to be reported; a page with fewer in all is too plain to tell from the others.
inline constexpr int MIN_OWN_CELLS = 8;
/// A page target is this many scene units wide.
inline constexpr float PAGE_WIDTH_UNITS = 21;

/// One printed page of a data set.
struct PageTarget {
    std::string name;                  ///< the page number as decimal text
    float width = PAGE_WIDTH_UNITS;    ///< scene units
    float height = PAGE_WIDTH_UNITS;   ///< scene units
    cv::Mat reference;                 ///< 8-bit grey, REFERENCE_WIDTH wide
    std::vector<cv::Point2f> corners;  ///< points to align on, in reference pixels
    /// One flag a cell of the appearance grid, row by row: whether the cell is this page's own (not shared furniture,
    /// not plain) and so counts when the page is checked.
    std::vector<uint8_t> distinctiveCells;
    uint32_t firstFeature = 0, featureCount = 0;  ///< the page's range in `TargetSet::points`

    cv::Size ReferenceSize() const { return reference.size(); }
    cv::Size CellGrid() const;
};

/// What a data set holds: its pages, the features of all pages in page order, and one index over them.
struct TargetSet {
    std::vector<PageTarget> pages;
    std::vector<cv::Point2f> points;  ///< where each feature lies, in its page's reference pixels
    cv::Mat descriptors;              ///< one 32-byte row a feature
    std::vector<uint16_t> pageOf;     ///< the page of each feature
    FeatureIndex index;

    /// Fills `pageOf` from the pages' ranges.
    void LinkFeatures();
};

/// Writes BASE.xml (each target's name and size) and BASE.dat (pictures, features and index, with a version and a
/// checksum). Throws on a file that cannot be written.
void WriteTargetSet(const TargetSet& set, const std::filesystem::path& xmlPath);

/// Reads the data set whose XML file is given, with the .dat beside it. Throws `std::runtime_error` naming the fault
/// for a missing, cut, corrupt or mismatched data set; never reads outside what it was given.
TargetSet ReadTargetSet(const std::filesystem::path& xmlPath);

/// Reads the .dat bytes alone, with the same checks.
TargetSet DecodeTargetData(std::string_view bytes);

}  // namespace KIVO::Vision
