#pragma once

#include <string>
#include <vector>

#include "content/model/model_maker.h"

namespace KIVO::Content {

/// One product of the demo catalogue: a toy made of plain parts.
struct DemoProduct {
    std::string id;  ///< the product number
    std::string theme;
    std::string titleEnglish;
    std::string titleGerman;
    float sizeInCm = 0;
    bool animated = true;     ///< has a building clip with sound; otherwise static
    bool heavy = false;       ///< offered only on strong devices
    bool displayFix = false;  ///< shown turned and lowered by the app's table of fixes
    bool secondary = false;   ///< has a small second animation beside the building one
    ModelMaker model{""};
};

std::vector<DemoProduct> DemoProducts();

}  // namespace KIVO::Content
