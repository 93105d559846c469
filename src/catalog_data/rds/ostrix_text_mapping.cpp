// The search-service client's two blocking queries, for tools: a product's text mapping and the theme check.

#include <cctype>

#include "base/json.h"
#include "base/log.h"
#include "base/strings.h"
#include "catalog_data/rds/blocking_post.h"
#include "catalog_data/rds/ostrix_backend.h"

namespace KIVO::Catalog::RDS {
namespace {

/// The `index`-th piece of `text` cut at `separator`, or nothing.
std::optional<std::string> Piece(const std::string& text, char separator, size_t index) {
    // Pieces count from 0, and an empty piece is returned as "", not as nothing: only too few
    // separators give nothing.
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        const size_t next = text.find(separator, start);
        if (next == std::string::npos) return std::nullopt;
        start = next + 1;
    }
    // For the last piece find returns npos, and the then oversized length is cut by substr at the
    // end of the text. Piece 1 of "1234_en-us" starts at 5 and gives "en-us".
    return text.substr(start, text.find(separator, start) - start);
}

std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void RemoveAll(std::string& text, const std::string& part) {
    // An empty part is found at every position and erasing it removes nothing, so the loop would
    // never end.
    if (part.empty()) return;
    // The search resumes at the cut, where the following text has moved up. A match formed across
    // the cut stays: removing "ab" from "aabb" leaves "ab".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

std::string OstrixBackend::TextMappingToJsonBody(const std::string& productNumber) {
    const Json term = Json::Object({{"term", Json::Object({{"product_number", productNumber}})}});
    Json source = Json::Array();
    for (const char* field : {"themes", "product_number", "invariant_id", "measurements.length", "display_texts"})
        source.Add(field);
    // The filter names a product but no locale, so hits for several locales can come back; up to
    // 100 are asked for, and ParseTextMappingResponse chooses among them.
    return Json::Object({{"size", int64_t(100)},
                         {"query", Json::Object({{"bool", Json::Object({{"filter", Json::Array({term})}})}})},
                         {"_source", source}})
        .ToString();
}

std::string OstrixBackend::ThemeCallBody(const std::string& themeId) {
    // Filters on the invariant id, not on the document id with its locale, so a hit in whichever
    // locale will do.
    const Json filter = Json::Object({{"term", Json::Object({{"invariant_id", themeId}})}});
    return Json::Object({{"query", Json::Object({{"bool", Json::Object({{"filter", filter}})}})}}).ToString();
}

std::shared_ptr<OstrixBackend::TextMappingToJsonData> OstrixBackend::ParseTextMappingResponse(
    const std::string& response, const std::string& productId, const std::string& sitecoreLocale) {
    const Json hits = Json::TryParse(response)["hits"]["hits"];
    if (!hits.IsArray()) return nullptr;
    const std::string language = Piece(sitecoreLocale, '-', 0).value_or("");
    const std::optional<std::string> region = Piece(sitecoreLocale, '-', 1);
    Json chosen;
    std::string locale;
    // A hit of the right language is held while the search goes on; one that matches in region too
    // ends it. For "en-US" and the hits en-gb, de-de, en-us, the first is held, the second
    // skipped, and the third replaces the first and stops the loop. Without en-us, en-gb would
    // remain.
    for (const Json& hit : hits.Items()) {
        if (!hit["_id"].IsString()) continue;
        const auto hitLocale = Piece(hit["_id"].AsString(), '_', 1);
        if (!hitLocale) continue;
        const auto hitLanguage = Piece(*hitLocale, '-', 0);
        if (hitLanguage != language) continue;
        chosen = hit;
        locale = *hitLocale;
        const auto hitRegion = Piece(*hitLocale, '-', 1);
        // Only the hit's region is raised to upper case, so the caller's region must already be in
        // capitals, as in "en-US". The language is compared as it stands.
        if (hitRegion && region && Upper(*hitRegion) == *region) break;
    }
    const Json source = chosen["_source"];
    // Also the way out when no hit was chosen, since `chosen` is then still an empty value.
    if (!source.IsObject()) return nullptr;

    auto data = std::make_shared<TextMappingToJsonData>();
    data->locale = locale;
    // Only themes that say explicitly that they are no subtheme count, and a later one overwrites
    // an earlier one.
    if (source["themes"].IsArray())
        for (const Json& theme : source["themes"].Items())
            if (theme["subtheme"].IsBool() && !theme["subtheme"].AsBool() && theme["invariant_id"].IsString())
                data->theme = theme["invariant_id"].AsString();
    const Json length = source["measurements"]["length"];
    // Both branches replace the default size of 42, so 42 remains only in the defaults that
    // GetTextMappingData returns for a failed query. A missing or non-numeric length gives 0; a
    // length of 480 gives 48.
    if (!source["measurements"].Exists()) {
        Log::Warning("Item : " + productId + " does not have measurements ");
        data->sizeInCm = 0;
    } else {
        data->sizeInCm = length.IsNumber() ? float(length.AsDouble()) / 10.0f : 0;
    }
    if (source["display_texts"].IsArray())
        for (const Json& text : source["display_texts"].Items())
            if (text["type"].IsString() && text["type"].AsString() == "#GENERAL#" && text["text"].IsString()) {
                // For product "1234", "1234 Red Car" becomes "Red Car": the number is cut out
                // first, and the space it leaves is trimmed after. With several general texts the
                // last one wins.
                std::string title = text["text"].AsString();
                RemoveAll(title, productId);
                data->title = Trim(title);
            }
    return data;
}

std::shared_ptr<OstrixBackend::TextMappingToJsonData> OstrixBackend::GetTextMappingData(
    const std::string& productId, const std::string& sitecoreLocale) const {
    std::string error;
    const auto response =
        BlockingPost(backendUrl + productsQueryEndpoint, TextMappingToJsonBody(productId),
                     {{"x-api-key", apiKey}, {"Content-Type", "application/json"}}, blockingQueryTimeout, error);
    if (!response) {
        Log::Info("Request error: " + error);
        return std::make_shared<TextMappingToJsonData>();
    }
    return ParseTextMappingResponse(*response, productId, sitecoreLocale);
}

bool OstrixBackend::ParseThemeCallResponse(const std::string& response) {
    const Json hits = Json::TryParse(response)["hits"]["hits"];
    // The empty check must come before front(), which needs an element.
    if (!hits.IsArray() || hits.Items().empty()) return false;
    const Json card = hits.Items().front()["_source"]["parent_images"]["card_image"];
    // It is enough that the card picture member is there and not null; its address is not looked
    // at.
    return card.Exists() && !card.IsNull();
}

bool OstrixBackend::IsTheme(const std::string& themeID) const {
    std::string error;
    const auto response =
        BlockingPost(backendUrl + themesQueryEndpoint, ThemeCallBody(themeID),
                     {{"x-api-key", apiKey}, {"Content-Type", "application/json"}}, blockingQueryTimeout, error);
    if (!response) {
        Log::Info("Request error: " + error);
        return false;
    }
    return ParseThemeCallResponse(*response);
}

}  // namespace KIVO::Catalog::RDS
