#include "engine/host/host.h"

#include <utility>

namespace KIVO {

void Host::Post(HostEvent event) {
    const std::scoped_lock lock(_eventsMutex);
    _events.push_back(std::move(event));
}

std::vector<HostEvent> Host::TakeEvents() {
    Poll();
    const std::scoped_lock lock(_eventsMutex);
    return std::exchange(_events, {});
}

}  // namespace KIVO
