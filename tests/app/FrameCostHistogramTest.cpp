#include "app/FrameCostHistogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(FrameCostHistogram, PercentilesOfManyFramesAreWithinAQuarterPercentAndTheEndsExact)
{
    // Costs from under a microsecond to past ten seconds, as a run meets them.
    std::vector<double> costs;
    for (int i = 0; i < 20000; ++i) costs.push_back(4e-7 * (1.0 + double((i * 7919) % 20000)) * (i % 97 == 0 ? 100 : 1));
    costs.push_back(12.5);
    app::FrameCostHistogram histogram;
    EXPECT_EQ(histogram.Percentile(0.5), 0.0);
    for (double c : costs) histogram.Add(c);
    std::sort(costs.begin(), costs.end());
    EXPECT_EQ(histogram.count(), costs.size());
    EXPECT_EQ(histogram.Percentile(0), costs.front());
    EXPECT_EQ(histogram.Percentile(1), 12.5);
    EXPECT_EQ(histogram.max(), 12.5);
    for (double q : {0.01, 0.25, 0.5, 0.9, 0.99, 0.999}) {
        SCOPED_TRACE(q);
        const double truth = costs[size_t(q * double(costs.size() - 1) + 0.5)];
        // The first bucket holds everything under a microsecond, so small costs are judged absolutely.
        EXPECT_NEAR(histogram.Percentile(q), truth, std::max(truth * 0.0025, 1e-6));
    }
}

}  // namespace
