/*
 * Builds JSON search queries, posts them from routines and reads the hit lists that come back.
 * Both lookups start a routine that waits for MakeRequest, which reports a failure as an empty
 * string, so one check before parsing is enough. The parsers test the type of each member they use
 * and pass over hits of another shape. A callback that was given runs after a failed query too.
 */
#include "catalog_data/rds/ostrix_backend.h"

#include "base/json.h"
#include "base/log.h"
#include "engine/web/web_request.h"

namespace KIVO::Catalog::RDS {
namespace {

Json Strings(std::initializer_list<const char*> texts) {
    Json array = Json::Array();
    for (const char* text : texts) array.Add(text);
    return array;
}

/// The text of a member that is present and not null.
std::optional<std::string> Text(const Json& value) {
    if (!value.Exists() || value.IsNull()) return std::nullopt;
    // A value that is not a string is turned into its JSON text, so a product number sent as the
    // number 1234 still equals the id "1234".
    return value.IsString() ? value.AsString() : value.ToString();
}

}  // namespace

std::string OstrixBackend::ProductRequestBody(const std::string& productNumber) {
    const Json term = Json::Object({{"term", Json::Object({{"product_number", productNumber}})}});
    // `_source` limits which fields come back. ParseProductsBackendResponse reads the product
    // number and both picture addresses, so dropping one of these here would leave it without a
    // match.
    return Json::Object({{"query", Json::Object({{"bool", Json::Object({{"filter", Json::Array({term})}})}})},
                         {"_source", Strings({"title", "additionalData.primary_image_grownups.url", "product_number",
                                              "primary_image.url", "item.themes.title", "item.themes.invariantId"})}})
        .ToString();
}

std::string OstrixBackend::ThemesRequestBody(const ThemeList& themes, const std::string& locale) {
    Json ids = Json::Array();
    // Document ids join theme id and locale: theme "123" with "en-us" asks for "123_en-us".
    // ParseThemesBackendResponse cuts at the first underscore to get "123" back, so theme ids must
    // not contain one. List entries must not be null.
    for (const auto& theme : themes) ids.Add(theme->id + "_" + locale);
    const Json filter = Json::Object({{"terms", Json::Object({{"_id", ids}})}});
    return Json::Object({{"size", "150"},
                         {"query", Json::Object({{"bool", Json::Object({{"filter", filter}})}})},
                         {"_source", Strings({"title", "parent_images.card_image", "trackingData.name"})}})
        .ToString();
}

Routine OstrixBackend::MakeRequest(std::string url, std::string body,
                                   std::function<void(const std::string&)> callback) {
    std::string response;
    auto request = WebRequest::Post(url, std::move(body), "application/json");
    request->SetHeader("x-api-key", apiKey);
    request->SetHeader("Cache-Control", "no-cache");
    request->Send();
    co_await request;
    if (request->IsNetworkError() || request->IsHttpError())
        Log::Info("Request error: " + request->ErrorText());
    else
        response = request->Text();
    // An empty string stands for a failure and for an empty body alike.
    if (callback) callback(response);
}

void OstrixBackend::GetProductGrownUpImageUrl(std::string productId,
                                              std::function<void(const std::string&, const std::string&)> callback) {
    // The routine takes its arguments by value because it goes on after this call has returned.
    StartRoutine(GrownUpCo(std::move(productId), std::move(callback)));
}

Routine OstrixBackend::GrownUpCo(std::string productId,
                                 std::function<void(const std::string&, const std::string&)> callback) {
    std::string response;
    // The lambda may refer to the local `response`, because this routine stays suspended, locals
    // included, until MakeRequest has finished.
    co_await MakeRequest(backendUrl + productsQueryEndpoint, ProductRequestBody(productId),
                         [&response](const std::string& text) { response = text; });
    const std::string url = response.empty() ? "" : ParseProductsBackendResponse(response, productId);
    if (callback) callback(productId, url);
}

void OstrixBackend::GetThemeImageUrls(ThemeList themes, std::string locale, std::function<void()> onCompleted) {
    StartRoutine(ThemesCo(std::move(themes), std::move(locale), std::move(onCompleted)));
}

Routine OstrixBackend::ThemesCo(ThemeList themes, std::string locale, std::function<void()> onCompleted) {
    std::string response;
    co_await MakeRequest(backendUrl + themesQueryEndpoint, ThemesRequestBody(themes, locale),
                         [&response](const std::string& text) { response = text; });
    if (!response.empty()) ParseThemesBackendResponse(response, themes);
    // After a failed query the themes are simply unchanged.
    if (onCompleted) onCompleted();
}

std::string OstrixBackend::ParseProductsBackendResponse(const std::string& response, const std::string& productId) {
    const Json hits = Json::TryParse(response)["hits"]["hits"];
    if (!hits.IsArray()) return "";
    const auto isThis = [&](const Json& source) {
        return source.IsObject() && Text(source["product_number"]) == productId;
    };
    // The first pass looks through all hits for a grown-up picture before the second accepts a
    // primary one, so a grown-up picture in a later hit still beats the primary picture of an
    // earlier hit.
    for (const Json& hit : hits.Items()) {
        const Json source = hit["_source"];
        if (!isThis(source) || !source["additionalData"].IsObject()) continue;
        const Json grownUps = source["additionalData"]["primary_image_grownups"];
        if (!grownUps.IsObject()) continue;
        if (auto url = Text(grownUps["url"]); url && grownUps["url"].IsString()) return *url;
    }
    for (const Json& hit : hits.Items()) {
        const Json source = hit["_source"];
        if (isThis(source) && source["primary_image"].IsObject() && source["primary_image"]["url"].IsString())
            return source["primary_image"]["url"].AsString();
    }
    return "";
}

void OstrixBackend::ParseThemesBackendResponse(const std::string& response, const ThemeList& themes) {
    const Json hits = Json::TryParse(response)["hits"]["hits"];
    if (!hits.IsArray()) return;
    for (const Json& hit : hits.Items()) {
        const Json source = hit["_source"];
        if (!source.IsObject() || !hit["_id"].IsString()) continue;
        const std::string id = hit["_id"].AsString();
        // "123_en-us" gives "123"; without an underscore, find returns npos and the whole id is
        // used.
        const std::string themeId = id.substr(0, id.find('_'));
        // Hits may come in any order and are matched by id. If a theme is listed twice, only its
        // first entry is filled.
        const auto theme = std::ranges::find_if(themes, [&](const auto& t) { return t->id == themeId; });
        if (theme == themes.end()) continue;
        // Title and picture address are taken independently; one that is absent leaves the theme's
        // earlier value in place.
        if (source["title"].IsString()) (*theme)->trackingName = source["title"].AsString();
        const Json url = source["parent_images"]["card_image"]["url"];
        if (url.IsString()) (*theme)->imageUrl = url.AsString();
    }
}

}  // namespace KIVO::Catalog::RDS
