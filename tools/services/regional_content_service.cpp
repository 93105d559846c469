#include "base/files.h"
#include "base/json.h"
#include "base/strings.h"
#include "services/local_services.h"

namespace KIVO::Services {
namespace {

Json Image(const Json& url) {
    return Json::Object({{"Url", url.IsString() ? url : Json("")}, {"Height", 0}, {"Width", 0}});
}

}  // namespace

void AddRegionalContentService(Server& server, const ServicesOptions& options) {
    const auto folder = options.contentFolder;
    // The themes of the search records in the culture asked for ("de-de" records for "de-de", else "en-gb").
    server.Get("/regional/api/v1/content/themes", [&server, folder](const Request& request) {
        const std::string culture = request.Parameter("culture").value_or("") == "de-de" ? "de-de" : "en-gb";
        Json themes = Json::Array();
        for (const Json& hit : SearchRecords(folder, "themes.json", server.Url())) {
            const std::string id = hit["_id"].AsString();
            if (!id.ends_with("_" + culture)) continue;
            const Json source = hit["_source"];
            const Json picture = source["parent_images"]["card_image"]["url"];
            themes.Add(Json::Object({{"Title", source["title"]},
                                     {"ThemeId", id.substr(0, id.find('_'))},
                                     {"Language", culture},
                                     {"Thumbnail", Image(picture)},
                                     {"Logo", Image(picture)}}));
        }
        return Response::Json(themes.ToString());
    });
    server.Get("/regional/api/v1/content/products", [&server, folder](const Request& request) {
        const std::string theme = request.Parameter("themeId").value_or("");
        Json products = Json::Array();
        for (const Json& hit : SearchRecords(folder, "products.json", server.Url())) {
            const Json source = hit["_source"];
            bool inTheme = false;
            for (const Json& t : source["item"]["themes"].Items()) inTheme |= t["invariantId"].AsString() == theme;
            if (!inTheme) continue;
            products.Add(Json::Object({{"ProductNumber", source["product_number"]},
                                       {"Title", source["title"]},
                                       {"ThemeId", theme},
                                       {"PrimaryImage", Image(source["primary_image"]["url"])},
                                       {"Thumbnail", Image(source["primary_image"]["url"])}}));
        }
        return Response::Json(products.ToString());
    });
    server.Get("/regional/api/v1/applicationconfiguration/{platform}", [&server, folder](const Request&) {
        Json assets = Json::Object();
        for (const Json& hit : SearchRecords(folder, "themes.json", server.Url())) {
            const std::string id = hit["_id"].AsString();
            assets.Set("bg_" + id.substr(0, id.find('_')), hit["_source"]["parent_images"]["card_image"]["url"]);
        }
        return Response::Json(Json::Object({{"configuration", Json::Object({{"assets", assets}})}}).ToString());
    });
}

}  // namespace KIVO::Services
