#pragma once

#include "community/account/kivoid_service.h"
#include "core/utilities/async_processor.h"

namespace KIVO::KIVOID {

/// The account service on a device: the pages open in the system browser, and the redirect to the app's own scheme
/// comes back as the native message "OnAuthReply" (or "OnNativeViewClosed" when the user came back without one).
class NativeKIVOIDService final : public KIVOIDService {
public:
    /// `asyncProcessor` outlives the service. `openUrl` opens the system browser; by default the host's.
    NativeKIVOIDService(const KIVOIDServiceDependencies& dependencies, KIVOIDServiceOptions options,
                        Core::Utilities::AsyncProcessor& asyncProcessor,
                        std::function<void(const std::string&)> openUrl = {});

    /// The prefix and the experience: "myappcatalog".
    std::string GetScheme() const;

protected:
    std::string GetRedirectUri() override { return GetScheme() + "://authresponse"; }
    std::string ResponseMode() const override { return "query"; }
    void PrepareBrowserStep() override;
    Promise<> PerformBrowserAction(const std::string& url, const std::string& returnUrl) override;

private:
    void OnAuthReply(const std::string& response);
    void OnAuthViewClosed();
    void Unsubscribe();

    Core::Configuration::ConfigurationManager& _configurationManager;
    const Core::KivoIdSettings& _kivoidSettings;
    Ref<Core::Utilities::AsyncProcessor> _asyncProcessor;
    std::function<void(const std::string&)> _openUrl;
    /// Shared with the waiting routine, which must not outlive its flags.
    struct StepFlags {
        bool _receivedAuthData = false, _userCancelAuthData = false;
    };
    std::shared_ptr<StepFlags> _step = std::make_shared<StepFlags>();
    /// Owns the subscriptions of the current step, so that they can go without touching other subscribers.
    std::unique_ptr<Lifetime> _subscriptions;
};

}  // namespace KIVO::KIVOID
