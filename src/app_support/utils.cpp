/*
 * Judges the device by memory, processor count and clock speed; a value exactly at a limit passes.
 */
#include "app_support/utils.h"

#include "engine/host/host.h"

namespace KIVO::App {

bool Utils::IsHighEndDevice() {
    const SystemInfo system = CurrentHost().System();
    if (system.memoryMegabytes < 3500) return false;
    if (system.processorCount < 4) return false;
    return system.processorMegahertz >= 2000;
}

}  // namespace KIVO::App
