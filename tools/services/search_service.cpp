#include "base/files.h"
#include "base/json.h"
#include "base/strings.h"
#include "services/local_services.h"

namespace KIVO::Services {

std::vector<Json> SearchRecords(const std::filesystem::path& folder, const std::string& file, const std::string& base) {
    const auto text = TryReadFile(folder / "search" / file);
    if (!text) return {};
    return Json::Parse(ReplaceAll(*text, "{base}", base)).Items();
}

namespace {

std::string Answer(const std::vector<Json>& hits) {
    Json list = Json::Array();
    for (const Json& hit : hits) list.Add(hit);
    return Json::Object(
               {{"hits", Json::Object({{"total", Json::Object({{"value", int64_t(hits.size())}})}, {"hits", list}})}})
        .ToString();
}

/// The filter of a query: an array of one clause, or the clause itself.
Json Clause(const Json& query) {
    const Json filter = query["query"]["bool"]["filter"];
    return filter.IsArray() && !filter.Items().empty() ? filter.Items().front() : filter;
}

}  // namespace

void AddSearchService(Server& server, const ServicesOptions& options) {
    const auto checked = [key = options.searchKey](Server::Handler handler) {
        return [key, handler](const Request& request) {
            if (key.empty() || request.Header("x-api-key") != key)
                return Response::Json(R"({"message":"Forbidden"})", 403);
            const Json query = Json::TryParse(request.body);
            if (!query.IsObject()) return Response::Json(R"({"message":"The query is not a JSON object"})", 400);
            return handler(request);
        };
    };
    server.Post("/api/v4/kivo_product/_search", checked([&server, options](const Request& request) {
                    const Json clause = Clause(Json::Parse(request.body));
                    const std::string number = clause["term"]["product_number"].OptionalString().value_or("");
                    std::vector<Json> hits;
                    for (const Json& hit : SearchRecords(options.contentFolder, "products.json", server.Url())) {
                        if (hit["_source"]["product_number"].AsString() == number) hits.push_back(hit);
                    }
                    return Response::Json(Answer(hits));
                }));
    server.Post("/api/v4/kivo_catalog_theme/_search", checked([&server, options](const Request& request) {
                    const Json clause = Clause(Json::Parse(request.body));
                    std::vector<std::string> ids;
                    for (const Json& id : clause["terms"]["_id"].Items()) ids.push_back(id.AsString());
                    const auto invariant = clause["term"]["invariant_id"].OptionalString();
                    std::vector<Json> hits;
                    for (const Json& hit : SearchRecords(options.contentFolder, "themes.json", server.Url())) {
                        const std::string id = hit["_id"].AsString();
                        const bool named = std::ranges::find(ids, id) != ids.end();
                        const bool sameTheme = invariant && id.substr(0, id.find('_')) == *invariant;
                        if (named || sameTheme) hits.push_back(hit);
                    }
                    return Response::Json(Answer(hits));
                }));
}

}  // namespace KIVO::Services
