/*
 * Keeps one static model driver in the running engine's own storage; installing another replaces
 * it, and null means none.
 */
#include "animation/load_stages.h"

#include "engine/engine_local.h"

namespace KIVO::Animation {

namespace {
struct DriverSlot {
    std::shared_ptr<StaticModelDriver> driver;
};
}  // namespace

StaticModelDriver* StaticModels() {
    return EngineLocal<DriverSlot>().driver.get();
}

void SetStaticModels(std::shared_ptr<StaticModelDriver> driver) {
    EngineLocal<DriverSlot>().driver = std::move(driver);
}

}  // namespace KIVO::Animation
