/*
 * Decides which addresses may be opened, shortens addresses for logs, and queues events from any
 * thread until the frame takes them.
 */
#include "engine/host/host.h"

#include <utility>

#include "base/strings.h"
#include "base/uri.h"

namespace KIVO {

bool Host::IsOpenableAddress(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    // Lower-cased, so that HTTPS passes like https.
    const std::string scheme = ToLowerAscii(url.substr(0, colon));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "mailto") return rest.find('@') != std::string_view::npos;
    if ((scheme != "http" && scheme != "https") || !rest.starts_with("//")) return false;
    const std::optional<Uri> parsed = Uri::TryParse(std::string(url));
    return parsed && !parsed->Host().empty();
}

std::string Host::AddressForLog(std::string_view url) {
    return std::string(url.substr(0, url.find_first_of("?#")));
}

void Host::Post(HostEvent event) {
    const std::scoped_lock lock(_eventsMutex);
    _events.push_back(std::move(event));
}

std::vector<HostEvent> Host::TakeEvents() {
    // Called before locking: a Poll that calls Post takes the same mutex, and locking it twice on
    // one thread would deadlock.
    Poll();
    const std::scoped_lock lock(_eventsMutex);
    return std::exchange(_events, {});
}

}  // namespace KIVO
