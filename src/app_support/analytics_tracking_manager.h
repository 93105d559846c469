#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/tracking/omni_wrapper.h"
#include "engine/scene/component.h"

namespace KIVO::Core::Tracking {
class ITrackingService;
}

namespace KIVO::App {

/// Turns the app's moments into analytics states and actions of the in-house tracking service. Likes and unlikes
/// of one product are merged: only the last is sent, 2 to 3 s after it. Nothing is sent while tracking is off.
class AnalyticsTrackingManager final : public Component {
public:
    using ContextData = Core::Tracking::ContextData;

    struct DelayedEventData {
        double lastEventTime = 0;  ///< unscaled seconds of the last change
        std::string eventName;
        ContextData eventDict;
    };

    /// The first manager that woke in this engine; null before.
    static Ref<AnalyticsTrackingManager>& Instance();

    static inline const std::string STATE_START = "catalogStart";
    static inline const std::string STATE_SCANNED_PRODUCT = "scannedProduct";
    static inline const std::string STATE_THEMES_SCREEN = "catalogScreen";
    static inline const std::string STATE_THEME = "themeView";
    static inline const std::string STATE_FAVORITES_SCREEN = "favoriteScreen";
    static inline const std::string CUSTOM_LIKED_PRODUCT = "likedProduct";
    static inline const std::string CUSTOM_UNLIKED_PRODUCT = "unlikedProduct";
    static inline const std::string CUSTOM_PARAM_SIZE_IN_COLLECTION = "sizeInCollection";
    static constexpr float DELAYED_TRACKING_WAIT_TIME = 2;       ///< seconds after the last change
    static constexpr float DELAYED_TRACKING_CHECK_INTERVAL = 1;  ///< seconds between checks

    void TrackStateStart();
    void TrackStateThemes();
    void TrackStateFavoritesScreen();
    void TrackStateTheme(const std::string& themeName);
    /// Every request to play a product's animation.
    void TrackStateProduct(const std::string& sku);
    void TrackCustomLikedProduct(const std::string& sku, int sizeInCollection, bool favorite);

    void TrackState(const std::string& stateName);
    void TrackCustom(const std::string& stateName, const ContextData& dict, bool oncePerSession);
    /// Pairs by index; a missing or uneven pair of arrays is sent as an empty context with a warning.
    void TrackCustom(const std::string& stateName, const std::vector<std::string>* keys,
                     const std::vector<std::string>* values);
    static ContextData CreateDictionary(const std::string& key, const std::string& value);
    static std::string DictionaryToString(const ContextData* dict);
    /// The app language as language-REGION, such as "en-US".
    static std::string GetCurrentLocale();

    /// The service this manager sends through; the root's one unless set. Null while tracking is off.
    Core::Tracking::ITrackingService* trackingService = nullptr;

protected:
    void Awake() override;
    void Start() override;
    void Update() override { ProcessDelayedEvents(); }

private:
    void AddOrUpdateDelayedEvent(const std::string& eventKey, const std::string& customEventName,
                                 const ContextData& dict);
    void ProcessDelayedEvents();

    double lastDelayedTrackingCheck = 0;
    std::vector<std::string> trackedEvents;
    std::map<std::string, DelayedEventData> delayedTrackedEvents;
    std::vector<std::string> delayedTrackedEventsToDelete;
};

}  // namespace KIVO::App
