#pragma once

#include <map>
#include <string>
#include <vector>

namespace KIVO::App {

/// The catalogue packaged with the app, played while no catalogue could be downloaded: its printed pages (for the
/// desk camera and the page data set beside them), which products each page shows, and their names by language.
class PlaceholderCatalogue {
public:
    /// Reads `app/placeholder/catalogue.json`; an empty catalogue when it is missing or damaged.
    static const PlaceholderCatalogue& Packaged();

    std::string themeId;
    /// The products of a page, animated ones first; empty for a page without any.
    std::vector<int> ProductsOfPage(int page) const;
    /// The product's name in the language ("de"), else in English, else empty.
    std::string ProductName(int productNumber, const std::string& language) const;
    std::vector<int> AllProducts() const;

    std::map<int, std::vector<int>> pages;
    std::map<int, std::map<std::string, std::string>> names;
};

}  // namespace KIVO::App
