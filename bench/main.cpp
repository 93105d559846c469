/*
 * Registers the benchmark subcommands and demands one of them. The callbacks run inside parse, so
 * an exception thrown by a benchmark is caught here, logged and turned into exit code 1.
 */
#include <CLI/CLI.hpp>

#include "base/log.h"
#include "benchmarks.h"

int main(int argc, char** argv) {
    CLI::App app("Benchmarks of Kivo Catalog. Each prints a line of JSON last. Use the release build.", "kivo-bench");
    app.require_subcommand(1);
    KIVO::Bench::AddSceneBenchmark(app);
    KIVO::Bench::AddTrackBenchmark(app);
    KIVO::Bench::AddModelBenchmark(app);
    KIVO::Bench::AddAppBenchmark(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    } catch (const std::exception& error) {
        KIVO::Log::Error(error.what());
        return 1;
    }
    return 0;
}
