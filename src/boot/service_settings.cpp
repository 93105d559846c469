/*
 * Ties the service settings to keys of the settings file and later spreads the values over the
 * layers that use them. `Declare` only pairs keys with fields; once the file has been read,
 * `InstallServices` stores a copy for the engine and passes the parts on. Scenes built afterwards
 * get that copy from `InstalledServices`.
 */
#include "boot/service_settings.h"

#include "app_support/connection_monitor.h"
#include "app_support/product_registration/product_registration_service.h"
#include "boot/settings_file.h"
#include "community/common/community_install.h"
#include "core/root/kivo_root.h"
#include "engine/engine_local.h"
#include "engine/web/web_request.h"
#include "ui_kit/ui_kit_install.h"

namespace KIVO::Boot {

// The fields are filled when the file is read, so this object must stay in place until then.
void ServiceSettings::Declare(SettingsFile& file) {
    file.Declare("services.extraCaFile", extraCaFile, "a PEM file of one more certificate authority to trust");
    file.Declare("services.camera", camera, "desk, webcam[:N], video:FILE or folder:DIR");
    file.Declare("services.catalog", catalog,
                 "the catalogue's asset tree, search service and its key, and the resizer");
    file.Declare("services.productRegistrationUrl", productRegistrationUrl, "product registration, worldwide");
    file.Declare("services.productRegistrationRegionalUrl", productRegistrationRegionalUrl,
                 "product registration, in the regional deployment");
    // The account fields are declared one by one, whereas the catalogue and community settings
    // each go under a single key as a whole.
    file.Declare("services.account.guestClientId", account.guestClientId, "the guest-registration client");
    file.Declare("services.account.guestClientSecret", account.guestClientSecret, "its secret; never logged");
    file.Declare("services.account.identityServiceUrl", account.identityServiceUrl, "the identity service");
    file.Declare("services.account.loopbackHomePage", account.loopbackHomePage,
                 "where the loopback login's answer page sends the browser");
    file.Declare("services.community", community, "the community services' addresses and the score key");
    file.Declare("services.connectivityCheckUrl", connectivityCheckUrl,
                 "a page that answers whenever the internet does, for the app's network monitor");
}

void InstallServices(const ServiceSettings& settings) {
    // Copied, so the caller's settings need not outlive this call.
    EngineLocal<ServiceSettings>() = settings;
    // An empty path leaves the web client's own setting alone. The catalogue scene may still
    // replace it from the environment, as it is built later.
    if (!settings.extraCaFile.empty()) WebDefaults().extraCaFile = settings.extraCaFile;
    Catalog::InstallCatalogServices(settings.catalog);
    Core::ProductRegistration::ProductRegistrationHosts::Set(settings.productRegistrationUrl,
                                                             settings.productRegistrationRegionalUrl);
    Core::InstallUiKit();
    KIVOID::InstallAccountSteps(settings.account);
    // The registration services come before the community ones, which keep a step that is filled already.
    Core::KivoRoot::InstallSteps().codeSharingRegistrationRewards = [](Core::KivoRoot& root) {
        Core::ProductRegistration::AddProductRegistrationServices(root);
    };
    Community::InstallCommunityServices(settings.community);
    App::ConnectionMonitor::SetCheckUrl(settings.connectivityCheckUrl);
}

const ServiceSettings& InstalledServices() {
    return EngineLocal<ServiceSettings>();
}

}  // namespace KIVO::Boot
