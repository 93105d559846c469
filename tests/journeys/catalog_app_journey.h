#pragma once

#include <memory>

#include "core/core_test.h"
#include "support/journey/journey_test.h"
#include "vision/cameras/desk_camera.h"

namespace KIVO::Testing {

/// The catalogue app's scene as the program builds it, with the in-house library on loopback services, the desk
/// camera over the packaged catalogue's pages and the page tracker working within each frame, so that what the
/// camera shows is recognised in the frames that follow.
class CatalogAppJourney : public CoreTestOn<JourneyTest> {
protected:
    CatalogAppJourney();
    ~CatalogAppJourney() override;

    /// Builds the app's scene and steps until the welcome screen shows.
    void StartApp();
    /// Steps until the object of that name is active; fails the test when it never is.
    void StepUntilShown(std::string_view name, int frames = 900);

    std::shared_ptr<Vision::DeskCamera> desk;
};

}  // namespace KIVO::Testing
