/*
 * Reads the calling thread's processor clock and picks percentiles by nearest rank, without
 * interpolation.
 */
#include "benchmarks.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace KIVO::Bench {

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    // Ten samples at 0.99 give lround(8.91) = 9, the largest. The fraction must lie within 0 and
    // 1.
    const auto rank = samples.begin() + std::lround(fraction * static_cast<double>(samples.size() - 1));
    std::ranges::nth_element(samples, rank);
    return *rank;
}

}  // namespace KIVO::Bench
