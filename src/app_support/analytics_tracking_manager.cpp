/*
 * Builds state names from a fixed word, the current locale and sometimes a detail, and hands them
 * to the tracking service. States go out at once, while likes wait in a map, keyed by product,
 * until `Update` finds that they have been quiet long enough. Each send checks the service for
 * null, so callers need not. The service is fetched in `Start`; a state tracked earlier is dropped
 * unless a service was set by then.
 */
#include "app_support/analytics_tracking_manager.h"

#include <algorithm>

#include "base/log.h"
#include "core/localization/localization_manager.h"
#include "core/root/kivo_root.h"
#include "core/tracking/tracking_service.h"
#include "engine/engine_local.h"
#include "engine/frame.h"

namespace KIVO::App {

Ref<AnalyticsTrackingManager>& AnalyticsTrackingManager::Instance() {
    return EngineLocal<Ref<AnalyticsTrackingManager>>();
}

void AnalyticsTrackingManager::Awake() {
    if (!Instance()) Instance() = this;
}

void AnalyticsTrackingManager::Start() {
    // A service that was set beforehand wins over the root's. The pointer is only borrowed and
    // must not be used after its owner has let the service go.
    if (trackingService) return;
    if (const auto& root = Core::KivoRoot::Instance()) trackingService = root->trackingService.get();
}

std::string AnalyticsTrackingManager::GetCurrentLocale() {
    const auto& localization = Core::LocalizationManager::Instance();
    // The fallback keeps the locale's place in the name filled when there is no localization
    // manager.
    return localization ? localization->CurrentLocale().SiteCoreLocale() : std::string("en-US");
}

void AnalyticsTrackingManager::TrackStateStart() {
    TrackState(STATE_START + ":" + GetCurrentLocale());
}
void AnalyticsTrackingManager::TrackStateThemes() {
    TrackState(STATE_THEMES_SCREEN + ":" + GetCurrentLocale());
}
void AnalyticsTrackingManager::TrackStateFavoritesScreen() {
    TrackState(STATE_FAVORITES_SCREEN + ":" + GetCurrentLocale());
}
void AnalyticsTrackingManager::TrackStateTheme(const std::string& themeName) {
    TrackState(STATE_THEME + ":" + GetCurrentLocale() + ":" + themeName);
}
void AnalyticsTrackingManager::TrackStateProduct(const std::string& sku) {
    TrackState(STATE_SCANNED_PRODUCT + ":" + GetCurrentLocale() + ":" + sku);
}

void AnalyticsTrackingManager::TrackCustomLikedProduct(const std::string& sku, int sizeInCollection, bool favorite) {
    const std::string name =
        (favorite ? CUSTOM_LIKED_PRODUCT : CUSTOM_UNLIKED_PRODUCT) + ":" + GetCurrentLocale() + ":" + sku;
    // The key is the same for a like and an unlike, and only the event name differs. A like
    // followed a second later by an unlike therefore leaves one waiting entry, the unlike, with
    // the newer collection size.
    AddOrUpdateDelayedEvent("likedProduct_" + sku, name,
                            CreateDictionary(CUSTOM_PARAM_SIZE_IN_COLLECTION, std::to_string(sizeInCollection)));
}

void AnalyticsTrackingManager::TrackState(const std::string& stateName) {
    if (trackingService) trackingService->TrackNavigation(stateName, {});
}

void AnalyticsTrackingManager::TrackCustom(const std::string& stateName, const ContextData& dict, bool oncePerSession) {
    if (oncePerSession) {
        // Only the name is compared: a second event with the same name but other context data is
        // held back too.
        if (std::ranges::find(trackedEvents, stateName) != trackedEvents.end()) return;
        trackedEvents.push_back(stateName);
    }
    if (trackingService) trackingService->TrackCustom(stateName, dict);
}

void AnalyticsTrackingManager::TrackCustom(const std::string& stateName, const std::vector<std::string>* keys,
                                           const std::vector<std::string>* values) {
    ContextData dict;
    if (!keys || !values || keys->size() != values->size()) {
        Log::Warning("Invalid dictionary data");
    } else {
        // Where a key occurs twice, the later value stays.
        for (size_t i = 0; i < keys->size(); ++i) dict[(*keys)[i]] = (*values)[i];
    }
    if (trackingService) trackingService->TrackCustom(stateName, dict);
}

AnalyticsTrackingManager::ContextData AnalyticsTrackingManager::CreateDictionary(const std::string& key,
                                                                                 const std::string& value) {
    ContextData dict;
    // An empty key gives an empty dictionary, whatever the value.
    if (!key.empty()) dict[key] = value;
    return dict;
}

std::string AnalyticsTrackingManager::DictionaryToString(const ContextData* dict) {
    std::string text;
    if (!dict) return text;
    // Each pair is closed by a semicolon, the last one too: "a" with "1" gives "a:1;".
    for (const auto& [key, value] : *dict) text += key + ":" + value + ";";
    return text;
}

void AnalyticsTrackingManager::AddOrUpdateDelayedEvent(const std::string& eventKey, const std::string& customEventName,
                                                       const ContextData& dict) {
    DelayedEventData& entry = delayedTrackedEvents[eventKey];
    // Each change restarts the wait. Unscaled time keeps it in real seconds when the game's time
    // is slowed or paused.
    entry.lastEventTime = Time().unscaledTime;
    entry.eventName = customEventName;
    entry.eventDict = dict;
}

void AnalyticsTrackingManager::ProcessDelayedEvents() {
    const double now = Time().unscaledTime;
    if (now - lastDelayedTrackingCheck < DELAYED_TRACKING_CHECK_INTERVAL) return;
    for (const auto& [key, entry] : delayedTrackedEvents) {
        // With checks at 12.0 and 13.0, a change made at 10.5 is 1.5 s old at the first and stays,
        // then 2.5 s old at the second and is sent.
        if (now - entry.lastEventTime < DELAYED_TRACKING_WAIT_TIME) continue;
        TrackCustom(entry.eventName, entry.eventDict, false);
        // Erasing from the map inside this loop would invalidate its iterator, so the keys are
        // noted and erased afterwards.
        delayedTrackedEventsToDelete.push_back(key);
    }
    for (const auto& key : delayedTrackedEventsToDelete) delayedTrackedEvents.erase(key);
    delayedTrackedEventsToDelete.clear();
    lastDelayedTrackingCheck = now;
}

}  // namespace KIVO::App
