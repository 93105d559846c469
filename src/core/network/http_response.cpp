#include "core/network/http_response.h"

#include <map>

namespace KIVO::Core::Network {

std::string HTTPResponse::Text() const {
    const auto* text = std::get_if<std::string>(&_data);
    return text ? *text : std::string();
}

std::shared_ptr<Texture> HTTPResponse::Texture() const {
    const auto* texture = std::get_if<std::shared_ptr<KIVO::Texture>>(&_data);
    return texture ? *texture : nullptr;
}

std::string HttpStatusCodeExtensions::Name(int status) {
    static const std::map<int, const char*> NAMES = {{200, "OK"},
                                                     {201, "Created"},
                                                     {202, "Accepted"},
                                                     {204, "NoContent"},
                                                     {301, "MovedPermanently"},
                                                     {302, "Found"},
                                                     {304, "NotModified"},
                                                     {307, "TemporaryRedirect"},
                                                     {400, "BadRequest"},
                                                     {401, "Unauthorized"},
                                                     {403, "Forbidden"},
                                                     {404, "NotFound"},
                                                     {405, "MethodNotAllowed"},
                                                     {408, "RequestTimeout"},
                                                     {409, "Conflict"},
                                                     {410, "Gone"},
                                                     {429, "TooManyRequests"},
                                                     {500, "InternalServerError"},
                                                     {501, "NotImplemented"},
                                                     {502, "BadGateway"},
                                                     {503, "ServiceUnavailable"},
                                                     {504, "GatewayTimeout"}};
    const auto found = NAMES.find(status);
    return found == NAMES.end() ? std::to_string(status) : found->second;
}

}  // namespace KIVO::Core::Network
