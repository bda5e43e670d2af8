#include "app/FrameCostHistogram.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr double kLowest = 1e-6;    // seconds; anything faster shares the first bucket
constexpr double kHighest = 10.0;   // seconds; anything slower shares the last
constexpr double kWidth = 1.005;    // each bucket's upper edge over its lower

const double kLogWidth = std::log(kWidth);
const size_t kBuckets = size_t(std::ceil(std::log(kHighest / kLowest) / kLogWidth)) + 1;

size_t BucketOf(double seconds)
{
    if (!(seconds > kLowest)) return 0;
    return std::min(kBuckets - 1, size_t(std::log(seconds / kLowest) / kLogWidth));
}
}  // namespace

FrameCostHistogram::FrameCostHistogram() : counts_(kBuckets, 0) {}

void FrameCostHistogram::Add(double seconds)
{
    ++counts_[BucketOf(seconds)];
    min_ = count_ == 0 ? seconds : std::min(min_, seconds);
    max_ = count_ == 0 ? seconds : std::max(max_, seconds);
    ++count_;
}

double FrameCostHistogram::Percentile(double q) const
{
    if (count_ == 0) return 0;
    const size_t at = std::min(count_ - 1, size_t(std::clamp(q, 0.0, 1.0) * double(count_ - 1) + 0.5));
    if (at == 0) return min_;
    if (at == count_ - 1) return max_;
    size_t seen = 0;
    size_t bucket = 0;
    while (seen + counts_[bucket] <= at) seen += counts_[bucket++];
    // The bucket's geometric middle, never outside what was seen.
    return std::clamp(kLowest * std::exp((double(bucket) + 0.5) * kLogWidth), min_, max_);
}

}  // namespace app
