#include <cstdlib>
#include <mutex>

#include <opencv2/imgproc.hpp>

#include "account_journey.h"
#include "community/scanner/proximity_service_manager.h"
#include "core/native/android_bridges.h"
#include "core/network/network_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "ui_kit/windows/product_registration_window.h"
#include "vision/cameras/folder_camera.h"

namespace KIVO::Testing {
namespace {

using namespace Core::ProductRegistration;
using Core::ProductScanWindow;

/// A desk seen from above, and on it, once the test puts one there, a box's QR code.
class BoxCamera final : public Vision::CameraSource {
public:
    // Hands out a clone, so the reader keeps its own pixels while Show draws the next picture; the
    // lock allows the two calls to come from different threads.
    cv::Mat Read() override {
        std::lock_guard lock(_mutex);
        return _picture.clone();
    }
    double Focal() const override { return 500; }
    std::string Describe() const override { return "the box camera"; }
    void Show(const cv::Mat& code) {
        std::lock_guard lock(_mutex);
        // Each call starts from a bare desk, so no earlier code stays in view, and an empty
        // picture just clears it. The code goes in the middle: one 232 pixels square lands at x =
        // (720 - 232) / 2 = 244 and y = (960 - 232) / 2 = 364. It must fit the desk and share its
        // three-channel type, because it is copied into a view of the desk's own pixels.
        _picture = Desk();
        if (code.empty()) return;
        const cv::Rect at((_picture.cols - code.cols) / 2, (_picture.rows - code.rows) / 2, code.cols, code.rows);
        code.copyTo(_picture(at));
    }

private:
    static cv::Mat Desk() { return cv::Mat(960, 720, CV_8UC3, cv::Scalar(236, 214, 180)); }
    std::mutex _mutex;
    cv::Mat _picture = Desk();
};

class RegistrationJourney : public AccountJourney {
protected:
    void SetUp() override {
        AccountJourney::SetUp();
        // Says yes whatever the arguments are, so the tests need no step for granting a
        // permission.
        host.bridge.answers[std::string(Core::Native::AndroidPermissionsBridge::CLASS_NAME) + ".IsPermissionGranted"] =
            [](const NativeArguments&) { return NativeValue(true); };
        // The opener holds its own shared pointer and not the fixture, and each opening gets the
        // same camera, so a later Show reaches a window that is already scanning.
        ProximityService::ProximityServiceManager::SetCameraOpener([camera = camera] { return camera; });
        // The window is portrait-only: the test turns the phone on its side first.
        host.SetRotation({.orientation = ScreenOrientation::LandscapeLeft,
                          .toPortrait = false,
                          .toPortraitUpsideDown = false,
                          .toLandscapeLeft = true,
                          .toLandscapeRight = true});
        // Read back from the host, so the later comparisons use what it really holds.
        former = host.Rotation();
    }

    /// The picture that qrencode makes of `text`.
    cv::Mat Code(const std::string& text) {
        const auto file = pictures.Path() / "code.png";
        const std::string command = "qrencode -s 8 -m 4 -o '" + file.string() + "' '" + text + "' 2>&1";
        // The options ask for 8 pixels a module and a margin of 4 modules: a code of 21 modules
        // gives (21 + 2 * 4) * 8 = 232 pixels. EXPECT is used because ASSERT cannot stand in a
        // function that returns a value.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return Vision::ReadColourPicture(file);
    }

    std::string Instruction(const ProductScanWindow& window) { return window._instructionsText->Text(); }
    bool Confirming(const ProductScanWindow& window) {
        return window._scanConfirmationPopup->Object().ActiveInHierarchy();
    }
    // Tells that the request reached the server, not that the app has handled the answer.
    bool Redeemed(const std::string& root) {
        return std::ranges::any_of(server.Requests(), [&](const Services::Request& request) {
            return request.method == "POST" && request.path == root + "/api/v1/registrations/redeem";
        });
    }

    std::shared_ptr<BoxCamera> camera = std::make_shared<BoxCamera>();
    TempFolder pictures;
    RotationSettings former;
};

TEST_F(RegistrationJourney, ARedeemedCodeIsConfirmedThenReportedAndTheOrientationComesBack) {
    SignInDirectly("ada");
    int failures = 0;
    std::shared_ptr<ProductValidationModel> registered;
    // Noted inside the callback, because by the time the test looks again the window may have left
    // the stack.
    size_t stackDuringCallback = 0;
    Service().ShowProductRegistrationWindow(
        [&](std::shared_ptr<ProductValidationModel> product) {
            registered = std::move(product);
            stackDuringCallback = StackSize();
        },
        [&] { ++failures; });
    Core::ProductRegistrationWindow& window = *Manager().GetProductRegistrationWindow();
    EXPECT_EQ(host.Rotation().orientation, ScreenOrientation::Portrait) << "turned to portrait at once";
    EXPECT_FALSE(host.Rotation().toLandscapeLeft || host.Rotation().toLandscapeRight ||
                 host.Rotation().toPortraitUpsideDown);
    EXPECT_EQ(Instruction(window), ProductScanWindow::TEXT_SCAN);
    Step(3);
    Screenshot("registration-scan");

    camera->Show(Code("KIVO-1001"));
    ASSERT_TRUE(StepUntil([&] { return Confirming(window); }));
    EXPECT_EQ(Instruction(window), ProductScanWindow::TEXT_COMPLETE);
    EXPECT_FALSE(registered) << "the caller hears of it only after the confirmation";
    Screenshot("registration-confirmed");
    ASSERT_TRUE(StepUntil([&] { return registered != nullptr; }));
    EXPECT_EQ(stackDuringCallback, 1u) << "the window is still on the stack during the callback";
    ASSERT_TRUE(registered->ProductInfo);
    EXPECT_EQ(registered->ProductInfo->Title, "Lighthouse");
    EXPECT_EQ(failures, 0);
    // The callback runs before the window closes, so one more step is needed before the stack and
    // the rotation are checked.
    Step();
    EXPECT_FALSE(window.Object().ActiveSelf());
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_EQ(host.Rotation(), former);
}

TEST_F(RegistrationJourney, TheRegionalWindowSendsTheLatestAppIdAndHandsOverTheProduct) {
    std::shared_ptr<ProductInfoModel> registered;
    // Opened and closed once with another id, so that the header check below shows the second id
    // replacing the first. Both callbacks are null, which the window has to accept.
    Service().ShowProductRegistrationWindowChina("first-app", nullptr, nullptr);
    Press(Key::Escape);
    EXPECT_EQ(host.Rotation(), former)
        << "closed by the back key, the window reports nothing and gives the screen back";
    Service().ShowProductRegistrationWindowChina(
        "kivo-catalog-7", [&](std::shared_ptr<ProductInfoModel> product) { registered = std::move(product); }, nullptr);
    camera->Show(Code("KIVO-1001"));
    ASSERT_TRUE(StepUntil([&] { return registered != nullptr; }));
    EXPECT_EQ(registered->Title, "Lighthouse");
    const auto requests = server.Requests("/registration-regional/*");
    // Must stop the test when nothing was sent, as back() on an empty list is undefined.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().Header("kivo-app-install-id"), "kivo-catalog-7");
    Step();
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_EQ(host.Rotation(), former);
}

TEST_F(RegistrationJourney, ARefusedCodeAndAFailedCallReportFailureAtOnceWithoutTheConfirmation) {
    SignInDirectly("ada");
    int failures = 0;
    bool succeeded = false;
    const auto show = [&] {
        Service().ShowProductRegistrationWindow([&](auto) { succeeded = true; }, [&] { ++failures; });
    };
    show();
    Core::ProductRegistrationWindow& window = *Manager().GetProductRegistrationWindow();
    camera->Show(Code("KIVO-9999"));  // no such product
    ASSERT_TRUE(StepUntil([&] { return failures == 1; }));
    // Checked with no further step, unlike after a success, where the window closes a step later.
    EXPECT_FALSE(window.Object().ActiveSelf()) << "the failure closes the window in the same step";
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_EQ(host.Rotation(), former);

    // A deployment that does not answer at all.
    ProductRegistrationHosts::Set("https://127.0.0.1:1", "");
    // Made after the hosts are changed, so the new service cannot have picked up the earlier ones.
    window._registrationService = std::make_shared<ProductRegistrationService>(
        *Core::KivoRoot::Instance()->networkManager, Core::KivoRoot::Instance()->session);
    // Clears the refused code away before the window reopens; left there, it could be scanned
    // again and raise the count to 2 for the wrong reason.
    camera->Show({});
    show();
    EXPECT_EQ(Instruction(window), ProductScanWindow::TEXT_SCAN) << "each opening starts a new scan";
    camera->Show(Code("KIVO-1001"));
    ASSERT_TRUE(StepUntil([&] { return failures == 2; }));
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(window._scanConfirmationPopup->Object().ActiveSelf());
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_EQ(host.Rotation(), former);
}

TEST_F(RegistrationJourney, WithoutAScanTheHintReplacesTheInstructionOnce) {
    Service().ShowProductRegistrationWindow(nullptr, nullptr);
    const Core::ProductRegistrationWindow& window = *Manager().GetProductRegistrationWindow();
    // Stops one second short of the wait, and the next 1.5 seconds end half a second past it, so
    // the change of text is caught on both sides. No code is shown, so the camera sees only the
    // desk.
    StepFor(ProductScanWindow::SCAN_WAIT_TIME - 1);
    EXPECT_EQ(Instruction(window), ProductScanWindow::TEXT_SCAN);
    StepFor(1.5f);
    EXPECT_EQ(Instruction(window), ProductScanWindow::TEXT_HINT);
    Screenshot("registration-hint");
    Tap("ScanCloseButton");
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_EQ(host.Rotation(), former);
}

TEST_F(RegistrationJourney, ClosingWhileTheRedeemIsUnderWayLeavesTheWindowBelowAlone) {
    SignInDirectly("ada");
    Tap("StartButton");
    ASSERT_TRUE(Window().Object().ActiveInHierarchy());
    // Both callbacks raise the same counter, so zero at the end rules out success and failure
    // alike.
    int calls = 0;
    Service().ShowProductRegistrationWindow([&](auto) { ++calls; }, [&] { ++calls; });
    const Core::ProductRegistrationWindow& window = *Manager().GetProductRegistrationWindow();
    EXPECT_EQ(StackSize(), 2u);
    camera->Show(Code("KIVO-1001"));
    // This text appears once the code is read, and the window is closed right then, before the
    // outcome is reported.
    ASSERT_TRUE(StepUntil([&] { return Instruction(window) == ProductScanWindow::TEXT_COMPLETE; }));
    Press(Key::Escape);
    EXPECT_EQ(StackSize(), 1u);
    ASSERT_TRUE(StepUntil([&] { return Redeemed("/registration"); }));
    // Runs a second longer than the confirmation would last, so a late callback or a second
    // closing would have had time to show itself.
    StepFor(ProductScanWindow::CONFIRMATION_DISPLAY_TIME + 1);
    EXPECT_EQ(calls, 0) << "a closed window reports nothing";
    EXPECT_EQ(StackSize(), 1u) << "the late answer closes nothing else";
    EXPECT_TRUE(Window().Object().ActiveInHierarchy());
    EXPECT_FALSE(Confirming(window));
}

}  // namespace
}  // namespace KIVO::Testing
