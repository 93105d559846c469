#include "vision/tracking/feature_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>

namespace KIVO::Vision {

namespace {

// Every x86-64 processor of the last fifteen years counts bits in one instruction; the build's baseline does not assume
// it, so the searches ask for it by name.
#if defined(__x86_64__)
#define KIVO_POPCOUNT __attribute__((target("popcnt")))
#else
#define KIVO_POPCOUNT
#endif

KIVO_POPCOUNT inline int Distance(const uint8_t* a, const uint8_t* b) {
    uint64_t x[4], y[4];
    std::memcpy(x, a, 32);
    std::memcpy(y, b, 32);
    return std::popcount(x[0] ^ y[0]) + std::popcount(x[1] ^ y[1]) + std::popcount(x[2] ^ y[2]) +
           std::popcount(x[3] ^ y[3]);
}

/// Takes a stored descriptor into the best two, where the second must lie elsewhere than the best.
template <class IsOther>
KIVO_POPCOUNT inline void Consider(int feature, int distance, const IsOther& isOther, FeatureIndex::Match& best,
                                   FeatureIndex::Match& second) {
    if (distance < best.distance) {
        if (best.feature >= 0 && isOther(feature, best.feature)) second = best;
        best = {feature, distance};
    } else if (distance < second.distance && feature != best.feature && isOther(best.feature, feature)) {
        second = {feature, distance};
    }
}

}  // namespace

/// One query's way through the index: its buckets, then the stored descriptors in them. `NearestEach` takes several
/// queries through it at once, each a step further than the next, so that what a step reads is on its way from memory
/// (asked for by a prefetch) before the step comes to it.
struct FeatureIndex::Lookup {
    static constexpr int PROBES = TABLES * (KEY_BITS + 1);
    uint32_t probe[PROBES];  ///< bucket numbers, table by table: the query's key, then the keys one bit away
    uint32_t begin[PROBES], end[PROBES];
    uint32_t found[PROBES * CROWDED_BUCKET];  ///< the stored descriptors in the buckets, in bucket order
    int count = 0;
};

void FeatureIndex::FindBuckets(const uint8_t* query, Lookup& lookup) const {
    const size_t buckets = (size_t{1} << KEY_BITS) + 1;
    for (int table = 0; table < TABLES; ++table) {
        const uint32_t key = Key(table, query);
        for (int flip = -1; flip < KEY_BITS; ++flip) {
            const int p = table * (KEY_BITS + 1) + flip + 1;
            lookup.probe[p] = static_cast<uint32_t>(table * buckets) + (flip < 0 ? key : key ^ (1u << flip));
            __builtin_prefetch(&_starts[lookup.probe[p]]);
        }
    }
}

void FeatureIndex::ReadBuckets(Lookup& lookup) const {
    const size_t count = _entries.size() / TABLES;
    for (int p = 0; p < Lookup::PROBES; ++p) {
        lookup.begin[p] = _starts[lookup.probe[p]];
        lookup.end[p] = _starts[lookup.probe[p] + 1];
        // A crowded bucket holds descriptors common to many pages and places; it costs much and tells little.
        if (lookup.end[p] - lookup.begin[p] > CROWDED_BUCKET) lookup.end[p] = lookup.begin[p];
        const uint32_t* stretch = &_entries[(p / (KEY_BITS + 1)) * count];
        if (lookup.end[p] > lookup.begin[p]) __builtin_prefetch(stretch + lookup.begin[p]);
    }
}

void FeatureIndex::ReadEntries(Lookup& lookup, const uint8_t* stored) const {
    const size_t count = _entries.size() / TABLES;
    int n = 0;
    for (int p = 0; p < Lookup::PROBES; ++p) {
        const uint32_t* stretch = &_entries[(p / (KEY_BITS + 1)) * count];
        for (uint32_t i = lookup.begin[p]; i < lookup.end[p]; ++i) {
            lookup.found[n] = stretch[i];
            __builtin_prefetch(stored + size_t{32} * lookup.found[n]);
            ++n;
        }
    }
    lookup.count = n;
}

KIVO_POPCOUNT void FeatureIndex::Compare(const uint8_t* query, const Lookup& lookup, const uint8_t* stored,
                                         std::span<const uint16_t> pageOf, std::span<const cv::Point2f> points,
                                         float samePoint, Match& best, Match& second) const {
    best = {};
    second = {};
    const float near = samePoint * samePoint;
    const auto isOther = [&](int a, int b) {
        const cv::Point2f d = points[a] - points[b];
        return pageOf[a] != pageOf[b] || d.x * d.x + d.y * d.y > near;
    };
    // The distances first, whose reads do not wait for one another; then the descriptors in the order found, which
    // settles ties as a look-up bucket by bucket would.
    uint16_t distance[Lookup::PROBES * CROWDED_BUCKET];
    for (int i = 0; i < lookup.count; ++i) {
        distance[i] = static_cast<uint16_t>(Distance(query, stored + size_t{32} * lookup.found[i]));
    }
    for (int i = 0; i < lookup.count; ++i) {
        // Consider takes nothing at or beyond the second best, and so never the best or the second again.
        if (distance[i] < second.distance) {
            Consider(static_cast<int>(lookup.found[i]), distance[i], isOther, best, second);
        }
    }
}

void FeatureIndex::Nearest(const uint8_t* query, const cv::Mat& descriptors, std::span<const uint16_t> pageOf,
                           std::span<const cv::Point2f> points, float samePoint, Match& best, Match& second) const {
    best = {};
    second = {};
    if (_entries.empty()) return;
    auto lookup = std::make_unique<Lookup>();
    const uint8_t* stored = descriptors.ptr<uint8_t>(0);
    FindBuckets(query, *lookup);
    ReadBuckets(*lookup);
    ReadEntries(*lookup, stored);
    Compare(query, *lookup, stored, pageOf, points, samePoint, best, second);
}

void FeatureIndex::NearestEach(const cv::Mat& queries, const cv::Mat& descriptors, std::span<const uint16_t> pageOf,
                               std::span<const cv::Point2f> points, float samePoint, std::vector<Match>& best,
                               std::vector<Match>& second) const {
    const int count = queries.rows;
    best.assign(count, {});
    second.assign(count, {});
    if (_entries.empty() || count == 0) return;
    const uint8_t* stored = descriptors.ptr<uint8_t>(0);
    // Query q is compared while q + 1 reads its entries, q + 2 its buckets and q + 3 finds them: four in flight.
    constexpr int AHEAD = 4;
    std::vector<Lookup> ring(AHEAD);
    const auto at = [&](int q) -> Lookup& { return ring[q % AHEAD]; };
    for (int q = -3; q < count; ++q) {
        if (q + 3 < count) FindBuckets(queries.ptr<uint8_t>(q + 3), at(q + 3));
        if (q + 2 >= 0 && q + 2 < count) ReadBuckets(at(q + 2));
        if (q + 1 >= 0 && q + 1 < count) ReadEntries(at(q + 1), stored);
        if (q >= 0) Compare(queries.ptr<uint8_t>(q), at(q), stored, pageOf, points, samePoint, best[q], second[q]);
    }
}

KIVO_POPCOUNT void NearestAmong(const uint8_t* query, const cv::Mat& descriptors, uint32_t first, uint32_t count,
                                std::span<const cv::Point2f> points, float samePoint, FeatureIndex::Match& best,
                                FeatureIndex::Match& second) {
    best = {};
    second = {};
    const float near = samePoint * samePoint;
    const auto isOther = [&](int a, int b) {
        const cv::Point2f d = points[a] - points[b];
        return d.x * d.x + d.y * d.y > near;
    };
    const uint8_t* stored = descriptors.ptr<uint8_t>(0);
    for (uint32_t f = first; f < first + count; ++f) {
        const int distance = Distance(query, stored + size_t{32} * f);
        if (distance < second.distance) Consider(static_cast<int>(f), distance, isOther, best, second);
    }
}

KIVO_POPCOUNT void NearestAmongEach(const cv::Mat& queries, std::span<const int> rows, const cv::Mat& descriptors,
                                    uint32_t first, uint32_t count, std::span<const cv::Point2f> points,
                                    float samePoint, std::vector<FeatureIndex::Match>& best,
                                    std::vector<FeatureIndex::Match>& second) {
    best.assign(rows.size(), {});
    second.assign(rows.size(), {});
    const float near = samePoint * samePoint;
    const auto isOther = [&](int a, int b) {
        const cv::Point2f d = points[a] - points[b];
        return d.x * d.x + d.y * d.y > near;
    };
    const uint8_t* stored = descriptors.ptr<uint8_t>(0);
    // Four queries a pass over the page's descriptors: each stored descriptor is read once for all four.
    constexpr size_t BLOCK = 4;
    for (size_t r = 0; r < rows.size(); r += BLOCK) {
        const size_t n = std::min(BLOCK, rows.size() - r);
        uint64_t q[BLOCK][4];
        for (size_t k = 0; k < BLOCK; ++k) std::memcpy(q[k], queries.ptr<uint8_t>(rows[r + std::min(k, n - 1)]), 32);
        FeatureIndex::Match b[BLOCK], s[BLOCK];
        for (uint32_t f = first; f < first + count; ++f) {
            uint64_t d[4];
            std::memcpy(d, stored + size_t{32} * f, 32);
            for (size_t k = 0; k < BLOCK; ++k) {
                const int distance = std::popcount(d[0] ^ q[k][0]) + std::popcount(d[1] ^ q[k][1]) +
                                     std::popcount(d[2] ^ q[k][2]) + std::popcount(d[3] ^ q[k][3]);
                if (distance < s[k].distance) Consider(static_cast<int>(f), distance, isOther, b[k], s[k]);
            }
        }
        for (size_t k = 0; k < n; ++k) best[r + k] = b[k], second[r + k] = s[k];
    }
}

uint32_t FeatureIndex::Key(int table, const uint8_t* descriptor) const {
    uint32_t key = 0;
    const uint16_t* bits = &_bits[table * KEY_BITS];
    for (int i = 0; i < KEY_BITS; ++i) key = (key << 1) | ((descriptor[bits[i] >> 3] >> (bits[i] & 7)) & 1u);
    return key;
}

void FeatureIndex::Build(const cv::Mat& descriptors) {
    // A fixed seed keeps two builds of the same pages byte for byte equal.
    std::mt19937 random(20260101);
    _bits.clear();
    for (int table = 0; table < TABLES; ++table) {
        std::vector<uint16_t> all(256);
        for (int i = 0; i < 256; ++i) all[i] = static_cast<uint16_t>(i);
        std::shuffle(all.begin(), all.end(), random);
        _bits.insert(_bits.end(), all.begin(), all.begin() + KEY_BITS);
    }
    const size_t buckets = size_t{1} << KEY_BITS;
    const auto count = static_cast<uint32_t>(descriptors.rows);
    _starts.assign(TABLES * (buckets + 1), 0);
    _entries.assign(size_t{TABLES} * count, 0);
    std::vector<uint32_t> keys(count);
    for (int table = 0; table < TABLES; ++table) {
        uint32_t* starts = &_starts[table * (buckets + 1)];
        for (uint32_t i = 0; i < count; ++i) {
            keys[i] = Key(table, descriptors.ptr<uint8_t>(static_cast<int>(i)));
            ++starts[keys[i] + 1];
        }
        for (size_t b = 0; b < buckets; ++b) starts[b + 1] += starts[b];
        std::vector<uint32_t> fill(starts, starts + buckets);
        uint32_t* entries = &_entries[table * size_t{count}];
        for (uint32_t i = 0; i < count; ++i) entries[fill[keys[i]]++] = i;
    }
}

void FeatureIndex::Assign(std::vector<uint16_t> bits, std::vector<uint32_t> starts, std::vector<uint32_t> entries,
                          uint32_t featureCount) {
    const size_t buckets = (size_t{1} << KEY_BITS) + 1;
    if (bits.size() != size_t{TABLES} * KEY_BITS || starts.size() != TABLES * buckets ||
        entries.size() != size_t{TABLES} * featureCount) {
        throw std::runtime_error("the search index does not fit the features");
    }
    for (uint16_t bit : bits) {
        if (bit > 255) throw std::runtime_error("the search index is damaged");
    }
    for (int table = 0; table < TABLES; ++table) {
        const uint32_t* s = &starts[table * buckets];
        if (s[0] != 0 || s[buckets - 1] != featureCount) throw std::runtime_error("the search index is damaged");
        for (size_t b = 0; b + 1 < buckets; ++b) {
            if (s[b] > s[b + 1]) throw std::runtime_error("the search index is damaged");
        }
    }
    for (uint32_t entry : entries) {
        if (entry >= featureCount) throw std::runtime_error("the search index is damaged");
    }
    _bits = std::move(bits);
    _starts.assign(starts.begin(), starts.end());
    _entries.assign(entries.begin(), entries.end());
}

}  // namespace KIVO::Vision
