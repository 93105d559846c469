/*
 * Tests the download of a catalogue and the indexes built from its text. CatalogTest runs a
 * CatalogManager against the local services, scripts faults for single requests, and compares the
 * returned text, the manager's state and the file on disk. Load drives each download and leaves
 * its progress in a field for the tests to read. The model test needs no server and feeds JSON
 * text directly.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "catalog_data/catalog/catalog_manager.h"
#include "catalog_data/catalog/orchard_export_catalog_data.h"
#include "catalog_data/demo_site.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Testing {
namespace {

using Catalog::CatalogManager;
using Catalog::OrchardExportCatalogData;

const std::string CATALOGUE = "2027_1hy_en-gb";
// A path on the server; substr(8) drops "/assets/" and leaves the matching path inside the demo
// folder.
const std::string CATALOGS = "/assets/assetbundles/catalogs/2027/version1/android/";

struct CatalogTest : DemoSiteTest {
    CatalogManager& MakeManager() {
        Catalog::ABDownloader& downloader = MakeDownloader();
        auto& manager = downloader.Object().AddComponent<CatalogManager>();
        manager.abDownloader = &downloader;
        return manager;
    }

    /// Runs one catalogue download; fails the test unless the completion came exactly once.
    std::string Load(CatalogManager& manager, const std::string& name = CATALOGUE, const std::string& year = "2027") {
        int calls = 0;
        std::string text;
        // Progress of an earlier load is dropped, so front() and back() speak of this one.
        progress.clear();
        manager.Init(
            name, year, [&](float fraction) { progress.push_back(fraction); },
            [&](const std::string& result) {
                ++calls;
                text = result;
            });
        EXPECT_TRUE(StepUntil([&] { return calls > 0; }));
        // A few more steps give a wrong second completion time to arrive before the calls are
        // counted.
        Step(3);
        EXPECT_EQ(calls, 1) << name;
        return text;
    }

    std::filesystem::path Local(const std::string& file) const { return dataFolder / "downloadedcatalogs" / file; }

    std::vector<float> progress;
};

TEST_F(CatalogTest, TheCatalogueArrivesAndASecondStartTakesItsArchiveFromDisk) {
    CatalogManager& manager = MakeManager();
    const std::string text = Load(manager);
    EXPECT_EQ(text, ReadFile(DemoSite() / (CATALOGS.substr(8) + CATALOGUE + ".json")));
    EXPECT_EQ(manager.GetState(), CatalogManager::State::Initialized);
    EXPECT_EQ(ReadFile(Local(CATALOGUE + ".json")), text);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 1);
    // The name without ".json" is the archive; the JSON text is a separate request.
    EXPECT_EQ(services.Count(CATALOGS + CATALOGUE), 1);

    const auto catalogue = OrchardExportCatalogData::FromJsonText(text);
    ASSERT_NE(catalogue, nullptr);
    EXPECT_FALSE(catalogue->GetThemes().empty());
    EXPECT_EQ(catalogue->GetModel(1001)->ProductTitle, "Lighthouse on the Rocks");

    // The data folder keeps its files over the restart, while the request log is emptied, so the
    // counts below belong to the second start alone.
    Restart();
    services.ClearRequests();
    CatalogManager& again = MakeManager();
    EXPECT_EQ(Load(again), text);
    EXPECT_EQ(services.Count(CATALOGS + CATALOGUE), 0);
    EXPECT_EQ(services.Count(CATALOGS + "android"), 1);  // the manifest, fetched anew each time
    EXPECT_EQ(progress.front(), 0);
}

TEST_F(CatalogTest, AFailedCatalogueIsNotLoadedAndLeavesTheEarlierFiles) {
    CatalogManager& manager = MakeManager();
    // The good load puts the files on disk that each later failure must leave unchanged.
    const std::string good = Load(manager);
    const std::string json = CATALOGS + CATALOGUE + ".json";
    const struct {
        const char* fault;
        std::function<void()> script;
        bool loaded;
    } faults[] = {
        {"archive 500", [&] { services.Fail(CATALOGS + "android", 500, 1); }, true},
        {"json 404", [&] { services.Fail(json, 404, 1); }, false},
        {"json 500", [&] { services.Fail(json, 500, 1); }, false},
        {"json stall", [&] { services.Stall(json, 1); }, false},
        {"json cut", [&] { services.CutBody(json, 1); }, false},
        {"json html", [&] { services.Answer(json, Services::Response::Html("<html>Sign in</html>"), 1); }, false},
        {"json empty", [&] { services.Answer(json, Services::Response::Json(""), 1); }, false},
    };
    // The same manager runs through all cases, so each one also shows that Init works again after
    // the previous outcome.
    for (const auto& [fault, script, loaded] : faults) {
        script();
        const std::string text = Load(manager);
        EXPECT_EQ(text.empty(), !loaded) << fault;
        EXPECT_EQ(manager.GetState(),
                  loaded ? CatalogManager::State::Initialized : CatalogManager::State::NotInitialized)
            << fault;
        // Also holds for a cut or empty answer: a bad body must not replace the stored text.
        EXPECT_EQ(ReadFile(Local(CATALOGUE + ".json")), good) << fault;
        // Takes away a fault that its case did not use up, so that it cannot hit the next one.
        services.ClearScripts();
    }

    // A year from the server that would lead out of the folders fails at once, without a request.
    services.ClearRequests();
    EXPECT_EQ(Load(manager, "x", "../../.."), "");
    // The name is checked like the year: a step up out of the folder gives an empty text.
    EXPECT_EQ(Load(manager, "../" + CATALOGUE), "");
    EXPECT_EQ(services.Count("*"), 0);
    log.Clear();
}

TEST(CatalogueModelTest, IndexesAnswerByPageProductAndTheme) {
    const auto data = OrchardExportCatalogData::FromJsonText(R"({"catalogLocale": "en-gb", "serializedData": [
        {"sku": 1, "page": 10, "themeID": "B", "sizeInCm": 3.5, "productTitle": "One"},
        {"sku": 1, "page": 10, "themeID": "B"},
        {"sku": 1, "page": 11, "themeID": "A"},
        {"sku": "2", "page": 11, "themeID": 7},
        "not an entry"]})");
    ASSERT_NE(data, nullptr);
    // Page lists keep repeats: product 1 has two entries on page 10 and appears twice.
    EXPECT_THAT(*data->GetModelsForPage(10), testing::ElementsAre(1, 1));
    // The sku "2" is a string, not a number, and is read as 0.
    EXPECT_THAT(*data->GetModelsForPage(11), testing::ElementsAre(1, 0));
    EXPECT_FALSE(data->GetModelsForPage(12).has_value());
    // Here each product appears once, in the order first met, although product 1 has three
    // entries.
    EXPECT_THAT(data->GetAllModels(), testing::ElementsAre(1, 0));
    // The numeric theme 7 becomes an empty name, and the plain string in the list adds nothing.
    EXPECT_THAT(data->GetThemes(), testing::ElementsAre("B", "A", ""));
    EXPECT_FALSE(data->GetModelsForTheme("b").has_value());
    // The first entry of a product answers; the later ones without a title do not blank it.
    EXPECT_EQ(data->GetModel(1)->ProductTitle, "One");
    EXPECT_EQ(data->CatalogLocale(), "en-gb");
    data->ReconstructFromDeserialization();
    // Building the indexes again must replace them; adding to them would give four entries here.
    EXPECT_THAT(*data->GetModelsForPage(10), testing::ElementsAre(1, 1));

    EXPECT_EQ(OrchardExportCatalogData::FromJsonText("<html>"), nullptr);
    // Valid JSON without entries is an empty catalogue, whereas text that is no JSON gives null.
    EXPECT_TRUE(OrchardExportCatalogData::FromJsonText("{}")->GetThemes().empty());

    // X has P on 10 and Q on 11; Y has P on 10 and 11 and Q on 11: Y's pages for P are not all X's.
    const auto x = OrchardExportCatalogData::FromJsonText(
        R"({"serializedData": [{"sku": 1, "page": 10}, {"sku": 2, "page": 11}]})");
    const auto y = OrchardExportCatalogData::FromJsonText(
        R"({"serializedData": [{"sku": 1, "page": 10}, {"sku": 1, "page": 11}, {"sku": 2, "page": 11}]})");
    EXPECT_FALSE(x->Equals(*y));
    // Equals is one-sided: product 1 on page 10 and product 2 on page 11 are both found in y,
    // whose extra page does not count in this direction.
    EXPECT_TRUE(y->Equals(*x));
    EXPECT_TRUE(x->Equals(*OrchardExportCatalogData::FromJsonText(
        R"({"serializedData": [{"sku": 1, "page": 10}, {"sku": 2, "page": 11}]})")));
}

}  // namespace
}  // namespace KIVO::Testing
