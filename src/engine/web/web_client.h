#pragma once

#include <memory>
#include <vector>

#include "base/lifetime.h"

namespace KIVO {

class WebRequest;
namespace Detail {
struct WebTransfer;
class CurlWorker;
}  // namespace Detail

/// The running engine's one libcurl multi handle and the thread that drives it. Requests are handed to the thread
/// and their outcome comes back in the frame's `publish` step. Ending the client ends every transfer; a request that
/// was still in flight then reads as aborted, without its `Done` promise settling.
class WebClient {
public:
    static WebClient& Current();

    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    void Start(std::shared_ptr<WebRequest> request);
    /// Wakes the thread, which then ends the transfers that were asked to abort.
    void Wake();
    int InFlight() const { return static_cast<int>(_requests.size()); }

private:
    void Publish();

    std::unique_ptr<Detail::CurlWorker> _worker;
    std::vector<std::shared_ptr<WebRequest>> _requests;  ///< sent and not yet published as done, oldest first
    Lifetime _lifetime;
};

}  // namespace KIVO
