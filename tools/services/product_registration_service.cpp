#include "base/files.h"
#include "base/json.h"
#include "base/strings.h"
#include "services/local_services.h"

namespace KIVO::Services {
namespace {

/// The demo products that the search records list, by number: the ones that can be registered.
std::optional<Json> Product(const std::filesystem::path& folder, const std::string& number, const std::string& base) {
    const auto text = TryReadFile(folder / "search" / "products.json");
    if (!text || number.empty()) return std::nullopt;
    for (const Json& hit : Json::Parse(ReplaceAll(*text, "{base}", base)).Items()) {
        const Json source = hit["_source"];
        if (source["product_number"].AsString() != number) continue;
        return Json::Object({{"status", 0},
                             {"Title", source["title"]},
                             {"ProductNumber", number},
                             {"PrimaryImage", Json::Object({{"Url", source["primary_image"]["url"]}})},
                             {"Language", "en-GB"}});
    }
    return std::nullopt;
}

/// A code on a demo box is "KIVO-" and the product number.
std::string NumberOfCode(const std::string& code) {
    return code.starts_with("KIVO-") ? code.substr(5) : "";
}

}  // namespace

void AddProductRegistrationService(Server& server, const ServicesOptions& options) {
    const auto folder = options.contentFolder;
    // The global deployment answers with a validation record around the product, the regional one with the product.
    for (const bool regional : {false, true}) {
        const std::string root = regional ? "/registration-regional" : "/registration";
        const auto answer = [regional](const std::optional<Json>& product, bool registered) {
            if (!product) return Response::Json(R"({"message":"Unknown code or product number"})", 404);
            if (regional) return Response::Json(product->ToString());
            return Response::Json(Json::Object({{"Id", "demo"},
                                                {"IsValid", true},
                                                {"IsRegistered", registered},
                                                {"Verified", true},
                                                {"ProductInfo", *product}})
                                      .ToString());
        };
        server.Get(root + "/api/v1/registrations/validate", [&server, folder, answer](const Request& request) {
            return answer(Product(folder, NumberOfCode(request.Parameter("code").value_or("")), server.Url()), false);
        });
        server.Get(root + (regional ? "/api/v1/registrations/validate/byProductNumber"
                                    : "/api/v1/registrations/validateProductNumber"),
                   [&server, folder, answer](const Request& request) {
                       return answer(Product(folder, request.Parameter("ProductNumber").value_or(""), server.Url()),
                                     false);
                   });
        server.Post(root + "/api/v1/registrations/redeem", [&server, folder, answer, regional](const Request& request) {
            const bool allowed = regional ? request.Header("kivo-app-install-id").has_value()
                                          : request.Header("Authorization").value_or("").starts_with("Bearer ");
            if (!allowed) return Response::Json(R"({"message":"Unauthorized"})", 401);
            const Json body = Json::TryParse(request.body);
            return answer(Product(folder, NumberOfCode(body["Code"].OptionalString().value_or("")), server.Url()),
                          true);
        });
    }
}

}  // namespace KIVO::Services
