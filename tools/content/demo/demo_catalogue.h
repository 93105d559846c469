#pragma once

#include <string>
#include <vector>

namespace KIVO::Content {

struct DemoTheme {
    std::string id;
    std::string titleEnglish;
    std::string titleGerman;
    uint32_t color;  ///< 0xRRGGBB of its pages
};

struct DemoPage {
    int number = 0;
    std::string theme;  ///< empty on a page that shows nothing yet
    std::vector<std::string> products;
};

/// One country's printed catalogue.
struct DemoCatalogue {
    std::string locale;  ///< as in the catalogue's name, e.g. en-gb
    bool german = false;
    std::vector<DemoPage> pages;  ///< in pairs: each two make a spread
};

std::vector<DemoTheme> DemoThemes();
std::vector<DemoCatalogue> DemoCatalogues();

}  // namespace KIVO::Content
