#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_support/product_registration/product_registration_models.h"
#include "base/event.h"
#include "base/json.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO::Catalog::RDS::ProductRegistration {

using Core::ProductRegistration::PrimayImageInfo;

struct BackendProductData {
    int32_t BrickCount = 0;
    std::string ProductNumber, Title, Description;
    PrimayImageInfo PrimaryImage;
    std::string InvariantId, ThemeId;
    PrimayImageInfo Thumbnail;
};

struct BackendThemeData {
    std::string Title, Description, ShortDescription;
    PrimayImageInfo PrimaryImage, Thumbnail;
    std::string ThemeId, Language;
    std::optional<PrimayImageInfo> Logo;
    PrimayImageInfo BoxLogo;
};

struct GetProductsResponse {
    std::vector<BackendProductData> products;
};

struct GetThemesResponse {
    std::vector<BackendThemeData> themes;
};

/// The catalogue's client of the regional content service: themes, a theme's products and an application
/// configuration, in a culture. The app leaves it off; it exists only where the remote data service's switch is on.
/// Each request calls back once, with the record or with null; a failure first raises `onConnectionProblem`. The
/// theme id and the culture are percent-encoded into the address.
class ProductRegistrationService final : public Component {
public:
    void SetServiceUrl(std::string productRegistrationURL);
    void SetLanguage(std::string language) { cultureParam = std::move(language); }
    void GetThemesInfo(std::function<void(std::shared_ptr<GetThemesResponse>)> onCompleted);
    void GetProductList(const std::string& themeId,
                        std::function<void(std::shared_ptr<GetProductsResponse>)> onCompleted);
    void GetAppConfiguration(std::function<void(std::optional<Json>)> onCompleted);

    /// Null for an answer that is no such list.
    static std::shared_ptr<GetThemesResponse> ParseThemesResponse(const std::string& response);
    static std::shared_ptr<GetProductsResponse> ParseProductsResponse(const std::string& response);
    static std::optional<Json> ParseConfigurationResponse(const std::string& response);

    Routine MakeProductsRequestCo(std::string requestUrl, std::function<void(const std::string*)> onCompleted);

    std::string serviceUrl;  ///< a setting
    std::string apiVersion = "v1";
    std::string cultureParam = "zh-cn";
    std::string configRequestApi = "applicationconfiguration";
    std::string themesRequestApi = "content/themes";
    std::string productRequestsApi = "content/products";
    Event<> onConnectionProblem;
};

}  // namespace KIVO::Catalog::RDS::ProductRegistration
