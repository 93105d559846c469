#pragma once

#include "community/account/kivoid_service.h"
#include "community/account/loopback_listener.h"
#include "core/utilities/async_processor.h"

namespace KIVO::KIVOID {

/// The account service on a developer's machine, which has no app scheme: the pages open in the default browser with
/// a redirect to a loopback listener on the first free supported port, and the account pages post their reply there.
class EditorKIVOIDService final : public KIVOIDService {
public:
    /// `asyncProcessor` hosts the routine that waits for the listener; it and `editorLoginSettings` outlive the
    /// service. `homePage` is where the answer page sends the browser; `openUrl` opens it, by default the host's.
    EditorKIVOIDService(const KIVOIDServiceDependencies& dependencies, KIVOIDServiceOptions options,
                        Core::Utilities::AsyncProcessor& asyncProcessor,
                        const Core::EditorLoginSettings& editorLoginSettings, std::string homePage,
                        std::function<void(const std::string&)> openUrl = {});
    /// Ends a listener that still waits.
    ~EditorKIVOIDService() override;

    /// True when something answers a connection to 127.0.0.1 on `port`.
    static bool PortInUse(int port);

protected:
    /// Binds the listener of the step that follows, ending an older one that still waits.
    std::string GetRedirectUri() override;
    std::string ResponseMode() const override { return "form_post"; }
    Promise<> PerformBrowserAction(const std::string& url, const std::string& returnUrl) override;
    /// The first supported port's address, bound by nothing: no browser comes back to it.
    std::string GetRedirectUriWithoutStep() override;

private:
    Ref<Core::Utilities::AsyncProcessor> _asyncProcessor;
    const Core::EditorLoginSettings& _editorLoginSettings;
    std::string _homePage;
    std::function<void(const std::string&)> _openUrl;
    /// The latest step's listener; a waiting routine shares it.
    std::shared_ptr<LoopbackListener> _listener;
};

}  // namespace KIVO::KIVOID
