#include "community/account/native_kivoid_service.h"

#include "base/log.h"
#include "core/native/web_browser.h"
#include "engine/host/host.h"
#include "engine/routine.h"

namespace KIVO::KIVOID {

namespace {

Routine WaitForReply(std::shared_ptr<const bool> received, std::shared_ptr<const bool> cancelled, Promise<> done) {
    co_await Until([received, cancelled] { return *received || *cancelled; });
    done.Resolve();
}

}  // namespace

NativeKIVOIDService::NativeKIVOIDService(const KIVOIDServiceDependencies& dependencies, KIVOIDServiceOptions options,
                                         Core::Utilities::AsyncProcessor& asyncProcessor,
                                         std::function<void(const std::string&)> openUrl)
    : KIVOIDService(dependencies, std::move(options)),
      _configurationManager(dependencies.configurationManager),
      _kivoidSettings(dependencies.kivoidSettings),
      _asyncProcessor(asyncProcessor),
      _openUrl(std::move(openUrl)) {
    if (!_openUrl) _openUrl = [](const std::string& url) { CurrentHost().OpenUrl(url); };
}

std::string NativeKIVOIDService::GetScheme() const {
    const auto& configuration = _configurationManager.applicationConfiguration;
    return _kivoidSettings._urlSchemePrefixIdentifier + (configuration ? configuration->Experience() : "");
}

void NativeKIVOIDService::PrepareBrowserStep() {
    Unsubscribe();
    _subscriptions = std::make_unique<Lifetime>();
    _asyncProcessor->OnAuthEvent.Subscribe(*_subscriptions, [this](const std::string& reply) { OnAuthReply(reply); });
    _asyncProcessor->OnViewClosedEvent.Subscribe(*_subscriptions, [this] { OnAuthViewClosed(); });
    _asyncProcessor->OpenNativeBrowserView();
    // A step that is still waiting shares its flags with this one, so that the one reply or close ends both; only
    // once a step has ended does the next one get a fresh pair.
    if (_step->_receivedAuthData || _step->_userCancelAuthData) _step = std::make_shared<StepFlags>();
    _authDictionary.clear();
    _authRequestDataText.clear();
}

void NativeKIVOIDService::Unsubscribe() {
    _subscriptions.reset();
}

Promise<> NativeKIVOIDService::PerformBrowserAction(const std::string& url, const std::string&) {
    Log::Info("Opening url:" + AddressForLog(url));
    _openUrl(url);
    Promise<> done;
    const std::shared_ptr<StepFlags> step = _step;
    _asyncProcessor->StartRoutine(WaitForReply(std::shared_ptr<const bool>(step, &step->_receivedAuthData),
                                               std::shared_ptr<const bool>(step, &step->_userCancelAuthData), done));
    return done;
}

void NativeKIVOIDService::OnAuthReply(const std::string& response) {
    if (!response.empty()) {
        _authRequestDataText = response;
        try {
            _authDictionary = ParseAuthReply(response);
        } catch (const KIVOIDAuthenticationException& error) {
            // Refused whole: the exchange then finds no code.
            Log::Warning(error.what());
            _authDictionary.clear();
        }
    }
    Unsubscribe();
    SmartWebBrowser::WebBrowser::DismissNativeView();
    _step->_receivedAuthData = true;
}

void NativeKIVOIDService::OnAuthViewClosed() {
    Log::Info("OnAuthViewClosed");
    _step->_userCancelAuthData = true;
    Unsubscribe();
}

}  // namespace KIVO::KIVOID
