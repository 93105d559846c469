/*
 * Turns a packaged entry table into lookups keyed by page text: products by left page, and facing
 * pages in both directions. Each successful parse rebuilds them from nothing.
 */
#include "catalog_data/legacy/animations_by_catalog_page.h"

#include <stdexcept>

#include "base/files.h"
#include "base/log.h"
#include "catalog_data/legacy/catalog_data.h"
#include "engine/resources.h"

namespace KIVO::Catalog {

AnimationsByCatalogPage::AnimationsByCatalogPage(const std::string& jsonFileNameInResources) {
    PopulateEntriesFromJson(jsonFileNameInResources);
}

void AnimationsByCatalogPage::PopulateEntriesFromJson(const std::string& jsonName) {
    const auto file = Resources().FindFile(jsonName, ".json");
    const auto text = file.empty() ? std::nullopt : TryReadFile(file);
    if (!text) {
        Log::Warning("<color=orange>" + jsonName + " could not be loaded</color>");
        return;
    }
    // Parsing comes before the clearing, so a text that makes FromJson throw leaves the maps as
    // they were.
    catalogData = CatalogData::FromJson(*text);
    pageToAnims.clear();
    rightPageToLeftPairMap.clear();
    leftPageToRightPairMap.clear();
    for (const auto& entry : catalogData->GetEntries()) {
        // A lone page faces no page: it is its own pair.
        const size_t dash = entry->_page_no.find('-');
        // "12-13" gives left "12" and right "13"; "12" gives "12" for both. The product is filed
        // under the left page alone.
        const std::string left = entry->_page_no.substr(0, dash);
        const std::string right = dash == std::string::npos ? left : entry->_page_no.substr(dash + 1);
        pageToAnims[left].push_back(entry->_product_no);
        MapPageToPage(left, right, leftPageToRightPairMap);
        MapPageToPage(right, left, rightPageToLeftPairMap);
    }
}

void AnimationsByCatalogPage::MapPageToPage(const std::string& targetPage, const std::string& destinationPage,
                                            std::map<std::string, std::string>& map) {
    // try_emplace keeps an existing value, so repeating "12-13" is harmless, while "12-14" after
    // it throws.
    const auto [found, added] = map.try_emplace(targetPage, destinationPage);
    if (!added && found->second != destinationPage) throw std::runtime_error("Check pages in json");
}

}  // namespace KIVO::Catalog
