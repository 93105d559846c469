/*
 * Carries out the transfers: one component, made on first use, starts a routine for each request.
 * The routine builds a web request from the config, sends it, and then either follows a redirect
 * by running itself on a new config or settles the promise. One promise travels through the whole
 * chain of hops, and only the last hop settles it. Successful answers may be put into the cache on
 * the way out.
 */
#include "core/network/request_manager.h"

#include "base/log.h"
#include "base/strings.h"
#include "base/uri.h"
#include "core/network/http_cache.h"
#include "core/network/http_request_config.h"
#include "core/network/http_service.h"
#include "engine/engine_local.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/web/multipart_form.h"
#include "engine/web/web_request.h"

namespace KIVO::Core::Network {
namespace {

// A new header that carries a secret must be added here, or a redirect to another origin would
// take it along.
constexpr const char* CREDENTIAL_HEADERS[] = {"Authorization", "csrfToken", "x-api-key"};

// Returns a reference to the stored slot, so that `Request` can fill it in place.
Ref<RequestManager>& Instance() {
    return EngineLocal<Ref<RequestManager>>();
}

HTTPResponse ResponseOf(const WebRequest& request, SpecialNetworkObjectHandling handling) {
    ResponseBody data;
    if (handling == SpecialNetworkObjectHandling::Texture) {
        // After a failure the body is not decoded and `data` stays empty; the status and the error
        // text still reach the caller.
        if (!request.IsNetworkError() && !request.IsHttpError()) data = Texture::Decode(request.Body());
    } else {
        data = request.Text();
    }
    return HTTPResponse(std::move(data), std::make_shared<HeaderMap>(request.ResponseHeaders()), request.Status(),
                        request.ErrorText());
}

/// The redirects that the runner follows. The web client follows none, so that the rules below hold for every hop;
/// a 301, 307 or 308 left to the caller would read as a success with an empty body.
bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

/// The follow-up of a redirect, or nothing when it may not be followed.
std::shared_ptr<HTTPRequestConfig> FollowUp(const HTTPRequestConfig& config, int status, std::string location) {
    if (Contains(location, ",")) location = Split(location, ',')[1];
    location = Trim(location);
    // Null means "do not follow", and the routine then rejects with the redirect response itself.
    if (location.empty()) return nullptr;
    const Uri from = Uri::Parse(config.FullUri());
    // A relative location ("/next", "../b") is read against the request's own address.
    std::optional<Uri> to;
    try {
        to = from.Resolve(location);
    } catch (const UriFormatException&) {
        return nullptr;
    }
    if (to->Scheme() != "https" && to->Scheme() != "http") return nullptr;
    if (from.Scheme() == "https" && to->Scheme() != "https") {
        Log::Warning("A redirect from https to " + to->Scheme() + " is not followed");
        return nullptr;
    }
    auto headers = config.Headers;
    // An origin is scheme, host and port together. A step from http to https on the same host
    // therefore counts as another origin and loses the credential headers.
    const bool sameOrigin = from.Scheme() == to->Scheme() && from.Host() == to->Host() && from.Port() == to->Port();
    if (headers && !sameOrigin) {
        // The map is shared with the config of the earlier request, so the names are removed from
        // a copy; removing them in place would change the caller's own headers.
        headers = std::make_shared<HeaderMap>(*headers);
        for (const char* name : CREDENTIAL_HEADERS) headers->Remove(name);
    }
    // The parameters are appended to the new location again; the follow-up is never signed or gated.
    const auto handling = config.GetSpecialNetworkObjectHandling() == SpecialNetworkObjectHandling::Texture
                              ? SpecialNetworkObjectHandling::Texture
                              : SpecialNetworkObjectHandling::None;
    std::string target = to->AbsoluteUri();
    // The fragment is the last part of an address, so shortening the text by its length cuts it
    // off.
    target.resize(target.size() - to->Fragment().size());
    if (status == 303) {  // "see other": the answer is fetched, whatever the request was
        return std::make_shared<HTTPRequestConfig>(HTTPMethod::GET, std::move(target), std::nullopt, nullptr, headers,
                                                   config.Params(), config.Cache(), false, 0, handling);
    }
    return std::make_shared<HTTPRequestConfig>(config.Method(), std::move(target), config.Data(), config.Form(),
                                               headers, config.Params(), config.Cache(), false, 0, handling);
}

std::shared_ptr<WebRequest> Prepare(const HTTPRequestConfig& config) {
    auto request = WebRequest::Create(HttpMethodExtensions::ToRequestVerb(config.Method()), config.FullUri());
    // Zero keeps the client from following redirects, which would bypass the scheme and credential
    // checks in `FollowUp`.
    request->SetRedirectLimit(0);
    bool hasContentType = false;
    if (config.Headers) {
        for (const auto& [name, value] : *config.Headers) {
            request->SetHeader(name, value);
            // Compared in capitals, so a caller's "content-type" also counts and is not
            // overwritten by the JSON default.
            if (ToUpperAscii(name) == "CONTENT-TYPE") hasContentType = true;
        }
    }
    // Other methods send no body, even when the config holds data.
    if (config.Method() == HTTPMethod::POST || config.Method() == HTTPMethod::PUT) {
        if (!hasContentType) request->SetHeader("Content-Type", "application/json");
        if (config.Data() && !config.Data()->empty()) {
            request->SetBody(*config.Data());
        } else if (config.Form()) {
            request->SetBody(config.Form()->Encode());
        }
    }
    return request;
}

}  // namespace

void RequestManager::Awake() {
    Object().KeepAcrossScenes();
}

Promise<HTTPResponse> RequestManager::Request(std::shared_ptr<HTTPRequestConfig> config, Caching::HTTPCache& cache) {
    Ref<RequestManager>& instance = Instance();
    if (!instance) {
        // Looks for the object by name before making one, so an existing runner object is reused.
        SceneObject* object = FindObject(OBJECT_NAME);
        if (!object) object = &SceneObject::Create(OBJECT_NAME);
        instance = &object->GetOrAddComponent<RequestManager>();
    }
    return instance->HiddenRequest(std::move(config), cache);
}

Promise<HTTPResponse> RequestManager::HiddenRequest(std::shared_ptr<HTTPRequestConfig> config,
                                                    Caching::HTTPCache& cache) {
    Promise<HTTPResponse> promise;
    // The routine gets a copy of the promise that shares its state with the one returned. If
    // `Prepare` throws, the returned promise may already be rejected.
    StartRoutine(PerformRequest(std::move(config), &cache, promise, MAX_REDIRECTS));
    return promise;
}

Routine RequestManager::PerformRequest(std::shared_ptr<HTTPRequestConfig> config, Caching::HTTPCache* cache,
                                       Promise<HTTPResponse> promise, int hopsLeft) {
    std::shared_ptr<WebRequest> request;
    try {
        request = Prepare(*config);
    } catch (const std::exception& error) {
        // A header that the client refuses ends the request as a failure of its own, so that the caller hears.
        promise.Reject(CoreNetworkException(HTTPResponse({}, std::make_shared<HeaderMap>(), 0, error.what())));
        co_return;
    }
    // Covers an abort that came before the web request existed, when there was no hook to call.
    if (config->HasBeenAborted) {
        request->Abort();
    } else {
        // The hook holds the request weakly, so a config that lives longer does not keep the
        // request alive.
        config->AbortInt = [weak = std::weak_ptr<WebRequest>(request)] {
            if (const auto live = weak.lock()) live->Abort();
        };
    }
    co_await request->Send();
    config->AbortInt = nullptr;

    const HTTPResponse response = ResponseOf(*request, config->GetSpecialNetworkObjectHandling());
    if (IsRedirect(response.Status()) && !request->IsNetworkError()) {
        const auto location = request->ResponseHeader("LOCATION");
        // `hopsLeft` starts at 5 and falls by one per hop. The fifth redirect is followed with 1
        // left, and a sixth finds 0 and is rejected.
        const auto next = location && hopsLeft > 0 ? FollowUp(*config, response.Status(), *location) : nullptr;
        if (!next) {
            promise.Reject(CoreNetworkException(response));
            co_return;
        }
        // Frees the finished request now, as this frame stays suspended until the rest of the
        // chain is done.
        request.reset();
        co_await PerformRequest(next, cache, promise, hopsLeft - 1);
        co_return;
    }
    if (!request->IsNetworkError() && !request->IsHttpError()) {
        const auto cacheControl = request->ResponseHeader("CACHE-CONTROL");
        // Only a 200 with a non-empty cache header is stored; a 204, say, resolves without being
        // stored. After redirects, `config` is that of the last hop, so the entry is keyed by the
        // final address. Storing comes before `Resolve`, so whatever the promise sets off runs
        // after it.
        if (config->Cache() && response.Status() == 200 && cacheControl && !cacheControl->empty()) {
            cache->CacheResponse(config->FullUri(), response.Data(), *cacheControl,
                                 config->GetSpecialNetworkObjectHandling(), CredentialsOf(*config));
        }
        promise.Resolve(response);
    } else {
        promise.Reject(CoreNetworkException(response));
    }
}

}  // namespace KIVO::Core::Network
