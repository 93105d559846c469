#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/ordered_map.h"
#include "core/network/network_constants.h"

namespace KIVO {
class MultipartForm;
}

namespace KIVO::Core::Network {

/// One in-house request. The runner and the authentication provider change it while it is in flight, so it is
/// shared: hold it by `shared_ptr`.
class HTTPRequestConfig {
public:
    using AbortDel = std::function<void()>;

    /// `uri` is absolute and holds no parameters of `params`; `headers` and `params` may be null.
    HTTPRequestConfig(HTTPMethod method, std::string uri, std::optional<std::string> data,
                      std::shared_ptr<const MultipartForm> form, std::shared_ptr<HeaderMap> headers,
                      std::shared_ptr<StringMap> params, bool cache, bool authenticate, int requiredAuthorizationLevel,
                      SpecialNetworkObjectHandling specialNetworkObjectHandling);

    HTTPMethod Method() const { return _method; }
    const std::string& Uri() const { return _uri; }
    const std::optional<std::string>& Data() const { return _data; }
    const std::shared_ptr<const MultipartForm>& Form() const { return _form; }
    const std::shared_ptr<StringMap>& Params() const { return _params; }
    bool Cache() const { return _cache; }
    bool Authenticate() const { return _authenticate; }
    int RequiredAuthorizationLevel() const { return _requiredAuthorizationLevel; }
    SpecialNetworkObjectHandling GetSpecialNetworkObjectHandling() const { return _specialNetworkObjectHandling; }

    /// The address fetched, and the memory cache's key: the URI with the parameters in their order, each key and
    /// value percent-encoded where it would change the query, joined with "&" to a query that the URI has already.
    std::string FullUri() const;

    /// May be null; the authentication provider makes it when it signs.
    std::shared_ptr<HeaderMap> Headers;
    /// The running transfer's abort; set by the runner.
    AbortDel AbortInt;
    bool HasBeenAborted = false;

    /// Marks the request, and stops the transfer if it runs.
    void Abort();

private:
    HTTPMethod _method;
    std::string _uri;
    std::optional<std::string> _data;
    std::shared_ptr<const MultipartForm> _form;
    std::shared_ptr<StringMap> _params;
    bool _cache;
    bool _authenticate;
    int _requiredAuthorizationLevel;
    SpecialNetworkObjectHandling _specialNetworkObjectHandling;
};

}  // namespace KIVO::Core::Network
