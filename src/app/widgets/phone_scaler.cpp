/*
 * Replaces its object's local scale once, on waking, unless the device is a tablet.
 */
#include "app/widgets/phone_scaler.h"

#include "app_support/device_type_provider.h"
#include "engine/scene/transform.h"

namespace KIVO::App {

void PhoneScaler::Awake() {
    if (!DeviceTypeProvider::IsTablet()) GetTransform().SetLocalScale(Vec3(scale));
}

}  // namespace KIVO::App
