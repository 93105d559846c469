/*
 * Turns the tracker's found and lost targets into the models of a catalogue spread and a pose for
 * them. `Init` starts the runtime, whose started callback runs `Initialize` to load the page data
 * set, give the targets event handlers and start the tracker. From then on the handlers keep the
 * tracked pages, the current page and its facing page, and raise a change when a new spread
 * appears or the last page of it is lost. `Update` sends the current target's pose each frame.
 * Targets carry their page number as object name, which joins the tracking events to the catalogue
 * data.
 */
#include "animation/tracking_manager.h"

#include <algorithm>
#include <charconv>

#include "animation/animation_system.h"
#include "animation/ar_components.h"
#include "base/log.h"
#include "catalog_data/assets/ab_paths.h"
#include "catalog_data/catalog/orchard_export_catalog_data.h"
#include "catalog_data/rds/remote_data_service.h"
#include "engine/scene/scene_object.h"
#include "vision/ar/arvo_runtime.h"
#include "vision/ar/target_components.h"

namespace KIVO::Animation {

namespace {
// The whole text must be a number: "12" gives 12, while "12a" leaves a tail unread and gives
// nothing, as do an empty text and a number too large for an int.
std::optional<int> PageNumber(const std::string& page) {
    int value = 0;
    const auto [end, error] = std::from_chars(page.data(), page.data() + page.size(), value);
    if (page.empty() || error != std::errc() || end != page.data() + page.size()) return std::nullopt;
    return value;
}
/// The catalogue data model as the tracking manager reads it.
class CatalogueData final : public ICatalogModels {
public:
    explicit CatalogueData(std::shared_ptr<Catalog::OrchardExportCatalogData> data) : _data(std::move(data)) {}
    std::optional<std::vector<int>> GetModelsForPage(const std::string& page) const override {
        const std::optional<int> number = PageNumber(page);
        if (!number) return std::nullopt;
        return _data->GetModelsForPage(*number);
    }
    std::optional<std::vector<int>> GetModelsForTheme(const std::string& themeId) const override {
        return _data->GetModelsForTheme(themeId);
    }

private:
    std::shared_ptr<Catalog::OrchardExportCatalogData> _data;
};
}  // namespace

// A catalogue given by `currentCatalog` wins over the remote data service. The adapter made for
// the service's data lives in `holder`, so the caller must keep `holder` as long as it uses the
// pointer. Null when neither source has a catalogue.
const ICatalogModels* TrackingManager::Catalogue(std::unique_ptr<ICatalogModels>& holder) const {
    if (currentCatalog) return currentCatalog();
    if (!remoteDataService) return nullptr;
    auto data = remoteDataService->GetCurrentCatalog();
    if (!data) return nullptr;
    holder = std::make_unique<CatalogueData>(std::move(data));
    return holder.get();
}

void TrackingManager::Awake() {
    pageOffset = 10.5f;
    currentTargetPageAsString.clear();
    trackedPages.clear();
    eventHandlers.clear();
    arvoInitialized = false;
}

void TrackingManager::OnEnable() {
    // Before the set-up is done there is nothing to subscribe here; `CreateTrackableObjects`
    // subscribes the handlers it makes.
    if (arvoInitialized) SubscribeToEventHandlers(true);
}

void TrackingManager::OnDisable() {
    if (arvoInitialized) SubscribeToEventHandlers(false);
}

void TrackingManager::Init(const std::string& dataset) {
    // A call during or after a set-up is dropped, so the callbacks below are not registered again.
    if (arvoInitialized || initializing) return;
    DeInit();
    initializing = true;
    Log::Info("Starting tracking initializing...");
    // Kept for `Initialize`, which takes no argument and builds the file path from it.
    dataSetName = dataset;
    if (arvoBehaviour) arvoBehaviour->SetEnabled(true);
    Vision::ArvoRuntime& runtime = Vision::ArvoRuntime::Instance();
    runtime.Initialise();
    runtime.RegisterStartedCallback(this, &TrackingManager::Initialize);
    runtime.RegisterPauseCallback(this, &TrackingManager::ArvoPausedCallback);
}

void TrackingManager::DeInit() {
    EnableCameraTracking(false);
    trackerManager = &Vision::ArvoRuntime::Instance();
    objectTracker = &trackerManager->GetObjectTracker();
    // Stopped directly, because `EnableCameraTracking` returns early until the set-up is complete.
    // The data set is then deactivated before it is destroyed, and the handlers let go before
    // their targets are.
    objectTracker->Stop();
    if (dataSet) {
        objectTracker->DeactivateDataSet(dataSet);
        objectTracker->DestroyDataSet(dataSet, false);
        dataSet = nullptr;
    }
    SubscribeToEventHandlers(false);
    DestroyTrackableObjects();
}

void TrackingManager::Initialize() {
    if (!trackerManager) return;
    stateManager = &trackerManager->GetStateManager();
    objectTracker = &trackerManager->GetObjectTracker();
    Vision::ObjectTracker& tracker = *objectTracker;
    dataSet = tracker.CreateDataSet();
    const std::string folder = Catalog::ABPaths::GetCatalogLocalStoragePath().string();
    const std::string path = Catalog::Combine({folder, dataSetName + ".xml"});
    if (dataSet->Load(path, true)) {
        // The data set is activated with the tracker stopped; `EnableCameraTracking` below starts
        // it again.
        tracker.Stop();
        tracker.ActivateDataSet(dataSet);
        CreateTrackableObjects();
    } else {
        // No page will be found until the next catalogue set-up.
        Log::Error("The page data set " + dataSetName + " could not be loaded");
    }
    SetBestFocusMode();
    // Must come before `EnableCameraTracking`, which does nothing while this is false. It is set
    // after a failed load as well, so listeners still hear that the set-up has ended.
    arvoInitialized = true;
    initializing = false;
    EnableCameraTracking(true);
    OnArvoInitialized.Raise();
}

void TrackingManager::CreateTrackableObjects() {
    // The old handlers must be unsubscribed while the list still names them, as it is cleared
    // below.
    SubscribeToEventHandlers(false);
    Vision::StateManager& states = *stateManager;
    trackableBehaviours.clear();
    for (Vision::TargetBehaviour* target : states.TargetBehaviours()) trackableBehaviours.emplace_back(target);
    states.ReassociateTargets();
    eventHandlers.clear();
    for (const auto& target : trackableBehaviours) {
        if (!target) continue;
        SceneObject& object = target->Object();
        if (object.GetComponent<EventFiringTrackerEventHandler>()) continue;
        // The found and lost handlers read the page number from this name.
        object.SetName(target->TargetName());
        eventHandlers.emplace_back(object.AddComponent<EventFiringTrackerEventHandler>());
        object.AddComponent<Vision::HidePreviewGeometry>();
    }
    SubscribeToEventHandlers(true);
}

void TrackingManager::DestroyTrackableObjects() {
    if (!stateManager) return;
    Vision::StateManager& states = *stateManager;
    // An entry may be empty when its object was destroyed elsewhere, so each is tested first. The
    // page state is cleared along with the targets it refers to.
    for (const auto& target : trackableBehaviours) {
        if (target) states.DestroyTargetBehaviour(*target, true);
    }
    trackableBehaviours.clear();
    currentTarget = nullptr;
    pairTarget = nullptr;
    currentTargetPageAsString.clear();
    trackedPages.clear();
}

void TrackingManager::SubscribeToEventHandlers(bool subscribe) {
    for (const auto& handler : eventHandlers) {
        if (!handler) continue;
        // Unsubscribing first, even to subscribe, keeps one subscription per event however often
        // this is called.
        handler->OnTrackingFoundEvent.Unsubscribe(this);
        handler->OnTrackingLostEvent.Unsubscribe(this);
        if (!subscribe) continue;
        handler->OnTrackingFoundEvent.Subscribe(this, &TrackingManager::OnTrackingFoundEventHandler);
        handler->OnTrackingLostEvent.Subscribe(this, &TrackingManager::OnTrackingLostEventHandler);
    }
}

void TrackingManager::EnableCameraTracking(bool enable) {
    if (!arvoInitialized) {
        Log::Info("Arvo not initialized!");
        return;
    }
    if (!objectTracker) return;
    Vision::ObjectTracker& tracker = *objectTracker;
    if (enable && !tracker.IsActive()) {
        tracker.Start();
    } else if (!enable && tracker.IsActive()) {
        tracker.Stop();
    }
}

void TrackingManager::SetBestFocusMode() {
    if (!trackerManager) return;
    Vision::CameraDevice& camera = trackerManager->GetCameraDevice();
    // Falls back to normal focus when the camera refuses continuous focus.
    if (!camera.SetFocusMode(Vision::FocusMode::ContinuousAuto)) camera.SetFocusMode(Vision::FocusMode::Normal);
}

void TrackingManager::ArvoPausedCallback(bool paused) {
    // The focus mode is chosen again each time the runtime resumes.
    if (!paused) SetBestFocusMode();
}

void TrackingManager::PutBack(Transform* target) {
    if (!target) return;
    target->SetLocalPosition(Vec3(0));
    target->SetLocalRotation(NO_ROTATION);
}

// An even page faces the next one and an odd page the one before: "12" gives "13" and "13" gives
// "12". Empty for a name that is no number.
std::string TrackingManager::GetPairPage(const std::string& page) {
    const std::optional<int> number = PageNumber(page);
    if (!number) return "";
    return std::to_string(*number % 2 == 0 ? *number + 1 : *number - 1);
}

void TrackingManager::OnTrackingFoundEventHandler(EventFiringTrackerEventHandler& handler) {
    const std::string page = handler.Object().Name();
    if (!PageNumber(page)) return;  // a target whose name is no page number shows nothing
    CheckToSeeIfAddedAndIfNotAdd(page);
    // The facing page belongs to the spread already showing, and `GetAnimationsForPage` gathered
    // the models of both pages, so its target is only remembered and no change is raised.
    if (IsPagePairTheCurrentTrackedPage(page)) {
        PutBack(pairTarget.Get());
        pairTarget = handler.GetTransform();
        return;
    }
    currentTargetPageAsString = page;
    // The target being replaced goes back to its local origin before the new one takes its place.
    PutBack(currentTarget.Get());
    currentTarget = handler.GetTransform();
    // The sign follows the side of the spread: page 12 gives 10.5 and page 13 gives -10.5.
    offsetFloat = *PageNumber(page) % 2 == 0 ? pageOffset : -pageOffset;
    OnAnimationChange.Raise(true, GetAnimationsForPage(page));
}

void TrackingManager::OnTrackingLostEventHandler(EventFiringTrackerEventHandler& handler) {
    const std::string page = handler.Object().Name();
    std::erase(trackedPages, page);
    // Losing a page other than the current one only takes it off the tracked list; the models
    // stay.
    if (page != currentTargetPageAsString) return;
    const std::string pair = GetPairPage(page);
    // With 12 lost and 13 still tracked, 13 becomes the current page and the offset turns from
    // 10.5 to -10.5. The spread is the same, so no change is raised and the models stay on show.
    if (IsPagePairInTheTrackedPages(page)) {
        currentTargetPageAsString = pair;
        Transform* pairTransform = nullptr;
        for (const auto& other : eventHandlers) {
            if (other && other->Object().Name() == pair) pairTransform = &other->GetTransform();
        }
        offsetFloat = *PageNumber(pair) % 2 == 0 ? pageOffset : -pageOffset;
        PutBack(currentTarget.Get());
        currentTarget = pairTransform;
        // The pair is the current page now. Left naming it, the lost page's return would put the current target
        // back at the origin after the tracker placed it, and the pose of that frame would start from there.
        pairTarget = nullptr;
        return;
    }
    // The whole spread is gone: forget it whether or not anyone listens, or its facing page found later would
    // count as the pair of a page that is no longer there and show nothing.
    PutBack(currentTarget.Get());
    PutBack(pairTarget.Get());
    currentTarget = nullptr;
    pairTarget = nullptr;
    currentTargetPageAsString.clear();
    // With no current target, `Update` sends no more poses until a page is found again.
    OnAnimationChange.Raise(false, emptyList);
}

void TrackingManager::CheckToSeeIfAddedAndIfNotAdd(const std::string& page) {
    if (std::ranges::find(trackedPages, page) == trackedPages.end()) trackedPages.push_back(page);
}

bool TrackingManager::IsPagePairInTheTrackedPages(const std::string& page) const {
    return std::ranges::find(trackedPages, GetPairPage(page)) != trackedPages.end();
}

// Adds the numbers not in the list yet, keeping the order they come in, so a model on both pages
// of a spread appears once. No array adds nothing.
void TrackingManager::AddModelsToList(const std::optional<std::vector<int>>& modelsArray,
                                      std::vector<int>& modelsList) {
    if (!modelsArray) return;
    for (int number : *modelsArray) {
        if (std::ranges::find(modelsList, number) == modelsList.end()) modelsList.push_back(number);
    }
}

// Puts static models after the animated ones and keeps the order inside each group. Without an
// animation system all count as animated.
std::vector<int> TrackingManager::AnimatedFirst(const std::vector<int>& numbers) const {
    std::vector<int> animated, statics;
    for (int number : numbers) {
        (animSystem && animSystem->IsStaticModel(std::to_string(number)) ? statics : animated).push_back(number);
    }
    animated.insert(animated.end(), statics.begin(), statics.end());
    return animated;
}

// Models 7 and 3 on page 12 with 3 and 5 on page 13 join to 7, 3, 5 and sort to 3, 5, 7; if 3 is
// static, the result is 5, 7, 3. Either page of the spread gives the same list.
std::vector<int> TrackingManager::GetAnimationsForPage(const std::string& page) const {
    std::unique_ptr<ICatalogModels> holder;
    const ICatalogModels* catalog = Catalogue(holder);
    if (!catalog || !PageNumber(page)) return {};
    std::vector<int> numbers;
    AddModelsToList(catalog->GetModelsForPage(page), numbers);
    AddModelsToList(catalog->GetModelsForPage(GetPairPage(page)), numbers);
    std::ranges::sort(numbers);
    return AnimatedFirst(numbers);
}

// No catalogue, no entry for the theme and an empty theme all give no value, so a list that is
// returned has at least one model. Unlike a page's models, these are not sorted by number.
std::optional<std::vector<int>> TrackingManager::GetAnimationsForTheme(const std::string& themeId) const {
    std::unique_ptr<ICatalogModels> holder;
    const ICatalogModels* catalog = Catalogue(holder);
    if (!catalog) return std::nullopt;
    const auto models = catalog->GetModelsForTheme(themeId);
    if (!models || models->empty()) return std::nullopt;
    return AnimatedFirst(*models);
}

void TrackingManager::Update() {
    // The pose is worked out only when a page is current and someone listens.
    if (!arvoInitialized || !currentTarget || !OnAnimationTransformation.HasSubscribers()) return;
    const Quat rotation = currentTarget->Rotation();
    OnAnimationTransformation.Raise(currentTarget->Position() + CalculateOffSet(rotation), rotation);
}

}  // namespace KIVO::Animation
