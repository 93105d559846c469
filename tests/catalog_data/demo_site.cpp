/*
 * Makes the demo catalogue with the content tool on first use and sets up engines that read it
 * through the local services. `DemoSite` gives the packed folder, which the fixture hands to the
 * services as their content. The constructor and `Restart` both go through `Configure`, so a
 * restarted engine gets the same addresses, certificate, time-out and archive cache as the first.
 * The fault helpers script the services, and a stall also shortens the engine's own time-out,
 * which `ClearScripts` undoes.
 */
#include "catalog_data/demo_site.h"

#include <cstdlib>
#include <stdexcept>

#include "base/files.h"
#include "catalog_data/assets/ab_asset_system.h"
#include "catalog_data/assets/catalogue_app_config.h"
#include "engine/assets/asset_archives.h"
#include "engine/scene/scene_object.h"
#include "engine/web/web_request.h"

namespace KIVO::Testing {

const std::filesystem::path& DemoSite() {
    static const TempFolder folder;  // the program's tests share it; it goes when the program ends
    static const std::filesystem::path site = [] {
        const TempFolder* const made = &folder;
        // The tool only makes the data here; what a thread checker finds in it belongs to its own tests.
        const std::string tool = std::string("TSAN_OPTIONS=report_bugs=0 ") + KIVO_CONTENT_PROGRAM;
        // Both commands write to the same log and each starts it afresh, so the error below quotes
        // the command that failed.
        const std::string quiet = " > " + (*made / "log.txt").string() + " 2>&1";
        // `pack` reads what `demo` wrote and runs only if that ended with status 0. A throw leaves
        // `site` uninitialised, so the next call to `DemoSite` would run the tool again.
        if (std::system((tool + " demo " + (*made / "source").string() + quiet).c_str()) != 0 ||
            std::system(
                (tool + " pack " + (*made / "source").string() + " " + (*made / "site").string() + quiet).c_str()) != 0)
            throw std::runtime_error("The content tool failed: " + TryReadFile(*made / "log.txt").value_or(""));
        return folder / "site";
    }();
    return site;
}

DemoSiteTest::DemoSiteTest() {
    Configure();
}

void DemoSiteTest::Restart() {
    RestartEngine();
    Configure();
}

void DemoSiteTest::Configure() {
    WebDefaults().extraCaFile = services.CertificateFile();
    WebDefaults().stallTimeout = PATIENT_STALL_TIMEOUT;
    const std::string base = services.Url("/assets/");
    Catalog::ABPaths::SetBaseUrls(base, base, base);
    Archives().SetCurrentCache(dataFolder / Catalog::ABPaths::assetbundlesCacheFolder);
}

Catalog::ABDownloader& DemoSiteTest::MakeDownloader() {
    // The configuration is read from disk, not fetched, so a test that counts requests starts from
    // zero.
    Catalog::CatalogueAppConfigManager::InitAppConfigDataFromText(
        ReadFile(DemoSite() / Catalog::AssetPath::appConfigFilename));
    SceneObject& object = SceneObject::Create("Downloader");
    auto& downloader = object.AddComponent<Catalog::ABDownloader>();
    downloader.assetSystem = &object.AddComponent<Catalog::ABAssetSystem>();
    return downloader;
}

int DemoSiteTest::ArchiveRequests() const {
    int count = 0;
    for (const auto& request : services.Requests(DEMO_ANIMATIONS + "*"))
        if (!request.path.ends_with(".json")) ++count;
    return count;
}

void DemoSiteTest::StallOnce(const std::string& pattern) {
    services.Stall(pattern, 1);
    WebDefaults().stallTimeout = SCRIPTED_STALL_TIMEOUT;
}

// The scripts capture `this`, so the list must not outlive the fixture. Each fault is used up by
// one answer, but the stall's short time-out stays until `ClearScripts`.
std::vector<DemoSiteTest::TransferFault> DemoSiteTest::TransferFaults() {
    return {
        {"500", [this](const std::string& path) { services.Fail(path, 500, 1); }},
        {"404", [this](const std::string& path) { services.Fail(path, 404, 1); }},
        {"dropped", [this](const std::string& path) { services.Drop(path, 1); }},
        {"cut body", [this](const std::string& path) { services.CutBody(path, 1); }},
        {"stall", [this](const std::string& path) { StallOnce(path); }},
        {"html", [this](const std::string& path) { services.Answer(path, Services::Response::Html("<p>Sign in"), 1); }},
    };
}

void DemoSiteTest::ClearScripts() {
    services.ClearScripts();
    WebDefaults().stallTimeout = PATIENT_STALL_TIMEOUT;
}

}  // namespace KIVO::Testing
