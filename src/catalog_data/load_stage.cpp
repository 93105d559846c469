/*
 * Gives each load stage its name, and "Unknown" for an integer cast to the type that matches no
 * stage.
 */
#include "catalog_data/load_stage.h"

namespace KIVO::Catalog {

std::string_view ToString(LoadStage stage) {
    switch (stage) {
        case LoadStage::ModelLoader: return "ModelLoader";
        case LoadStage::AnimationLoader: return "AnimationLoader";
        case LoadStage::PostProcessor: return "PostProcessor";
        case LoadStage::AssetCache: return "AssetCache";
    }
    return "Unknown";
}

}  // namespace KIVO::Catalog
