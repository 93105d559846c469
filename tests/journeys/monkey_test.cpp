#include <cstdlib>
#include <deque>
#include <iostream>
#include <random>
#include <set>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/host/host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "journeys/catalog_app_journey.h"

// A monkey on the whole app: seeded random taps, drags, back keys, page turns, the catalogue taken away and put back,
// turns of the screen, pauses, a lost connection and misbehaving services, each for a while. It must not crash or log
// an exception, and once the trouble is over the back key and the scan button must lead back to the scan screen.
//
// A short run by default; a long one with KIVO_MONKEY_SEEDS (how many seeds, from 1) and KIVO_MONKEY_FRAMES (frames
// per seed), and KIVO_MONKEY_FIRST_SEED to start elsewhere, e.g. to repeat a seed that failed.

namespace KIVO::Testing {
namespace {

int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

const int FIRST_SEED = FromEnvironment("KIVO_MONKEY_FIRST_SEED", 1);
const int SEEDS = FromEnvironment("KIVO_MONKEY_SEEDS", 3);
const int FRAMES = FromEnvironment("KIVO_MONKEY_FRAMES", 1200);

/// Phone and tablet, each upright and turned: width, height, dpi.
struct ScreenShape {
    int width, height;
    float dpi;
};
constexpr ScreenShape SHAPES[] = {{540, 1170, 210}, {1170, 540, 210}, {768, 1024, 132}, {1024, 768, 132}};

class Monkey : public CatalogAppJourney, public testing::WithParamInterface<int> {
protected:
    Monkey() : random(static_cast<unsigned>(GetParam())) {}

    /// Plays one random action; returns the frames it stepped.
    int Act();
    /// Ends every fault: the services answer again, the connection is back, the app runs upright on a phone.
    void ClearFaults();
    /// Back keys and scan buttons, until the scan screen shows with nothing above it: then the back key quits.
    void ReturnToScanning();

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    Vec2 AnyPoint() {
        const Vec2 size = host.screen.Size();
        return Vec2(std::uniform_real_distribution<float>(0, size.x)(random),
                    std::uniform_real_distribution<float>(0, size.y)(random));
    }
    void Did(std::string what) {
        trail.push_back(std::move(what));
        if (trail.size() > 40) trail.pop_front();
    }
    std::string Trail() const {
        std::string text;
        for (const std::string& step : trail) text += step + "\n";
        return text;
    }

    std::mt19937 random;
    std::deque<std::string> trail;      ///< the latest actions, for the report of a failure
    std::set<std::string> screensSeen;  ///< told at the end, to show how far the run got
    int frame = 0;                      ///< of the run
    int onlineAt = -1;                  ///< the frame at which a dropped connection comes back; -1 while online
    bool servicesStopped = false;
    bool faulty = false;
};

int Monkey::Act() {
    const int roll = Below(100);
    if (roll < 22) {
        const Vec2 point = AnyPoint();
        Did(fmt::format("tap at {:.0f},{:.0f}", point.x, point.y));
        TapAt(point);
        return 2;
    }
    if (roll < 45) {
        // One of the controls that a tap on its middle reaches.
        UI::EventSystem::Current().LayoutAll();
        std::vector<std::pair<std::string, Vec2>> shown;
        const Rect screen = Rect::FromCorners(Vec2(0), host.screen.Size());
        for (UI::Selectable* control : UI::AllSelectables()) {
            if (!control->IsInteractable()) continue;
            SceneObject& object = control->Object();
            const Vec2 middle = UI::RectOf(object).ScreenRect().Center();
            SceneObject* hit = screen.Contains(middle) ? UI::EventSystem::Current().Raycast(middle) : nullptr;
            if (hit && hit->GetTransform().IsChildOf(object.GetTransform())) shown.emplace_back(object.Name(), middle);
        }
        if (shown.empty()) return 0;
        const auto& [name, middle] = shown[Below(static_cast<int>(shown.size()))];
        Did("tap " + name);
        TapAt(middle);
        return 2;
    }
    if (roll < 55) {
        const Vec2 from = AnyPoint();
        const Vec2 by = AnyPoint() - from;
        const int frames = 2 + Below(14);
        Did(fmt::format("drag from {:.0f},{:.0f} by {:.0f},{:.0f}", from.x, from.y, by.x, by.y));
        DragAt(from, by, frames);
        return frames + 2;
    }
    if (roll < 62) {
        Did("back key");
        Press(Key::Escape);
        if (engine->QuitRequested()) {
            // The back key on the scan screen ends the app, as it should; start it again on the same data.
            Did("quit, start again");
            RestartApp();
        }
        return 1;
    }
    if (roll < 70) {
        const int turn = Below(3);
        Did(turn == 0 ? "next spread" : turn == 1 ? "previous spread" : "catalogue on or off");
        if (turn == 0) desk->NextSpread();
        if (turn == 1) desk->PreviousSpread();
        if (turn == 2) desk->ToggleCatalogue();
        return 0;
    }
    if (roll < 74) {
        const ScreenShape& shape = SHAPES[Below(std::size(SHAPES))];
        Did(fmt::format("screen {}x{}", shape.width, shape.height));
        host.SetScreen(shape.width, shape.height, shape.dpi);
        return 0;
    }
    if (roll < 77) {
        // The app sent to the background and brought back, as a phone does on a call.
        const int frames = 1 + Below(30);
        Did(fmt::format("pause for {} frames", frames));
        host.Post(PauseEvent{true});
        Step(frames);
        host.Post(PauseEvent{false});
        return frames;
    }
    if (roll < 80) {
        if (onlineAt >= 0) return 0;
        onlineAt = frame + 20 + Below(400);
        Did(fmt::format("offline until frame {}", onlineAt));
        host.reachability = Reachability::NotReachable;
        // Now and then the services go away with the connection, and every open connection with them.
        if (Below(2) == 0) {
            Did("services stop");
            services.Stop();
            servicesStopped = true;
        }
        return 0;
    }
    if (roll < 86) {
        static constexpr const char* PATTERNS[] = {"*",      "/assets/*",   "/resize",
                                                   "/probe", "/regional/*", "/configuration/*"};
        const std::string pattern = PATTERNS[Below(std::size(PATTERNS))];
        const int times = 1 + Below(4);
        switch (Below(6)) {
            case 0: services.Fail(pattern, Below(2) ? 500 : 404, times); break;
            case 1: services.Drop(pattern, times); break;
            case 2: services.CutBody(pattern, times); break;
            case 3: services.Stall(pattern, times); break;
            case 4: services.StallBody(pattern, times); break;
            default: services.ClearScripts(); break;
        }
        Did(fmt::format("services misbehave on {} ({} times)", pattern, times));
        faulty = true;
        return 0;
    }
    if (roll < 88) {
        Did("stalled requests go on");
        services.Release();
        return 0;
    }
    const int frames = 1 + Below(40);
    Did(fmt::format("wait {} frames", frames));
    Step(frames);
    return frames;
}

void Monkey::ClearFaults() {
    services.ClearScripts();
    if (servicesStopped) services.Start();
    servicesStopped = false;
    host.reachability = Reachability::ViaLocalNetwork;
    onlineAt = -1;
    host.SetScreen(540, 1170, 210);
    // Scanning that finds the page again would take the app back to the product; the page goes away.
    if (desk->CatalogueOnDesk()) desk->ToggleCatalogue();
    Step(30);
}

void Monkey::ReturnToScanning() {
    for (int attempt = 0; attempt < 30; ++attempt) {
        if (FindObject("WelcomeScreen") && !FindObject("OkButton")) {
            // The app started again after a back key ended it: the way in is through the warning.
            Did("recover: the welcome screen, on to the warning");
            StepUntilShown("OkButton");
            continue;
        }
        if (FindObject("OkButton") && WhyNotTappable("OkButton").empty()) {
            Did("recover: the warning's OK");
            Tap("OkButton");
        } else if (FindObject("ScanCatalogScreen") && !FindObject("ProductScreen")) {
            // Only the scan screen at the bottom of the back stack lets the back key end the app.
            Did("recover: back key on the scan screen");
            Press(Key::Escape);
            Step();
            if (engine->QuitRequested()) return;
        } else if (FindObject("BackToScanButton") && WhyNotTappable("BackToScanButton").empty()) {
            Did("recover: scan button");
            Tap("BackToScanButton");
        } else {
            Did("recover: back key");
            Press(Key::Escape);
            ASSERT_FALSE(engine->QuitRequested()) << "the back key ended the app away from the scan screen\n"
                                                  << Trail();
        }
        (void)StepUntilFrames([] { return FindObject("ScanCatalogScreen") && !FindObject("ProductScreen"); }, 90);
    }
    Screenshot(fmt::format("monkey-{}-stuck", GetParam()));
    FAIL() << "never got back to the scan screen\n" << Trail();
}

TEST_P(Monkey, FindsNoCrashAndAlwaysGetsBackToScanning) {
    StartApp();
    GoToScanning();
    while (frame < FRAMES) {
        frame += Act() + 1;
        Step();
        for (const char* screen : {"WelcomeScreen", "WarningScreen", "ScanCatalogScreen", "ProductScreen",
                                   "ThemesScreen", "FavouritesScreen", "ForGrownupsScreen"})
            if (FindObject(screen)) screensSeen.insert(screen);
        if (onlineAt >= 0 && frame >= onlineAt) {
            Did("online");
            host.reachability = Reachability::ViaLocalNetwork;
            if (servicesStopped) services.Start();
            servicesStopped = false;
            onlineAt = -1;
        }
        if (HasFailure()) {
            ADD_FAILURE() << "seed " << GetParam() << ", at frame " << frame << ", after\n" << Trail();
            return;
        }
    }
    std::cout << "Seed " << GetParam() << " saw:";
    for (const std::string& screen : screensSeen) std::cout << " " << screen;
    std::cout << "\n";
    Did("faults cleared");
    ClearFaults();
    log.Clear();
    ReturnToScanning();
    if (HasFailure()) {
        ADD_FAILURE() << "seed " << GetParam() << " failed after\n" << Trail();
        return;
    }
    // With the trouble over, what a fault broke on the way must mend: the first page's model builds itself whole,
    // in this run and in the next start on the same data.
    for (const bool restarted : {false, true}) {
        if (restarted) {
            RestartApp();
            GoToScanning();
        }
        for (int turn = 0; turn < 20; ++turn) desk->PreviousSpread();  // back to the first spread
        if (!desk->CatalogueOnDesk()) desk->ToggleCatalogue();
        EXPECT_TRUE(StepUntilReal([&] { return ModelShown() == "1001"; })) << "restarted: " << restarted;
        StepFor(2);
        EXPECT_FALSE(log.Contains("could not be loaded")) << "restarted: " << restarted << "\n" << Trail();
        desk->ToggleCatalogue();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::Range(FIRST_SEED, FIRST_SEED + SEEDS));

}  // namespace
}  // namespace KIVO::Testing
