#include "core/network/http_request_config.h"

#include "core/utilities/uri_extension.h"

namespace KIVO::Core::Network {

HTTPRequestConfig::HTTPRequestConfig(HTTPMethod method, std::string uri, std::optional<std::string> data,
                                     std::shared_ptr<const MultipartForm> form, std::shared_ptr<HeaderMap> headers,
                                     std::shared_ptr<StringMap> params, bool cache, bool authenticate,
                                     int requiredAuthorizationLevel,
                                     SpecialNetworkObjectHandling specialNetworkObjectHandling)
    : Headers(std::move(headers)),
      _method(method),
      _uri(std::move(uri)),
      _data(std::move(data)),
      _form(std::move(form)),
      _params(std::move(params)),
      _cache(cache),
      _authenticate(authenticate),
      _requiredAuthorizationLevel(requiredAuthorizationLevel),
      _specialNetworkObjectHandling(specialNetworkObjectHandling) {}

std::string HTTPRequestConfig::FullUri() const {
    if (!_params || _params->empty()) return _uri;
    using Extensions::URIExtension::EscapeQueryPart;
    const Extensions::UriParts parts = Extensions::UriParts::Parse(_uri);
    std::string query = parts.query.size() > 1 ? parts.query + "&" : "?";
    bool first = true;
    for (const auto& [key, value] : *_params) {
        if (!first) query += "&";
        first = false;
        query += EscapeQueryPart(key) + "=" + EscapeQueryPart(value);
    }
    return parts.WithoutQuery() + query + parts.fragment;
}

void HTTPRequestConfig::Abort() {
    HasBeenAborted = true;
    if (AbortInt) AbortInt();
}

}  // namespace KIVO::Core::Network
