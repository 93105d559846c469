/*
 * Joins a prefix, the current locale and an optional detail into the name of an analytics hit and
 * passes it to the root's tracking service. Navigation hits share TrackState; a like calls the
 * service itself, since it carries the collection size as well. Without a root or a service the
 * hit is dropped.
 */
#include "app/app_analytics.h"

#include "core/localization/localization_manager.h"
#include "core/root/kivo_root.h"
#include "core/tracking/tracking_service.h"

namespace KIVO::App::AppAnalytics {
namespace {

Core::Tracking::ITrackingService* Service() {
    const Ref<Core::KivoRoot>& root = Core::KivoRoot::Instance();
    return root ? root->trackingService.get() : nullptr;
}

// Without a localization manager the locale is empty but its colon stays, as in
// "scannedProduct::123".
std::string Loc() {
    const Ref<Core::LocalizationManager>& localization = Core::LocalizationManager::Instance();
    return localization ? localization->CurrentLocale().SiteCoreLocale() : "";
}

void TrackState(const std::string& state) {
    if (auto* service = Service()) service->TrackNavigation(state, {});
}

}  // namespace

void TrackStateStart() {
    TrackState("catalogStart:" + Loc());
}
void TrackStateThemes() {
    TrackState("catalogScreen:" + Loc());
}
void TrackStateTheme(const std::string& themeName) {
    TrackState("themeView:" + Loc() + ":" + themeName);
}
void TrackStateProduct(const std::string& sku) {
    TrackState("scannedProduct:" + Loc() + ":" + sku);
}

void TrackCustomLikedProduct(const std::string& sku, int sizeInCollection, bool favorite) {
    auto* service = Service();
    if (!service) return;
    Core::Tracking::ContextData data;
    data.Set("sizeInCollection", std::to_string(sizeInCollection));
    service->TrackCustom((favorite ? "likedProduct:" : "unlikedProduct:") + Loc() + ":" + sku, data);
}

}  // namespace KIVO::App::AppAnalytics
