#pragma once

#include <memory>
#include <string>

#include "base/ordered_map.h"

namespace KIVO::Core::Tracking {

class AnalyticsSdk;

/// In the order the keys were added; adding a key twice throws `ArgumentException`.
using ContextData = OrderedMap<std::string, std::string>;

/// The thin layer over the analytics SDK.
class IOmniWrapper {
public:
    virtual ~IOmniWrapper() = default;
    virtual void Logging(bool enable) = 0;
    virtual void SetContext() = 0;
    virtual void CollectLifecycleData(const ContextData& cdata) = 0;
    virtual void PauseCollectingLifecycleData() = 0;
    virtual void TrackAction(const std::string& action, const ContextData& cdata) = 0;
    virtual void TrackState(const std::string& state, const ContextData& cdata) = 0;
};

class OmniWrapper final : public IOmniWrapper {
public:
    /// On the SDK of the running engine's data folder.
    OmniWrapper();
    explicit OmniWrapper(std::shared_ptr<AnalyticsSdk> sdk) : _sdk(std::move(sdk)) {}

    void Logging(bool enable) override { _logging = enable; }
    void SetContext() override;
    void CollectLifecycleData(const ContextData& cdata) override;
    void PauseCollectingLifecycleData() override;
    void TrackAction(const std::string& action, const ContextData& cdata) override;
    void TrackState(const std::string& state, const ContextData& cdata) override;

private:
    std::shared_ptr<AnalyticsSdk> _sdk;
    bool _logging = false;
};

}  // namespace KIVO::Core::Tracking
