#pragma once

#include <filesystem>
#include <string>

#include "catalog_data/assets/ab_downloader.h"
#include "services/local_services.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {

/// The demo catalogue, drawn and packed once for the whole program: read-only for the tests.
const std::filesystem::path& DemoSite();

inline const std::string DEMO_ANIMATIONS = "/assets/assetbundles/animations/version1/android/";

/// An engine beside the local services, which serve the demo catalogue; the asset service's three deployments all
/// point at them, and archives are cached in the data folder's "assetbundlescache".
class DemoSiteTest : public EngineTest {
protected:
    DemoSiteTest();

    /// A new engine on the same data folder, set up again; the services stay.
    void Restart();
    /// An object with an asset system and a downloader, with the demo's app configuration installed.
    Catalog::ABDownloader& MakeDownloader();
    /// Of the requests that the services got, those below `DEMO_ANIMATIONS` that are archives (no ".json").
    int ArchiveRequests() const;

    TempFolder state;
    Services::LocalServices services{{.stateFolder = state.Path(), .contentFolder = DemoSite(), .searchKey = "demo"}};

private:
    void Configure();
};

}  // namespace KIVO::Testing
