#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app_session.h"
#include "base/files.h"
#include "base/log.h"
#include "base/paths.h"
#include "benchmarks.h"
#include "child_program.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Bench {
namespace {

using std::chrono::seconds;
using Clock = std::chrono::steady_clock;

/// What the app logs as it enters the warning screen's state.
constexpr const char* WARNING_ENTERED = "OmniMobile.TrackState() called catalogstart";
constexpr const char* PACKAGED_ORIGIN = "127.0.0.1:28443";
constexpr const char* PACKAGED_PORT = "28443";

struct Options {
    int warmStarts = 3;
    int changes = 200;
    int pageReturns = 5;
    bool keep = false;  ///< leaves the run's folder, with the programs' logs, and names it
};

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

/// The resident memory of this process in megabytes: now, or the most it has had.
double ResidentMegabytes(const char* field) {
    const std::string status = ReadFile("/proc/self/status");
    const size_t at = status.find(field);
    if (at == std::string::npos) throw std::runtime_error(std::string("The kernel does not report ") + field);
    return std::stod(status.substr(at + std::string_view(field).size())) / 1024;
}

/// A folder for the run's files, removed at the end.
class Workspace {
public:
    explicit Workspace(bool keep) : _keep(keep) {
        // mkdtemp puts a unique name in place of the six letters that end its pattern.
        std::string name = (std::filesystem::temp_directory_path() / "kivo-bench-app-").string() + std::string(6, 'X');
        if (!mkdtemp(name.data())) throw std::runtime_error("Cannot make a folder for the run");
        path = name;
    }
    ~Workspace() {
        if (_keep) {
            Log::Info("The run's files are in " + path.string());
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;

private:
    bool _keep;
};

void RunTool(const std::filesystem::path& folder, const std::vector<std::string>& arguments, const std::string& name) {
    ChildProgram tool(ProgramBeside("kivo-content"), arguments, folder / (name + ".log"));
    if (tool.Wait() != 0) throw std::runtime_error("kivo-content failed:\n" + tool.Output());
}

struct ProgramStart {
    double seconds = 0;    ///< from starting the real program to its warning screen
    double megabytes = 0;  ///< its peak resident memory by then
};

/// A start of the real program on the data folder of the starts before, ended at the warning screen.
ProgramStart StartProgram(const Workspace& work, const std::filesystem::path& settings,
                          const std::filesystem::path& pages, const std::string& certificate, int number) {
    ChildProgram app(ProgramBeside("kivo-catalog"),
                     {"--settings", settings.string(), "--scene", "catalog", "--camera", "desk:" + pages.string(),
                      "--data-dir", (work.path / "program-data").string(), "--frames", "100000"},
                     work.path / fmt::format("program-{}.log", number),
                     {"SDL_VIDEODRIVER=offscreen", "KIVO_SERVICES_CERTIFICATE=" + certificate});
    const auto entered = app.WaitForOutput(WARNING_ENTERED, seconds(120));
    return {SecondsBetween(app.Started(), entered), app.PeakResidentMegabytes()};
}

/// The local services, on the packaged port when it is free: the library's own configuration addresses, which the
/// settings file does not hold, are on it, so the program starts as against its usual services. Else on another.
std::unique_ptr<ChildProgram> StartServices(const Workspace& work, bool& onPackagedPort) {
    onPackagedPort = true;
    for (const char* port : {PACKAGED_PORT, "0"}) {
        auto services = std::make_unique<ChildProgram>(
            ProgramBeside("kivo-services"),
            std::vector<std::string>{"--content", (work.path / "site").string(), "--state",
                                     (work.path / "state").string(), "--port", port},
            work.path / "services.log");
        try {
            services->WaitForOutput("Serving on", seconds(60));
            return services;
        } catch (const std::runtime_error&) {
            if (std::string_view(port) != PACKAGED_PORT) throw;
            onPackagedPort = false;
        }
    }
    return nullptr;
}

struct InProcessFigures {
    double firstModel = 0;   ///< seconds from the first page in view to its model, downloaded
    double pageToModel = 0;  ///< median seconds from a page in view to its cached model
    double frameP99 = 0, frameMedian = 0, renderP99 = 0;  ///< milliseconds
    size_t frames = 0;
    double residentAt20 = 0, residentAtEnd = 0;  ///< megabytes
};

InProcessFigures RunInProcess(const Workspace& work, const std::filesystem::path& settings,
                              const std::filesystem::path& pages, const std::string& url,
                              const std::string& certificate, const Options& options) {
    InProcessFigures figures;
    AppSession app(work.path / "app-data", settings, url, certificate, pages);
    Vision::DeskCamera& desk = app.Desk();
    desk.ToggleCatalogue();  // the catalogue is not in view until the scan screen
    app.FramesUntilShown("OkButton");
    app.Tap("OkButton");
    app.FramesUntilShown("ScanCatalogScreen");

    // From here models download and play: every frame counts.
    app.recording = true;
    desk.ToggleCatalogue();
    auto shown = Clock::now();
    app.FramesUntil([&] { return !app.ModelShown().empty(); }, "the first page's model");
    figures.firstModel = SecondsBetween(shown, Clock::now());

    // The next spread holds several products: each tap on Next changes the product.
    desk.NextSpread();
    std::string before = app.ModelShown();
    app.FramesUntil([&] { return !app.ModelShown().empty() && app.ModelShown() != before; }, "the next spread's model");
    for (int change = 1; change <= options.changes; ++change) {
        before = app.ModelShown();
        app.FramesUntilShown("NextButton");
        app.Tap("NextButton");
        app.FramesUntil([&] { return !app.ModelShown().empty() && app.ModelShown() != before; },
                        fmt::format("change of product {}", change));
        if (change == 20) figures.residentAt20 = ResidentMegabytes("VmRSS:");
    }
    figures.residentAtEnd = ResidentMegabytes("VmRSS:");
    figures.frameP99 = Percentile(app.frameMilliseconds, 0.99);
    figures.frameMedian = Median(app.frameMilliseconds);
    figures.renderP99 = Percentile(app.renderMilliseconds, 0.99);
    figures.frames = app.frameMilliseconds.size();
    app.recording = false;

    // The page taken away and put back: its model is in the cache now.
    std::vector<double> returns;
    for (int i = 0; i < options.pageReturns; ++i) {
        desk.ToggleCatalogue();
        app.FramesUntil([&] { return app.ModelShown().empty() && FindObject("ScanCatalogScreen"); }, "scanning again");
        for (int frame = 0; frame < 30; ++frame) app.NextFrame();
        desk.ToggleCatalogue();
        shown = Clock::now();
        app.FramesUntil([&] { return !app.ModelShown().empty(); }, "the page's cached model");
        returns.push_back(SecondsBetween(shown, Clock::now()));
    }
    figures.pageToModel = Median(returns);
    return figures;
}

void Run(const Options& options) {
    const Workspace work(options.keep);
    RunTool(work.path, {"demo", (work.path / "source").string()}, "demo");
    RunTool(work.path, {"pack", (work.path / "source").string(), (work.path / "site").string()}, "pack");
    const std::filesystem::path pages = work.path / "source" / "pages" / "en-gb";

    bool onPackagedPort = false;
    const std::unique_ptr<ChildProgram> services = StartServices(work, onPackagedPort);
    const std::string log = services->Output();
    const size_t origin = log.find("127.0.0.1:");
    const std::string host = log.substr(origin, log.find_first_not_of("0123456789", origin + 10) - origin);
    const std::string url = "https://" + host;
    const std::string certificate = (work.path / "state" / "certificate.pem").string();
    // The packaged settings with the port that the services took.
    std::string settingsText = ReadFile(PackagedDataFolder() / "settings.json");
    for (size_t at = settingsText.find(PACKAGED_ORIGIN); at != std::string::npos;
         at = settingsText.find(PACKAGED_ORIGIN, at + host.size()))
        settingsText.replace(at, std::string_view(PACKAGED_ORIGIN).size(), host);
    const std::filesystem::path settings = work.path / "settings.json";
    WriteFileAtomically(settings, settingsText);

    const ProgramStart cold = StartProgram(work, settings, pages, certificate, 0);
    std::vector<double> starts, programMegabytes;
    for (int i = 1; i <= options.warmStarts; ++i) {
        const ProgramStart warm = StartProgram(work, settings, pages, certificate, i);
        starts.push_back(warm.seconds);
        programMegabytes.push_back(warm.megabytes);
    }

    const InProcessFigures figures = RunInProcess(work, settings, pages, url, certificate, options);
    fmt::print(R"({{"warm_start_s":{:.3f},"cold_start_s":{:.3f},"page_to_model_s":{:.3f},"first_model_s":{:.3f},)"
               R"("frame_cpu_p99_ms":{:.2f},"frame_cpu_median_ms":{:.2f},"render_cpu_p99_ms":{:.2f},"frames":{},)"
               R"("peak_rss_mb":{:.1f},"program_rss_at_warning_mb":{:.1f},"rss_growth_pct":{:.2f},"changes":{},)"
               R"("services_on_packaged_port":{}}})"
               "\n",
               Median(starts), cold.seconds, figures.pageToModel, figures.firstModel, figures.frameP99,
               figures.frameMedian, figures.renderP99, figures.frames, ResidentMegabytes("VmHWM:"),
               Median(programMegabytes), 100 * (figures.residentAtEnd / figures.residentAt20 - 1), options.changes,
               onPackagedPort);
}

}  // namespace

void AddAppBenchmark(CLI::App& app) {
    static Options options;
    CLI::App* command = app.add_subcommand(
        "app", "The whole app against the local services: starts, a page to its model, frames and memory");
    command->add_option("--warm-starts", options.warmStarts, "Warm starts of the program after the cold one")
        ->check(CLI::PositiveNumber);
    command->add_option("--changes", options.changes, "Changes of product; memory is compared at the 20th and last")
        ->check(CLI::Range(21, 100000));
    command->add_flag("--keep", options.keep, "Keep the run's folder with the programs' logs");
    command->callback([] { Run(options); });
}

}  // namespace KIVO::Bench
