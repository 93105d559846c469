#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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
    /// Holds up the next request to `pattern` for good. Requests made from now on give up after a few quiet
    /// seconds, so that stall ends as a failure; `ClearScripts` gives them the patient time-out again.
    void StallOnce(const std::string& pattern);
    /// Forgets every scripted fault and lets requests wait long again.
    void ClearScripts();

    /// One way in which the next answer for a path goes wrong on the wire.
    struct TransferFault {
        const char* name;
        std::function<void(const std::string& path)> script;
    };
    /// Error statuses, a dropped connection, a cut body, a stall and a sign-in page where data was asked for.
    std::vector<TransferFault> TransferFaults();

    /// A request that no script holds up is never given up on, however loaded the machine: a loopback answer
    /// can be quiet for seconds when many sanitized test programs share the processors.
    static constexpr float PATIENT_STALL_TIMEOUT = 60;
    static constexpr float SCRIPTED_STALL_TIMEOUT = 4;

    TempFolder state;
    Services::LocalServices services{{.stateFolder = state.Path(), .contentFolder = DemoSite(), .searchKey = "demo"}};

private:
    void Configure();
};

}  // namespace KIVO::Testing
