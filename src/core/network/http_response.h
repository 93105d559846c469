#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include "base/ordered_map.h"

namespace KIVO {
class Texture;
}

namespace KIVO::Core::Network {

/// A body: text, a decoded texture, or nothing.
using ResponseBody = std::variant<std::monostate, std::string, std::shared_ptr<Texture>>;

/// The answer of one exchange, copied by value into promises and exceptions.
class HTTPResponse {
public:
    HTTPResponse() = default;
    HTTPResponse(ResponseBody data, std::shared_ptr<HeaderMap> headers, int status, std::string error)
        : _headers(std::move(headers)), _status(status), _error(std::move(error)), _data(std::move(data)) {}

    const ResponseBody& Data() const { return _data; }
    /// The body text, or "" when the body is none or a texture.
    std::string Text() const;
    std::shared_ptr<Texture> Texture() const;
    /// May be null. Names are found in any case.
    const std::shared_ptr<HeaderMap>& Headers() const { return _headers; }
    /// 0 when no answer came.
    int Status() const { return _status; }
    /// Empty when the transfer reported none.
    const std::string& Error() const { return _error; }

private:
    std::shared_ptr<HeaderMap> _headers;
    int _status = 0;
    std::string _error;
    ResponseBody _data;
};

/// Every failed in-house request is rejected with this; its message is the response's error text.
class CoreNetworkException : public std::runtime_error {
public:
    CoreNetworkException() : std::runtime_error("") {}
    explicit CoreNetworkException(const std::string& message) : std::runtime_error(message) {}
    explicit CoreNetworkException(const HTTPResponse& response)
        : std::runtime_error(response.Error()), _response(response) {}

    const HTTPResponse& Response() const { return _response; }

private:
    HTTPResponse _response;
};

namespace HttpStatusCodeExtensions {
inline bool IsSuccess(int status) {
    return status >= 200 && status <= 299;
}
/// The status's name as the platform writes it ("NotModified"), or its number.
std::string Name(int status);
}  // namespace HttpStatusCodeExtensions

}  // namespace KIVO::Core::Network
