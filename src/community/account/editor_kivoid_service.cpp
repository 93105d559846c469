/*
 * Runs a browser login step through a loopback listener. GetRedirectUri binds the listener and
 * returns its address for the request; PerformBrowserAction then opens the page, waits in a
 * routine until the listener is done, and parses the posted body into the reply dictionary. The
 * two share the current listener, so the redirect address must be obtained before the browser
 * action.
 */
#include "community/account/editor_kivoid_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/log.h"
#include "engine/host/host.h"
#include "engine/routine.h"

namespace KIVO::KIVOID {

namespace {

// Both parameters are taken by value, so the coroutine's frame keeps the listener and the promise
// across suspensions.
Routine WaitForListener(std::shared_ptr<LoopbackListener> listener, Promise<> done) {
    co_await Until([listener] { return listener->IsDone(); });
    done.Resolve();
}

}  // namespace

EditorKIVOIDService::EditorKIVOIDService(const KIVOIDServiceDependencies& dependencies, KIVOIDServiceOptions options,
                                         Core::Utilities::AsyncProcessor& asyncProcessor,
                                         const Core::EditorLoginSettings& editorLoginSettings, std::string homePage,
                                         std::function<void(const std::string&)> openUrl)
    : KIVOIDService(dependencies, std::move(options)),
      _asyncProcessor(asyncProcessor),
      _editorLoginSettings(editorLoginSettings),
      _homePage(std::move(homePage)),
      _openUrl(std::move(openUrl)) {
    if (!_openUrl) _openUrl = [](const std::string& url) { CurrentHost().OpenUrl(url); };
}

EditorKIVOIDService::~EditorKIVOIDService() {
    // A waiting routine shares the listener, so dropping this pointer alone wouldn't end the wait.
    if (_listener) _listener->Stop();
}

bool EditorKIVOIDService::PortInUse(int port) {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Without a probe socket the port counts as free, and the listener's own bind decides.
    if (probe < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

std::string EditorKIVOIDService::GetRedirectUri() {
    // Stopped before the ports are probed, since the older listener may hold one of them.
    if (_listener) _listener->Stop();
    for (const int port : _editorLoginSettings.supportedPorts) {
        // The range test precedes the cast to 16 bits, where 65536 would wrap to 0.
        if (port <= 0 || port > 65535 || PortInUse(port)) continue;
        try {
            _listener = std::make_shared<LoopbackListener>(port, _homePage);
        } catch (const std::runtime_error&) {
            continue;  // taken between the probe and the bind
        }
        return "http://127.0.0.1:" + std::to_string(port);
    }
    // An empty port list ends here too.
    throw KIVOIDAuthenticationException("All supported ports in use");
}

std::string EditorKIVOIDService::GetRedirectUriWithoutStep() {
    if (_editorLoginSettings.supportedPorts.empty()) throw KIVOIDAuthenticationException("All supported ports in use");
    return "http://127.0.0.1:" + std::to_string(_editorLoginSettings.supportedPorts.front());
}

Promise<> EditorKIVOIDService::PerformBrowserAction(const std::string& url, const std::string&) {
    Log::Info("Opening url:" + AddressForLog(url));
    // Cleared first, so a step that fails or is still waiting can't expose the previous reply.
    _authDictionary.clear();
    _authRequestDataText.clear();
    // The continuation holds this copy, so it reads its own step's body even if a later
    // GetRedirectUri has replaced the member.
    const std::shared_ptr<LoopbackListener> listener = _listener;
    if (!listener) return Promise<>::Rejected(KIVOIDAuthenticationException("No loopback listener was started"));
    _openUrl(url);
    Promise<> waited;
    _asyncProcessor->StartRoutine(WaitForListener(listener, waited));
    return waited.Then(this, [this, listener] {
        _authRequestDataText = listener->Body();
        _authDictionary = ParseAuthReply(_authRequestDataText);
    });
}

}  // namespace KIVO::KIVOID
