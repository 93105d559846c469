#pragma once

#include <functional>
#include <string>
#include <vector>

#include "animation/animation_displayer.h"
#include "animation/animation_system.h"
#include "base/event.h"
#include "services/local_services.h"
#include "support/render/render_test.h"

namespace KIVO::Animation::Testing {

/// The animation system and a displayer on the real pipeline: the demo catalogue from the local services,
/// downloaded, bound, built and drawn. The displayer places its models under "Target", whose parent "Stage" stands
/// under `modelHolder`; a test moves the holder as a screen would.
class DemoPipelineTest : public KIVO::Testing::RenderTest {
protected:
    DemoPipelineTest();

    /// Fetches the demo's app configuration, which makes the system ready; false when it never came.
    [[nodiscard]] bool InitSystem();
    /// Steps until the condition holds, checking what the carousel keeps in memory each frame. Downloads take real
    /// time, which the engine's clock outruns, so the patience is real time too.
    [[nodiscard]] bool StepWatching(const std::function<bool()>& condition, int minimumFrames);
    /// Steps so many frames, checking the same.
    void StepChecked(int frames);
    /// The carousel shows this product's model.
    bool Showing(const std::string& id) const;

    KIVO::Testing::TempFolder state;
    Services::LocalServices services;
    Ref<AnimationSystem> system;
    Ref<AnimationDisplayer> displayer;
    Ref<Transform> modelHolder;
    Lifetime owner;
    std::vector<std::string> finished, activated;
    int maxInstances = 0, maxTemplates = 0;
};

}  // namespace KIVO::Animation::Testing
