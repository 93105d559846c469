#pragma once

#include <functional>
#include <memory>
#include <string>

#include "catalog_data/rds/theme_manager.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO::Catalog::RDS {

/// The client of the product and theme search service: JSON query documents posted with the service key, answered
/// with hit lists. Values go into the documents as JSON strings, escaped, so that no product number or theme id can
/// change a query's shape.
class OstrixBackend final : public Component {
public:
    static inline const std::string productsQueryEndpoint = "/api/v4/kivo_product/_search";
    static inline const std::string themesQueryEndpoint = "/api/v4/kivo_catalog_theme/_search";

    /// What the text-mapping query tells of a product.
    struct TextMappingToJsonData {
        std::string theme;  ///< the invariant id of its last main theme
        float sizeInCm = 42.0f;
        std::string title;   ///< the general display text, without the product number
        std::string locale;  ///< of the hit chosen, as "en-us"
    };

    /// Blocking queries for tools wait at most this long, in seconds.
    static constexpr float blockingQueryTimeout = 30;

    static std::string ProductRequestBody(const std::string& productNumber);
    static std::string TextMappingToJsonBody(const std::string& productNumber);
    static std::string ThemeCallBody(const std::string& themeId);
    static std::string ThemesRequestBody(const ThemeList& themes, const std::string& locale);

    /// The grown-up picture's address, else the primary picture's, else "".
    void GetProductGrownUpImageUrl(std::string productId,
                                   std::function<void(const std::string& productId, const std::string& url)> callback);
    /// Fills each theme's tracking name and picture address, then calls back.
    void GetThemeImageUrls(ThemeList themes, std::string locale, std::function<void()> onCompleted);
    /// "" on failure.
    Routine MakeRequest(std::string url, std::string body, std::function<void(const std::string&)> callback);

    static std::string ParseProductsBackendResponse(const std::string& response, const std::string& productId);
    static void ParseThemesBackendResponse(const std::string& response, const ThemeList& themes);

    /// The product's theme, size, title and locale, from the hit of `sitecoreLocale`'s language and region, else the
    /// last of its language. Blocks the calling thread, between frames only. Defaults when the query failed; null when
    /// no hit fits.
    std::shared_ptr<TextMappingToJsonData> GetTextMappingData(const std::string& productId,
                                                              const std::string& sitecoreLocale) const;
    static std::shared_ptr<TextMappingToJsonData> ParseTextMappingResponse(const std::string& response,
                                                                           const std::string& productId,
                                                                           const std::string& sitecoreLocale);
    /// Whether the search service knows a theme of that id with a card picture. Blocks, between frames only; false
    /// for a failed query and for an answer without such a hit.
    bool IsTheme(const std::string& themeID) const;
    static bool ParseThemeCallResponse(const std::string& response);

    std::string apiKey;      ///< sent as "x-api-key"; a setting
    std::string backendUrl;  ///< scheme and host; a setting

private:
    Routine GrownUpCo(std::string productId, std::function<void(const std::string&, const std::string&)> callback);
    Routine ThemesCo(ThemeList themes, std::string locale, std::function<void()> onCompleted);
};

}  // namespace KIVO::Catalog::RDS
