#pragma once

#include <memory>

#include "base/promise.h"
#include "core/network/http_response.h"
#include "engine/scene/component.h"

namespace KIVO::Core::Network {

class HTTPRequestConfig;
namespace Caching {
class HTTPCache;
}

/// Runs the library's transfers, each as a routine on the object "RequestManager", so that every promise settles on
/// the main thread. It follows redirects itself (301, 302, 303, 307 and 308), and the web client none: at most
/// `MAX_REDIRECTS` hops, never from https to http, and a hop to another origin drops the headers that carry
/// credentials. A 303 is followed with a GET without a body; the others keep the method and the body.
class RequestManager final : public Component {
public:
    static constexpr const char* OBJECT_NAME = "RequestManager";
    static constexpr int MAX_REDIRECTS = 5;

    /// Prepares and sends within the call. `httpCache` outlives the transfer.
    static Promise<HTTPResponse> Request(std::shared_ptr<HTTPRequestConfig> config, Caching::HTTPCache& httpCache);

protected:
    void Awake() override;

private:
    Promise<HTTPResponse> HiddenRequest(std::shared_ptr<HTTPRequestConfig> config, Caching::HTTPCache& httpCache);
    static Routine PerformRequest(std::shared_ptr<HTTPRequestConfig> config, Caching::HTTPCache* cache,
                                  Promise<HTTPResponse> promise, int hopsLeft);
};

}  // namespace KIVO::Core::Network
