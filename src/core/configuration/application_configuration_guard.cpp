/*
 * Compares each configuration with the running app and shows or closes two alerts to match: one
 * for the kill switch, one for a version that is too old. The pointers `_minVersionAlert` and
 * `_killSwitchAlert` record which alerts are up, so a repeated check with the same result changes
 * nothing. That matters because the manager raises its change event even when the remote had
 * nothing new. Both alerts come from one small pool that is built when first needed.
 */
#include "core/configuration/application_configuration_guard.h"

#include <stdexcept>

#include "core/app_info.h"
#include "core/configuration/configuration_manager.h"
#include "engine/resources.h"
#include "engine/templates.h"

namespace KIVO::Core::Configuration {

ApplicationConfigurationGuard::ApplicationConfigurationGuard(ConfigurationManager& configurationManager,
                                                             std::string alertPopupPath, Transform* parent)
    : _alertPopupPath(std::move(alertPopupPath)), _parent(parent) {
    // The loaded configuration is checked first, since the event only reports later ones.
    GuardApplicationConfiguration(*configurationManager.applicationConfiguration);
    configurationManager.ApplicationConfigurationChanged.Subscribe(
        this, &ApplicationConfigurationGuard::GuardApplicationConfiguration);
}

ApplicationConfigurationGuard::State ApplicationConfigurationGuard::CheckForMinVersion(
    const ApplicationConfiguration& configuration, const Version& appVersion) {
    const auto& minimum = configuration.MinimumVersion();
    // An app at 1.4 with a minimum of 1.5 is too old; at exactly 1.5 it is fine, as it is when no
    // minimum is set.
    return minimum && appVersion < *minimum ? State::ShowTooOldVersion : State::Ok;
}

ApplicationConfigurationGuard::State ApplicationConfigurationGuard::CheckForKillSwitch(
    const ApplicationConfiguration& configuration) {
    return configuration.KillSwitch() ? State::ShowKillSwitch : State::Ok;
}

ApplicationConfigurationGuard::Dialog ApplicationConfigurationGuard::CreateDialogFromState(
    State state, const ApplicationConfiguration& configuration) {
    switch (state) {
        case State::ShowKillSwitch: return {configuration.KillSwitchTitle(), configuration.KillSwitchMessage()};
        case State::ShowTooOldVersion:
            return {configuration.MinimumVersionTitle(), configuration.MinimumVersionMessage()};
        case State::Ok: throw std::logic_error("Cannot create a dialog from the ok state.");
    }
    throw std::logic_error("Unknown state received: '" + std::to_string(static_cast<int>(state)) + "'");
}

AlertPopup* ApplicationConfigurationGuard::TakeAlert() {
    // Built on first use, so the template is not loaded while no alert is needed.
    if (!_alertPool) {
        _alertPool = std::make_unique<Utilities::ObjectPool<AlertPopup>>(
            std::shared_ptr<const Template>(Resources().Load<Template>(_alertPopupPath)), _parent, ALERT_POOL_SIZE);
    }
    return _alertPool->GetFirstAvailable();
}

void ApplicationConfigurationGuard::GuardApplicationConfiguration(const ApplicationConfiguration& configuration) {
    const Version appVersion = Version::Parse(AppInfo::Current().version);
    const State versionState = CheckForMinVersion(configuration, appVersion);
    // Closing and forgetting go together: a leftover pointer would keep the next alert from being
    // shown.
    if (versionState == State::Ok && _minVersionAlert) {
        _minVersionAlert->Close();
        _minVersionAlert = nullptr;
    } else if (versionState == State::ShowTooOldVersion && !_minVersionAlert) {
        // Without a free alert nothing is recorded, so the next configuration tries again.
        if (AlertPopup* alert = TakeAlert()) {
            const Dialog dialog = CreateDialogFromState(versionState, configuration);
            alert->Show(dialog.Title, dialog.Message);
            _minVersionAlert = alert;
        }
    }
    // Checked apart from the version, so both alerts can be up at once; the pool's size of two
    // covers that.
    const State killState = CheckForKillSwitch(configuration);
    if (killState == State::ShowKillSwitch && !_killSwitchAlert) {
        if (AlertPopup* alert = TakeAlert()) {
            const Dialog dialog = CreateDialogFromState(killState, configuration);
            alert->Show(dialog.Title, dialog.Message);
            _killSwitchAlert = alert;
        }
    } else if (killState == State::Ok && _killSwitchAlert) {
        _killSwitchAlert->Close();
        _killSwitchAlert = nullptr;
    }
}

}  // namespace KIVO::Core::Configuration
