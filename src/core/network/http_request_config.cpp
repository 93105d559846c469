#include "core/network/http_request_config.h"

#include "base/uri.h"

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
    // Keys and values are escaped, so that a value holding "&", "=" or "#" cannot change the query.
    const KIVO::Uri parsed = KIVO::Uri::Parse(_uri);
    const std::string& text = parsed.AbsoluteUri();
    std::string query = parsed.Query().size() > 1 ? parsed.Query() + "&" : "?";
    bool first = true;
    for (const auto& [key, value] : *_params) {
        if (!first) query += "&";
        first = false;
        query += KIVO::Uri::EscapeDataString(key) + "=" + KIVO::Uri::EscapeDataString(value);
    }
    return text.substr(0, text.size() - parsed.Query().size() - parsed.Fragment().size()) + query + parsed.Fragment();
}

void HTTPRequestConfig::Abort() {
    HasBeenAborted = true;
    if (AbortInt) AbortInt();
}

}  // namespace KIVO::Core::Network
