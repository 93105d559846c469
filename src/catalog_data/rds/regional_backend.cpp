/*
 * Asks the regional content service for themes, products and configuration and turns its JSON
 * answers into records. The three requests build an address and share one routine, which passes
 * the body, or null after a failure, to a lambda that parses it and calls the caller back. The
 * parsers use only the text they are given: the outer shape must fit, while single fields fall
 * back to defaults. Service address, version and culture are read when a request is made, so a
 * later change affects later requests only.
 */
#include "catalog_data/rds/regional_backend.h"

#include "base/log.h"
#include "base/uri.h"
#include "engine/web/web_request.h"

namespace KIVO::Catalog::RDS::ProductRegistration {
namespace {

// A value of another type gives "" and is not converted: the number 42 does not become "42".
std::string Text(const Json& value) {
    return value.IsString() ? value.AsString() : "";
}

// Anything but an object gives a default image, and a size that is no integer keeps its default,
// so one bad field does not cost the whole entry.
PrimayImageInfo Image(const Json& value) {
    PrimayImageInfo image;
    if (!value.IsObject()) return image;
    image.Url = Text(value["Url"]);
    if (value["Height"].IsInteger()) image.Height = value["Height"].AsInt();
    if (value["Width"].IsInteger()) image.Width = value["Width"].AsInt();
    return image;
}

}  // namespace

void ProductRegistrationService::SetServiceUrl(std::string productRegistrationURL) {
    serviceUrl = std::move(productRegistrationURL);
    // Also undoes any other version set before, so a different version has to be set after the
    // address.
    apiVersion = "v1";
}

void ProductRegistrationService::GetThemesInfo(std::function<void(std::shared_ptr<GetThemesResponse>)> onCompleted) {
    // With the default settings the service address is followed by
    // "/api/v1/content/themes?culture=zh-cn". The address itself should not end in a slash, or the
    // slash would be doubled.
    const std::string url =
        serviceUrl + "/api/" + apiVersion + "/" + themesRequestApi + "?culture=" + Uri::EscapeDataString(cultureParam);
    StartRoutine(MakeProductsRequestCo(url, [onCompleted](const std::string* body) {
        if (onCompleted) onCompleted(body ? ParseThemesResponse(*body) : nullptr);
    }));
}

void ProductRegistrationService::GetProductList(const std::string& themeId,
                                                std::function<void(std::shared_ptr<GetProductsResponse>)> onCompleted) {
    // Escaping keeps a theme id that contains "&" or a space within its own query parameter.
    const std::string url = serviceUrl + "/api/" + apiVersion + "/" + productRequestsApi +
                            "?themeId=" + Uri::EscapeDataString(themeId) +
                            "&culture=" + Uri::EscapeDataString(cultureParam);
    StartRoutine(MakeProductsRequestCo(url, [onCompleted](const std::string* body) {
        if (onCompleted) onCompleted(body ? ParseProductsResponse(*body) : nullptr);
    }));
}

void ProductRegistrationService::GetAppConfiguration(std::function<void(std::optional<Json>)> onCompleted) {
    // The platform is a fixed path segment here, and the culture is not sent.
    const std::string url = serviceUrl + "/api/" + apiVersion + "/" + configRequestApi + "/Android";
    StartRoutine(MakeProductsRequestCo(url, [onCompleted](const std::string* body) {
        if (onCompleted) onCompleted(body ? ParseConfigurationResponse(*body) : std::nullopt);
    }));
}

std::shared_ptr<GetThemesResponse> ProductRegistrationService::ParseThemesResponse(const std::string& response) {
    const Json list = Json::TryParse(response);
    // Null means the answer was no list; an empty array gives a response with no themes, so
    // callers can tell the two apart.
    if (!list.IsArray()) return nullptr;
    auto parsed = std::make_shared<GetThemesResponse>();
    for (const Json& item : list.Items()) {
        // Entries that are no objects are skipped, so the result can be shorter than the array.
        if (!item.IsObject()) continue;
        BackendThemeData theme{.Title = Text(item["Title"]),
                               .Description = Text(item["Description"]),
                               .ShortDescription = Text(item["ShortDescription"]),
                               .PrimaryImage = Image(item["PrimaryImage"]),
                               .Thumbnail = Image(item["Thumbnail"]),
                               .ThemeId = Text(item["ThemeId"]),
                               .Language = Text(item["Language"]),
                               .BoxLogo = Image(item["BoxLogo"])};
        // The logo stays absent unless the entry has an object for it, whereas the other pictures
        // become default images.
        if (item["Logo"].IsObject()) theme.Logo = Image(item["Logo"]);
        parsed->themes.push_back(std::move(theme));
    }
    return parsed;
}

std::shared_ptr<GetProductsResponse> ProductRegistrationService::ParseProductsResponse(const std::string& response) {
    const Json list = Json::TryParse(response);
    if (!list.IsArray()) return nullptr;
    auto parsed = std::make_shared<GetProductsResponse>();
    for (const Json& item : list.Items()) {
        if (!item.IsObject()) continue;
        BackendProductData product{.ProductNumber = Text(item["ProductNumber"]),
                                   .Title = Text(item["Title"]),
                                   .Description = Text(item["Description"]),
                                   .PrimaryImage = Image(item["PrimaryImage"]),
                                   .InvariantId = Text(item["InvariantId"]),
                                   .ThemeId = Text(item["ThemeId"]),
                                   .Thumbnail = Image(item["Thumbnail"])};
        // Stays 0 when the count is missing or no integer.
        if (item["BrickCount"].IsInteger()) product.BrickCount = item["BrickCount"].AsInt();
        parsed->products.push_back(std::move(product));
    }
    return parsed;
}

std::optional<Json> ProductRegistrationService::ParseConfigurationResponse(const std::string& response) {
    Json json = Json::TryParse(response);
    if (!json.IsObject()) return std::nullopt;
    return json;
}

Routine ProductRegistrationService::MakeProductsRequestCo(std::string requestUrl,
                                                          std::function<void(const std::string*)> onCompleted) {
    auto request = WebRequest::Get(requestUrl);
    request->SetHeader("Content-Type", "application/json");
    request->Send();
    co_await request;
    if (request->IsNetworkError() || request->IsHttpError()) {
        Log::Info("Web request code=<color=cyan>" + std::to_string(request->Status()) + "</color>  error=<color=red>" +
                  request->ErrorText() + "</color>  url=<color=white>" + requestUrl + "</color>");
        // Raised before the callback, so subscribers have already been told of the problem when
        // the caller receives its null.
        onConnectionProblem.Raise();
        onCompleted(nullptr);
        co_return;
    }
    // The pointer refers to text owned by the request, which this routine holds. It is meant for
    // use during the callback; the lambdas above parse it at once and do not keep it.
    onCompleted(&request->Text());
}

}  // namespace KIVO::Catalog::RDS::ProductRegistration
