#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO::Catalog::RDS {
class RemoteDataService;
}

namespace KIVO::Vision {
class ArvoBehaviour;
class ArvoRuntime;
class DataSet;
class ObjectTracker;
class StateManager;
class TargetBehaviour;
}  // namespace KIVO::Vision

namespace KIVO::Animation {

class AnimationSystem;
class EventFiringTrackerEventHandler;

/// What the tracking manager asks of the current catalogue: the product numbers on a page and in a theme. Null or
/// empty where there are none.
class ICatalogModels {
public:
    virtual ~ICatalogModels() = default;
    virtual std::optional<std::vector<int>> GetModelsForPage(const std::string& page) const = 0;
    virtual std::optional<std::vector<int>> GetModelsForTheme(const std::string& themeId) const = 0;
};

/// Runs the page tracking of the printed catalogue: loads the catalogue's page data set, listens to every page
/// target, and turns found and lost pages into spread events with the products of the page and its facing page,
/// animated ones first. Each frame it publishes the tracked spread's pose at the spine. Main thread only.
class TrackingManager final : public Component {
public:
    /// Unless set up or setting up: tears down the last set-up, starts the runtime and, once it has started, loads
    /// the downloaded data set of that name.
    void Init(const std::string& dataset);
    /// The next `Init` sets tracking up again, also after a set-up that never finished.
    void ResetArvo() {
        arvoInitialized = false;
        initializing = false;
    }
    bool IsArvoInitialized() const { return arvoInitialized; }
    void EnableCameraTracking(bool enable);
    bool IsTracking() const { return !trackedPages.empty(); }
    /// The products of the page and its facing page, sorted, animated first; empty without a catalogue.
    std::vector<int> GetAnimationsForPage(const std::string& page) const;
    /// A theme's products in the catalogue's order, animated first; nothing without a catalogue or products.
    std::optional<std::vector<int>> GetAnimationsForTheme(const std::string& themeId) const;
    static std::string GetPairPage(const std::string& page);

    Event<Vec3, Quat> OnAnimationTransformation;             ///< each frame while a page is tracked
    Event<bool, const std::vector<int>&> OnAnimationChange;  ///< a spread found with its ids, or lost
    Event<> OnArvoInitialized;

    // Scene values.
    Ref<Catalog::RDS::RemoteDataService> remoteDataService;  ///< gives the current catalogue
    /// Stands in for the remote data service's catalogue where set, as in tests.
    std::function<const ICatalogModels*()> currentCatalog;
    Ref<AnimationSystem> animSystem;
    Ref<Vision::ArvoBehaviour> arvoBehaviour;
    float pageOffset = 10.5f;  ///< page centre to spine, scene units

    const std::string& CurrentTargetPage() const { return currentTargetPageAsString; }
    const std::vector<std::string>& TrackedPages() const { return trackedPages; }
    bool IsInitializing() const { return initializing; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void DeInit();
    void Initialize();
    void CreateTrackableObjects();
    void DestroyTrackableObjects();
    void SubscribeToEventHandlers(bool subscribe);
    void SetBestFocusMode();
    void ArvoPausedCallback(bool paused);
    void OnTrackingFoundEventHandler(EventFiringTrackerEventHandler& handler);
    void OnTrackingLostEventHandler(EventFiringTrackerEventHandler& handler);
    std::vector<int> AnimatedFirst(const std::vector<int>& numbers) const;
    /// The catalogue to read, or null; `holder` keeps a wrapped data model alive for the call.
    const ICatalogModels* Catalogue(std::unique_ptr<ICatalogModels>& holder) const;
    void CheckToSeeIfAddedAndIfNotAdd(const std::string& page);
    bool IsPagePairTheCurrentTrackedPage(const std::string& page) const {
        return GetPairPage(page) == currentTargetPageAsString;
    }
    bool IsPagePairInTheTrackedPages(const std::string& page) const;
    static void AddModelsToList(const std::optional<std::vector<int>>& modelsArray, std::vector<int>& modelsList);
    Vec3 CalculateOffSet(Quat rotation) const { return rotation * VEC_RIGHT * offsetFloat; }
    static void PutBack(Transform* target);

    std::string dataSetName;
    std::vector<Ref<EventFiringTrackerEventHandler>> eventHandlers;
    Vision::ArvoRuntime* trackerManager = nullptr;  ///< the runtime, once set up
    Vision::ObjectTracker* objectTracker = nullptr;
    Vision::StateManager* stateManager = nullptr;
    Vision::DataSet* dataSet = nullptr;
    std::vector<Ref<Vision::TargetBehaviour>> trackableBehaviours;
    Ref<Transform> currentTarget;
    Ref<Transform> pairTarget;
    const std::vector<int> emptyList;
    bool arvoInitialized = false;
    std::vector<std::string> trackedPages;
    std::string currentTargetPageAsString;
    float offsetFloat = 0;
    bool initializing = false;
};

}  // namespace KIVO::Animation
