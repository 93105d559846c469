/*
 * Sends HTTP calls as real web requests and lets the account provider, if there is one, add the
 * credentials. Get, Post and GetTexture all end in Send(), which checks the authorization level,
 * builds the request and turns its outcome into a resolved or rejected promise. When an
 * authenticated call fails, the provider looks at the response first, and a 401 is then sent once
 * more.
 */
#include "test_http_service.h"

#include "engine/render/texture.h"
#include "engine/web/web_request.h"

namespace KIVO::Testing {

using namespace Core::Network;

Promise<HTTPResponse> TestHTTPService::Get(const std::string& uri, Params, Headers headers, bool authenticate,
                                           int level, bool) {
    return Send("GET", uri, std::nullopt, headers, authenticate, level, false, false);
}

// Parameters and multipart forms are not passed on, so a caller that needs parameters must have
// them in the URI already.
Promise<HTTPResponse> TestHTTPService::Post(const std::string& uri, std::optional<std::string> data,
                                            std::shared_ptr<const MultipartForm>, Params, Headers headers,
                                            bool authenticate, int level) {
    return Send("POST", uri, data, headers, authenticate, level, false, false);
}

Promise<HTTPResponse> TestHTTPService::GetTexture(const std::string& uri, Params, Headers headers, bool authenticate,
                                                  int level) {
    return Send("GET", uri, std::nullopt, headers, authenticate, level, true, false);
}

Promise<HTTPResponse> TestHTTPService::Send(std::string method, std::string uri, std::optional<std::string> body,
                                            Headers headers, bool authenticate, int level, bool texture, bool resent) {
    // Noted before any check, so a call refused below is listed too, and a resent one is listed
    // twice.
    asked.push_back(uri);
    // Refused here with a 401 of its own: nothing is sent, and the provider is not asked to
    // validate it.
    if (authenticate && _provider && _provider->AuthorizationLevel() < level) {
        return Promise<HTTPResponse>::Rejected(CoreNetworkException(HTTPResponse(
            {}, nullptr, 401, "Cannot perform authenticated Web request. Insufficient user authorization level")));
    }
    // Serves to carry the headers to the provider and back. The verb and the address of the
    // request come from the arguments of Send().
    HTTPRequestConfig config(HTTPMethod::GET, uri, body, nullptr, headers, nullptr, false, authenticate, level,
                             SpecialNetworkObjectHandling::None);
    if (authenticate && _provider) _provider->AddAuthentication(config);
    auto request = WebRequest::Create(method, uri);
    if (config.Headers) {
        for (const auto& [name, value] : *config.Headers) request->SetHeader(name, value);
    }
    if (body && !body->empty()) {
        // The JSON type is only a default. If the headers already name a type, an empty one is
        // passed so that theirs stands.
        const bool typed = config.Headers && config.Headers->Contains("Content-Type");
        request->SetBody(*body, typed ? "" : "application/json");
    }
    request->Send();
    // Captures by copy, because this runs after Send() has returned. The copy of the pointer also
    // keeps the request alive.
    return request->Done().Then(_lifetime, [=, this]() -> Promise<HTTPResponse> {
        ResponseBody data;
        if (texture) {
            // A picture that cannot be decoded leaves the body empty, but the call still succeeds
            // or fails by its status.
            if (auto decoded = Texture::Decode(request->Text())) data = decoded;
        } else {
            data = request->Text();
        }
        const HTTPResponse response(
            data, std::make_shared<HeaderMap>(request->ResponseHeaders()), request->Status(),
            request->IsNetworkError() ? request->ErrorText() : "HTTP " + std::to_string(request->Status()));
        if (!request->IsNetworkError() && request->Status() < 400) return Promise<HTTPResponse>::Resolved(response);
        const CoreNetworkException failure(response);
        // The failure is final for calls without authentication and after one resend. Without that
        // flag, a server that answers 401 each time would be asked forever.
        if (!authenticate || !_provider || resent) return Promise<HTTPResponse>::Rejected(failure);
        // If the validation fails with an exception, the caller still gets the first network
        // failure and not the later error.
        return _provider->ValidateAuthenticationResponse(response)
            .Then(_lifetime,
                  [=, this]() -> Promise<HTTPResponse> {
                      // The provider sees every failure of an authenticated call, a 500 as well,
                      // but only a 401 can be cured by new credentials. The resend starts from the
                      // top, so the level is checked again and the credentials are added anew.
                      if (response.Status() != 401) return Promise<HTTPResponse>::Rejected(failure);
                      return Send(method, uri, body, headers, authenticate, level, texture, true);
                  })
            .template Catch<std::exception>(_lifetime, [failure](const std::exception&) -> Promise<HTTPResponse> {
                return Promise<HTTPResponse>::Rejected(failure);
            });
    });
}

}  // namespace KIVO::Testing
