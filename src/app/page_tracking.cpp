/*
 * Turns the tracking of single printed pages into events about spreads. Init loads the data set
 * and subscribes to its targets; each tracking change then runs OnPageChanged, which compares the
 * spread now seen with the one last reported and raises an event only when they differ.
 * EnableCameraTracking has an effect only after a successful Init.
 */
#include "app/page_tracking.h"

#include <fmt/format.h>

#include "app/placeholder_catalogue.h"
#include "base/log.h"
#include "engine/engine_local.h"
#include "engine/scene/scene_object.h"
#include "vision/ar/arvo_runtime.h"
#include "vision/ar/target_components.h"

namespace KIVO::App {
namespace {

Ref<PageTracking>& Current() {
    return EngineLocal<Ref<PageTracking>>();
}

/// Pages 2n and 2n + 1 face each other, as the catalogue is printed.
int SpreadOf(int page) {
    return page / 2;
}

}  // namespace

PageTracking* PageTracking::Instance() {
    return Current().Get();
}

void PageTracking::Awake() {
    Current() = Ref(*this);
}

void PageTracking::OnDestroy() {
    Vision::ArvoRuntime::Instance().UnregisterCallbacks(this);
}

bool PageTracking::Init(const std::filesystem::path& dataSet) {
    // A repeated call is harmless and does not subscribe to the targets again.
    if (_initialized) return true;
    Vision::ArvoRuntime& runtime = Vision::ArvoRuntime::Instance();
    if (!runtime.HasStarted()) runtime.Initialise();
    Vision::ObjectTracker& tracker = runtime.GetObjectTracker();
    Vision::DataSet* set = tracker.CreateDataSet();
    if (!set->Load(dataSet, true) || !tracker.ActivateDataSet(set)) {
        Log::Error("The page data set " + dataSet.string() + " could not be loaded");
        // The failed set is given back and _initialized stays false, so Init can be called again.
        tracker.DestroyDataSet(set);
        return false;
    }
    for (Vision::TargetBehaviour* target : runtime.GetStateManager().TargetBehaviours()) {
        target->trackingChanged.Subscribe(Owner(this), [this](bool) { OnPageChanged(); });
    }
    _initialized = true;
    return true;
}

void PageTracking::EnableCameraTracking(bool enable) {
    if (!_initialized) {
        Log::Info("Page tracking is not set up yet");
        return;
    }
    Vision::ObjectTracker& tracker = Vision::ArvoRuntime::Instance().GetObjectTracker();
    if (enable == tracker.IsActive()) return;
    if (enable) {
        tracker.Start();
    } else {
        tracker.Stop();  // reports the pages lost, which reports the spread lost, before this returns
        OnPageChanged();
    }
}

bool PageTracking::IsTracking() const {
    return TrackedPage() != nullptr;
}

Vision::TargetBehaviour* PageTracking::TrackedPage() const {
    if (!_initialized) return nullptr;
    // When several pages are tracked, the first in the list wins.
    for (Vision::TargetBehaviour* target : Vision::ArvoRuntime::Instance().GetStateManager().TargetBehaviours()) {
        if (target->IsTracked()) return target;
    }
    return nullptr;
}

void PageTracking::OnPageChanged() {
    Vision::TargetBehaviour* page = TrackedPage();
    // Targets are named by their page number; another name is a page that shows no product.
    const std::string& name = page ? page->TargetName() : std::string();
    // At most six digits keep stoi in range and spreads below 500000, so no numbered page can
    // reach 1 << 20, the value shared by all other targets.
    const bool numbered = !name.empty() && name.size() < 7 && name.find_first_not_of("0123456789") == std::string::npos;
    const int spread = page ? (numbered ? SpreadOf(std::stoi(name)) : 1 << 20) : -1;
    // Going from page 12 to page 13 stays on spread 6 and raises nothing.
    if (spread == _spread) return;
    // Stored before the event, so a handler that leads back here finds the new value.
    _spread = spread;
    if (spread < 0) {
        onAnimationChange.Raise(false, {});
        return;
    }
    const PlaceholderCatalogue& catalogue = PlaceholderCatalogue::Packaged();
    // The even page's products come first: for spread 6, those of page 12, then those of page 13.
    std::vector<int> products = catalogue.ProductsOfPage(2 * spread);
    for (int product : catalogue.ProductsOfPage(2 * spread + 1)) products.push_back(product);
    Log::Info(fmt::format("Spread {} found with {} products", spread, products.size()));
    onAnimationChange.Raise(true, products);
}

}  // namespace KIVO::App
