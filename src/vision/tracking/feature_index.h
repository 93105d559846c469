#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <opencv2/core.hpp>

#include "vision/tracking/large_pages.h"

namespace KIVO::Vision {

/// Finds, for a 32-byte binary descriptor, its nearest stored descriptors by Hamming distance. It hashes each
/// descriptor by a few fixed bit samples into buckets (one table a sample), so that a look-up compares only the
/// descriptors in the query's bucket and in the buckets one bit away from it. Built once with the data set; its tables
/// are stored with it.
class FeatureIndex {
public:
    static constexpr int TABLES = 6;
    static constexpr int KEY_BITS = 16;
    static constexpr uint32_t CROWDED_BUCKET = 40;

    struct Match {
        int feature = -1;    ///< index of the stored descriptor, or -1
        int distance = 999;  ///< Hamming distance
    };

    /// Indexes the rows of `descriptors` (CV_8U, 32 columns).
    void Build(const cv::Mat& descriptors);
    bool IsEmpty() const { return _entries.empty(); }

    /// The nearest stored descriptor, and the nearest one that lies elsewhere: on another page, or more than
    /// `samePoint` reference pixels away on the same page (the same corner seen in several tilted views is one point).
    void Nearest(const uint8_t* query, const cv::Mat& descriptors, std::span<const uint16_t> pageOf,
                 std::span<const cv::Point2f> points, float samePoint, Match& best, Match& second) const;

    /// `Nearest` for each row of `queries` (CV_8U, 32 columns), into `best` and `second`, one each a row. Faster than
    /// one look-up after another: the next queries' reads are under way while one is compared.
    void NearestEach(const cv::Mat& queries, const cv::Mat& descriptors, std::span<const uint16_t> pageOf,
                     std::span<const cv::Point2f> points, float samePoint, std::vector<Match>& best,
                     std::vector<Match>& second) const;

    /// The raw tables, for storing: bit positions, then for each table the bucket starts and the entries.
    const std::vector<uint16_t>& Bits() const { return _bits; }
    std::span<const uint32_t> Starts() const { return _starts; }
    std::span<const uint32_t> Entries() const { return _entries; }
    /// Takes stored tables; throws `std::runtime_error` when they do not fit `featureCount` features.
    void Assign(std::vector<uint16_t> bits, std::vector<uint32_t> starts, std::vector<uint32_t> entries,
                uint32_t featureCount);

private:
    struct Lookup;
    uint32_t Key(int table, const uint8_t* descriptor) const;
    void FindBuckets(const uint8_t* query, Lookup& lookup) const;
    void ReadBuckets(Lookup& lookup) const;
    void ReadEntries(Lookup& lookup, const uint8_t* stored) const;
    void Compare(const uint8_t* query, const Lookup& lookup, const uint8_t* stored, std::span<const uint16_t> pageOf,
                 std::span<const cv::Point2f> points, float samePoint, Match& best, Match& second) const;

    std::vector<uint16_t> _bits;  ///< TABLES * KEY_BITS bit positions, 0 to 255
    // Read at random by every look-up, so kept in large pages.
    LargePageVector<uint32_t> _starts;   ///< TABLES * (2^KEY_BITS + 1) offsets into a table's stretch of `_entries`
    LargePageVector<uint32_t> _entries;  ///< TABLES * feature count feature indices, grouped by bucket
};

/// The same search over the stored descriptors `first` to `first + count` alone, without the index.
void NearestAmong(const uint8_t* query, const cv::Mat& descriptors, uint32_t first, uint32_t count,
                  std::span<const cv::Point2f> points, float samePoint, FeatureIndex::Match& best,
                  FeatureIndex::Match& second);

/// `NearestAmong` for the rows `rows` of `queries`, into `best` and `second`, one each a row in `rows`. Faster than one
/// query after another: the stored descriptors are read once for several queries.
void NearestAmongEach(const cv::Mat& queries, std::span<const int> rows, const cv::Mat& descriptors, uint32_t first,
                      uint32_t count, std::span<const cv::Point2f> points, float samePoint,
                      std::vector<FeatureIndex::Match>& best, std::vector<FeatureIndex::Match>& second);

}  // namespace KIVO::Vision
