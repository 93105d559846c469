#include "content/demo/demo_catalogue.h"

namespace KIVO::Content {

std::vector<DemoTheme> DemoThemes() {
    return {{"harbour", "Harbour", "Hafen", 0x2f7fc1},
            {"rescue", "Rescue Team", "Rettungsteam", 0xe0452b},
            {"space", "Space Explorers", "Weltraumforscher", 0x1c2457},
            {"farm", "Happy Farm", "Froehlicher Bauernhof", 0x4aa04a}};
}

std::vector<DemoCatalogue> DemoCatalogues() {
    // The British catalogue has every product and ends with a spread that has nothing to show yet; the German one
    // has fewer products, in another order.
    return {{"en-gb",
             false,
             {{1, "harbour", {"1001"}},
              {2, "harbour", {"1002", "1003"}},
              {3, "rescue", {"1004"}},
              {4, "rescue", {"1005", "1006"}},
              {5, "space", {"1007"}},
              {6, "space", {"1008", "1009"}},
              {7, "farm", {"1010"}},
              {8, "farm", {"1011", "1012"}},
              {9, "", {}},
              {10, "", {}}}},
            {"de-de",
             true,
             {{1, "space", {"1007"}},
              {2, "space", {"1009"}},
              {3, "farm", {"1012"}},
              {4, "farm", {"1010", "1011"}},
              {5, "harbour", {"1001"}},
              {6, "harbour", {"1003"}},
              {7, "rescue", {"1004"}},
              {8, "rescue", {"1006"}}}}};
}

}  // namespace KIVO::Content
