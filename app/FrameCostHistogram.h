#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace app {

// Frame costs counted in buckets half a percent wide, from a microsecond to ten seconds:
// the percentiles of any number of frames in a fixed 13 KB, each within a quarter of a
// percent of the true cost, the fastest and slowest frames kept exactly. (A list of every
// frame's cost grew by 2 MB an hour of game time.)
class FrameCostHistogram {
public:
    FrameCostHistogram();

    void Add(double seconds);
    size_t count() const { return count_; }
    // The cost at fraction `q` of the sorted frames: 0.5 is the median, 1 the slowest; 0 with no frames.
    double Percentile(double q) const;
    double max() const { return max_; }

private:
    std::vector<std::uint32_t> counts_;
    size_t count_ = 0;
    double min_ = 0;
    double max_ = 0;
};

}  // namespace app
