#pragma once

#include <vector>

namespace CLI {
class App;
}

namespace KIVO::Bench {

// Each adds its sub-command.
void AddSceneBenchmark(CLI::App& app);
void AddTrackBenchmark(CLI::App& app);
void AddModelBenchmark(CLI::App& app);
void AddAppBenchmark(CLI::App& app);

/// The processor time that this thread has used, which other work on the machine does not inflate.
double ThreadMilliseconds();

/// The value that `fraction` of the samples do not exceed; 0 without samples.
double Percentile(std::vector<double> samples, double fraction);
inline double Median(std::vector<double> samples) {
    return Percentile(std::move(samples), 0.5);
}

}  // namespace KIVO::Bench
