#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/lifetime.h"
#include "base/version.h"
#include "core/ui/alert_popup.h"
#include "core/utilities/object_pool.h"

namespace KIVO::Core::Configuration {

class ApplicationConfiguration;
class ConfigurationManager;

/// Switches the app off while the configuration's kill switch is on, and asks for an update while the app is older
/// than the configuration's minimum version: each shows an alert that a later configuration closes again.
class ApplicationConfigurationGuard : public Tracked {
public:
    static constexpr int ALERT_POOL_SIZE = 2;
    enum class State { ShowKillSwitch = 0, ShowTooOldVersion = 1, Ok = 2 };
    struct Dialog {
        std::optional<std::string> Title, Message;
    };

    /// Checks the loaded configuration at once and every changed one after. The alerts are copies of the template
    /// at `alertPopupPath` under `parent`, which outlives the guard.
    ApplicationConfigurationGuard(ConfigurationManager& configurationManager, std::string alertPopupPath,
                                  Transform* parent);

    void GuardApplicationConfiguration(const ApplicationConfiguration& configuration);
    static State CheckForMinVersion(const ApplicationConfiguration& configuration, const Version& appVersion);
    static State CheckForKillSwitch(const ApplicationConfiguration& configuration);
    static Dialog CreateDialogFromState(State state, const ApplicationConfiguration& configuration);

    AlertPopup* KillSwitchAlert() const { return _killSwitchAlert.Get(); }
    AlertPopup* MinVersionAlert() const { return _minVersionAlert.Get(); }

private:
    AlertPopup* TakeAlert();

    std::string _alertPopupPath;
    Transform* _parent;
    std::unique_ptr<Utilities::ObjectPool<AlertPopup>> _alertPool;
    Ref<AlertPopup> _killSwitchAlert, _minVersionAlert;
};

}  // namespace KIVO::Core::Configuration
