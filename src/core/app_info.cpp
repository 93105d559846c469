#include "core/app_info.h"

#include "engine/engine_local.h"

namespace KIVO::Core {

AppInfo::AppInfo() : version(KIVO_APP_VERSION) {}

AppInfo& AppInfo::Current() {
    return EngineLocal<AppInfo>();
}

}  // namespace KIVO::Core
