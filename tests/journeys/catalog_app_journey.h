#pragma once

#include <memory>

#include "core/core_test.h"
#include "services/local_services.h"
#include "support/journey/journey_test.h"
#include "vision/cameras/desk_camera.h"

namespace KIVO::Testing {

/// The catalogue app's scene as the program builds it: the in-house library on loopback services, the demo
/// catalogue served by the local services, the desk camera over the demo's printed pages of one country, and the
/// page tracker working within each frame, so that what the camera shows is recognised in the frames that follow.
class CatalogAppJourney : public CoreTestOn<JourneyTest> {
protected:
    CatalogAppJourney();
    /// On another packed catalogue tree, whose pages are the demo's.
    explicit CatalogAppJourney(const std::filesystem::path& site);
    ~CatalogAppJourney() override;

    /// Builds the app's scene and steps until the welcome screen shows.
    void StartApp();
    /// Steps until the object of that name is active, for at least `frames` frames and a minute and a half of real
    /// time, since what it waits for may be downloading; fails the test when it never is.
    void StepUntilShown(std::string_view name, int frames = 900);
    /// Steps until the condition holds, in frames and in real time, since downloads take real time.
    bool StepUntilReal(const std::function<bool()>& condition, int minimumFrames = 60, int seconds = 90);
    /// From the welcome screen through the warning's OK to the scan screen.
    void GoToScanning();
    /// Ends the engine and starts the app again on the same data folder and desk.
    void RestartApp();
    /// The product whose model is on screen, "" for none.
    std::string ModelShown();
    /// The desk's pages of a catalogue country of the demo: en-gb or de-de.
    static std::filesystem::path DemoPages(const std::string& locale = "en-gb");

    std::shared_ptr<Vision::DeskCamera> desk;
    Services::LocalServices services;

private:
    void UseServices();
};

}  // namespace KIVO::Testing
