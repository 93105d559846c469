/*
 * Checks how search hits become the text mapping of a product, and how values get into the search
 * queries. The first test calls static functions on plain strings; the second sends the blocking
 * queries to the local server, whose reply must be scripted before each call. HITS serves both:
 * its records differ in size, theme and text, so an expected value tells which hit was chosen.
 */
#include <gmock/gmock.h>

#include "base/json.h"
#include "catalog_data/demo_site.h"
#include "catalog_data/rds/ostrix_backend.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Testing {
namespace {

using Catalog::RDS::OstrixBackend;

/// Hits of three locales for product 60401: en-gb, en-us and da-dk, in that order.
const std::string HITS = R"({"hits": {"hits": [
    {"_id": "60401_en-gb", "_source": {"measurements": {"length": 262},
        "themes": [{"invariant_id": "city", "subtheme": false}, {"invariant_id": "fire", "subtheme": true}],
        "display_texts": [{"type": "#GENERAL#", "text": "Fire Station"}]}},
    {"_id": "60401_en-us", "_source": {"measurements": {"length": 255},
        "themes": [{"invariant_id": "city", "subtheme": false}, {"invariant_id": "rescue", "subtheme": false}],
        "display_texts": [{"type": "#TITLE#", "text": "x"}, {"type": "#GENERAL#", "text": " The 60401 Fire Station "}]}},
    {"_id": "60401_da-dk", "_source": {"themes": []}}]}})";

struct TextMappingTest : DemoSiteTest {};

TEST_F(TextMappingTest, TheHitOfLanguageAndRegionWinsElseTheLastOfTheLanguage) {
    const auto us = OstrixBackend::ParseTextMappingResponse(HITS, "60401", "en-US");
    ASSERT_NE(us, nullptr);
    EXPECT_EQ(us->locale, "en-us");
    EXPECT_EQ(us->theme, "rescue");  // the last main theme
    // The measurement is divided by ten: 255 becomes 25.5.
    EXPECT_FLOAT_EQ(us->sizeInCm, 25.5f);
    // The #GENERAL# text is used, not the #TITLE# one. The product number is cut out and the outer
    // spaces are trimmed.
    EXPECT_EQ(us->title, "The  Fire Station");  // both spaces around the number stay

    // The region is compared as given: a lower-case one matches no hit, so the last English one is taken.
    EXPECT_EQ(OstrixBackend::ParseTextMappingResponse(HITS, "60401", "en-us")->locale, "en-us");
    // Here the region does match. The fallback would have given en-us, the later English hit, so
    // en-gb proves the exact match wins.
    const auto gb = OstrixBackend::ParseTextMappingResponse(HITS, "60401", "en-GB");
    EXPECT_EQ(gb->locale, "en-gb");
    // The last entry, fire, is marked as a subtheme and is passed over.
    EXPECT_EQ(gb->theme, "city");

    const auto danish = OstrixBackend::ParseTextMappingResponse(HITS, "60401", "da-DK");
    // A hit without details still gives a mapping with empty values; null is kept for a language
    // without a hit or a response that can't be used.
    ASSERT_NE(danish, nullptr);
    EXPECT_EQ(danish->sizeInCm, 0);  // no measurements
    EXPECT_EQ(danish->title, "");
    EXPECT_EQ(danish->theme, "");
    for (const char* locale : {"fr-FR", ""})
        EXPECT_EQ(OstrixBackend::ParseTextMappingResponse(HITS, "60401", locale), nullptr) << locale;
    for (const char* response : {"", "<html>", R"({"hits": {"hits": [{"_id": "60401"}]}})"})
        EXPECT_EQ(OstrixBackend::ParseTextMappingResponse(response, "60401", "en-US"), nullptr) << response;

    // The query's values cannot change its shape.
    const Json query = Json::Parse(OstrixBackend::TextMappingToJsonBody("1\"}"));
    EXPECT_EQ(query["size"].AsInt(), 100);
    EXPECT_EQ(query["query"]["bool"]["filter"].Items().at(0)["term"]["product_number"].AsString(), "1\"}");
    EXPECT_EQ(
        Json::Parse(OstrixBackend::ThemeCallBody("a\"b"))["query"]["bool"]["filter"]["term"]["invariant_id"].AsString(),
        "a\"b");
    log.Clear();
}

TEST_F(TextMappingTest, TheBlockingQueriesAskTheServiceAndFailSafely) {
    auto& search = SceneObject::Create("Search").AddComponent<OstrixBackend>();
    search.apiKey = "demo";
    search.backendUrl = services.Url();
    services.Answer(OstrixBackend::productsQueryEndpoint, Services::Response::Json(HITS), 1);
    const auto data = search.GetTextMappingData("60401", "en-US");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->theme, "rescue");
    const auto requests = services.Requests(OstrixBackend::productsQueryEndpoint);
    ASSERT_EQ(requests.size(), 1u);

    services.Fail(OstrixBackend::productsQueryEndpoint, 500, 1);
    const auto fallback = search.GetTextMappingData("60401", "en-US");
    // A failed request gives a stand-by mapping, not null. Its 42 cm and empty locale occur in
    // none of the hits.
    ASSERT_NE(fallback, nullptr);
    EXPECT_FLOAT_EQ(fallback->sizeInCm, 42.0f);
    EXPECT_EQ(fallback->locale, "");

    const std::string theme = OstrixBackend::themesQueryEndpoint;
    services.Answer(theme, Services::Response::Json(R"({"hits": {"hits": [
        {"_id": "city_en-us", "_source": {"parent_images": {"card_image": {"url": "c"}}}}]}})"),
                    1);
    // A theme counts as one when its hit has a card image. A null image, an empty hit list and a
    // dropped connection all give false.
    EXPECT_TRUE(search.IsTheme("city"));
    services.Answer(theme, Services::Response::Json(R"({"hits": {"hits": [
        {"_id": "x_en-us", "_source": {"parent_images": {"card_image": null}}}]}})"),
                    1);
    EXPECT_FALSE(search.IsTheme("x"));
    services.Answer(theme, Services::Response::Json(R"({"hits": {"hits": []}})"), 1);
    EXPECT_FALSE(search.IsTheme("y"));
    services.Drop(theme, 1);
    EXPECT_FALSE(search.IsTheme("z"));
    ClearScripts();
    log.Clear();
}

}  // namespace
}  // namespace KIVO::Testing
