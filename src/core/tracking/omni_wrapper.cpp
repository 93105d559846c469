/*
 * Passes each call on to the analytics SDK and then, if logging is switched on, notes it in the
 * log. Logging is off until `Logging(true)`, so that call has to come first for the others to show
 * up.
 */
#include "core/tracking/omni_wrapper.h"

#include "base/log.h"
#include "core/tracking/analytics_sdk.h"

namespace KIVO::Core::Tracking {
namespace {

// Each value becomes a JSON text, numbers included. The SDK's map sorts by key, so the order in
// which the keys were added is lost here.
AnalyticsContext ToSdk(const ContextData& cdata) {
    AnalyticsContext copy;
    for (const auto& [key, value] : cdata) copy.emplace(key, Json(value));
    return copy;
}

}  // namespace

// Needs a running engine, since the SDK asks it for the data folder.
OmniWrapper::OmniWrapper() : _sdk(std::make_shared<AnalyticsSdk>()) {}

void OmniWrapper::SetContext() {
    _sdk->SetContext();
    if (_logging) Log::Info("OmniMobile.SetContext() called");
}

void OmniWrapper::CollectLifecycleData(const ContextData& cdata) {
    _sdk->CollectLifecycleData(ToSdk(cdata));
    if (_logging) Log::Info("OmniMobile.CollectLifecycleData() called");
}

void OmniWrapper::PauseCollectingLifecycleData() {
    _sdk->PauseCollectingLifecycleData();
    if (_logging) Log::Info("OmniMobile.PauseCollectingLifecycleData() called");
}

void OmniWrapper::TrackAction(const std::string& action, const ContextData& cdata) {
    _sdk->TrackAction(action, ToSdk(cdata));
    if (_logging) Log::Info("OmniMobile.TrackAction() called");
}

void OmniWrapper::TrackState(const std::string& state, const ContextData& cdata) {
    _sdk->TrackState(state, ToSdk(cdata));
    if (_logging) Log::Info("OmniMobile.TrackState() called " + state);
}

}  // namespace KIVO::Core::Tracking
