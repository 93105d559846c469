#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KIVO::Catalog {

class CatalogData;

/// From an older packaged entry table: the products of each left page, and which pages face each other.
class AnimationsByCatalogPage {
public:
    AnimationsByCatalogPage() = default;
    explicit AnimationsByCatalogPage(const std::string& jsonFileNameInResources);

    /// Reads the packaged table; a missing one leaves the maps empty. Throws `std::runtime_error` "Check pages in
    /// json" for a page paired with two pages; the maps then hold the entries before it.
    void PopulateEntriesFromJson(const std::string& jsonName);
    /// Maps `targetPage` unless it is mapped; throws when it is mapped to another page.
    static void MapPageToPage(const std::string& targetPage, const std::string& destinationPage,
                              std::map<std::string, std::string>& map);

    std::map<std::string, std::vector<int32_t>> pageToAnims;
    std::map<std::string, std::string> rightPageToLeftPairMap;
    std::map<std::string, std::string> leftPageToRightPairMap;

private:
    std::shared_ptr<CatalogData> catalogData;
};

}  // namespace KIVO::Catalog
