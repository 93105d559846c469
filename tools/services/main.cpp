#include <csignal>

#include <CLI/CLI.hpp>

#include "base/paths.h"
#include "services/local_services.h"

namespace {

constexpr int DEFAULT_PORT = 28443;
/// The search key of the packaged settings: 40 letters and digits, as the real service's keys are.
constexpr const char* DEFAULT_SEARCH_KEY = "LocalSearchKey00000000000000000000000000";

void ServeUntilSignalled(const KIVO::Services::ServicesOptions& options) {
    // Blocked before any thread starts, so that the signals reach this one only.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const KIVO::Services::LocalServices services(options);
    fmt::print("Serving on {} with the certificate {}\n", services.Url(), services.CertificateFile().string());
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path buildFolder = KIVO::ProgramFolder().parent_path();
    KIVO::Services::ServicesOptions options{.stateFolder = buildFolder / "services",
                                            .contentFolder = buildFolder / "demo/site",
                                            .searchKey = DEFAULT_SEARCH_KEY,
                                            .port = DEFAULT_PORT};

    CLI::App app("The web services of Kivo Catalog, on a loopback port.");
    app.option_defaults()->always_capture_default();
    app.add_option("--content", options.contentFolder, "The tree that `kivo-content pack` wrote");
    app.add_option("--search-key", options.searchKey, "What the search service expects in x-api-key");
    app.add_option("--state", options.stateFolder, "Where the certificate is kept");
    app.add_option("--port", options.port, "The port; 0 takes a free one")->check(CLI::Range(0, 65535));
    CLI11_PARSE(app, argc, argv);

    try {
        ServeUntilSignalled(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "kivo-services: {}\n", error.what());
        return 1;
    }
}
