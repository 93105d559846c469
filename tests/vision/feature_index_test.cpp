#include "vision/tracking/feature_index.h"

#include <gtest/gtest.h>

#include "vision/test_pages.h"
#include "vision/tracking/page_features.h"

namespace KIVO::Vision::Testing {
namespace {

constexpr float SAME_POINT = 3;

/// The features of a frame that shows one page of the set on a table: queries that have near neighbours, ties and
/// queries that have none.
Features FrameFeatures() {
    cv::Mat frame = MakeTable(3);
    Draw(frame, MakePage(2), View{.tilt = 30, .roll = 20});
    AddNoise(frame, 2, 5);
    return FindFeatures(frame, 700, 8);
}

void ExpectSame(const FeatureIndex::Match& a, const FeatureIndex::Match& b, int query) {
    EXPECT_EQ(a.feature, b.feature) << "query " << query;
    EXPECT_EQ(a.distance, b.distance) << "query " << query;
}

TEST(FeatureIndex, FindsForManyQueriesAtOnceWhatItFindsForEachAlone) {
    const TargetSet& set = *TestTargets();
    const Features frame = FrameFeatures();
    ASSERT_GT(frame.descriptors.rows, 100);
    std::vector<FeatureIndex::Match> best, second;
    set.index.NearestEach(frame.descriptors, set.descriptors, set.pageOf, set.points, SAME_POINT, best, second);
    ASSERT_EQ(best.size(), size_t(frame.descriptors.rows));
    int near = 0;
    for (int q = 0; q < frame.descriptors.rows; ++q) {
        FeatureIndex::Match b, s;
        set.index.Nearest(frame.descriptors.ptr<uint8_t>(q), set.descriptors, set.pageOf, set.points, SAME_POINT, b, s);
        ExpectSame(best[q], b, q);
        ExpectSame(second[q], s, q);
        near += b.distance < 40;
    }
    EXPECT_GT(near, 20);  // the page's own features are among them

    // Among one page's features alone, for a choice of queries whose count is no multiple of the four taken at once.
    const PageTarget& page = set.pages[2];
    std::vector<int> rows;
    for (int q = 1; q < frame.descriptors.rows; q += 3) rows.push_back(q);
    while (rows.size() % 4 != 3) rows.pop_back();
    NearestAmongEach(frame.descriptors, rows, set.descriptors, page.firstFeature, page.featureCount, set.points,
                     SAME_POINT, best, second);
    ASSERT_EQ(best.size(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        FeatureIndex::Match b, s;
        NearestAmong(frame.descriptors.ptr<uint8_t>(rows[r]), set.descriptors, page.firstFeature, page.featureCount,
                     set.points, SAME_POINT, b, s);
        ExpectSame(best[r], b, rows[r]);
        ExpectSame(second[r], s, rows[r]);
    }
}

}  // namespace
}  // namespace KIVO::Vision::Testing
