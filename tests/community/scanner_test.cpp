/*
 * Runs the code scanner in an engine that the tests step by hand. A test camera supplies pictures,
 * the scanner passes them to a reader one at a time, and a found text reaches the ScanCode()
 * callback on the main thread, after which the scanner pauses before it scans again. The reading
 * test decodes real pictures made by qrencode, while the test of late results uses a HeldReader to
 * choose when and how each scan is answered. Camera permission comes from a faked Android bridge
 * that a test can switch.
 */
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "community/scanner/proximity_service_manager.h"
#include "community/scanner/reader.h"
#include "core/native/android_bridges.h"
#include "core/utilities/thread_dispatcher.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "support/engine/engine_test.h"
#include "vision/cameras/folder_camera.h"

namespace KIVO::Testing {
namespace {

using namespace ProximityService;
using Core::Native::AndroidPermissionsBridge;

/// Gives the same picture on every read.
class StillCamera final : public Vision::CameraSource {
public:
    explicit StillCamera(cv::Mat picture) : _picture(std::move(picture)) {}
    // A copy of the pixels, so that work done on one frame cannot change the next.
    cv::Mat Read() override { return _picture.clone(); }
    double Focal() const override { return 500; }
    std::string Describe() const override { return "still"; }

private:
    cv::Mat _picture;
};

/// Keeps the scans it is given until the test answers them.
class HeldReader final : public IReader {
public:
    // The picture is not needed: the tests look only at how many scans were asked for and when.
    void SetData(std::vector<uint32_t>, int, int) override {}
    // The token is ignored on purpose, so that an answer can still arrive after the camera was
    // closed, as from a decode that was already running.
    void Scan(DecodeCallback callback, CancellationToken) override { pending.push_back(std::move(callback)); }
    std::vector<DecodeCallback> pending;
};

class ScannerTest : public EngineTest {
protected:
    // The image and the fitter sit on the scanner's own object, and the tests read the preview's
    // texture and shape from them. Permission is granted from the start, so OpenCamera() plays at
    // once unless a test takes it back.
    ScannerTest() {
        SceneObject& object = SceneObject::Create("Scanner");
        object.AddComponent<Core::Utilities::ThreadDispatcher>();
        object.AddComponent<Core::Native::NativeBridgeAndroid>();
        SceneObject& preview = SceneObject::Create("Preview");
        rawImage = &preview.AddComponent<UI::RawImage>();
        fitter = &preview.AddComponent<UI::AspectRatioFitter>();
        scanner = &preview.AddComponent<ProximityServiceManager>();
        GrantCamera(true);
    }

    // Sets what the faked bridge answers to one method, under the key of class name, dot and
    // method name. The flag is captured by value because the answer is asked for after this call
    // has returned.
    void GrantCamera(bool granted) {
        host.bridge.answers[std::string(AndroidPermissionsBridge::CLASS_NAME) + ".IsPermissionGranted"] =
            [granted](const NativeArguments&) { return NativeValue(granted); };
    }

    /// A PNG that qrencode made of `text` in `folder`; light on dark when `inverted`.
    std::filesystem::path Encode(const std::string& text, const std::string& name, bool inverted = false) {
        const auto file = pictures.Path() / (name + ".png");
        const std::string colours = inverted ? " --foreground=FFFFFF --background=000000" : "";
        // Six pixels for each module and a margin of four modules, the quiet zone that a QR code
        // needs. The text and the path stand in single quotes for the shell, so neither may
        // contain one.
        const std::string command = "qrencode -s 6 -m 4" + colours + " -o '" + file.string() + "' '" + text + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return file;
    }

    /// What the scanner delivered after it was opened on `camera`, and whether each delivery ran on this thread.
    std::vector<std::string> ScanWith(std::shared_ptr<Vision::CameraSource> camera) {
        std::vector<std::string> texts;
        scanner->SetCamera(std::move(camera));
        scanner->ScanCode([&, main = std::this_thread::get_id()](const DecodeResult& result) {
            // A delivery on the wrong thread changes the text, so the caller's comparison with the
            // token fails for that as well.
            texts.push_back(result.text + (std::this_thread::get_id() == main ? "" : " (off the main thread)"));
            // Closing here ends the scanning with the first result. The callback refers to locals
            // of this function, so nothing may be delivered after it has returned.
            scanner->CloseCamera();
        });
        scanner->OpenCamera();
        EXPECT_TRUE(StepUntil([&] { return !texts.empty(); }, std::chrono::seconds(20)));
        return texts;
    }

    TempFolder pictures;
    UI::RawImage* rawImage = nullptr;
    UI::AspectRatioFitter* fitter = nullptr;
    ProximityServiceManager* scanner = nullptr;
};

TEST_F(ScannerTest, ReadsCodesMadeByAnotherProgramUprightTurnedAndInverted) {
    const std::string token = "kivo-registration:4711-ABCD";
    const cv::Mat upright = Vision::ReadColourPicture(Encode(token, "upright"));
    ASSERT_FALSE(upright.empty());
    cv::Mat quarter, tilted;
    cv::rotate(upright, quarter, cv::ROTATE_90_CLOCKWISE);
    const cv::Point2f centre(upright.cols / 2.0f, upright.rows / 2.0f);
    // A square turned by 25 degrees needs about 1.33 times its width. At a scale of 0.8 that is
    // 1.06, so only a little of the white margin falls outside the frame and the code stays whole.
    // White also fills the empty corners, as dark ones would eat into the quiet zone.
    cv::warpAffine(upright, tilted, cv::getRotationMatrix2D(centre, 25, 0.8), upright.size(), cv::INTER_LINEAR,
                   cv::BORDER_CONSTANT, cv::Scalar(255, 255, 255));
    cv::Mat small;  // below the width that a camera must have: skipped, never decoded
    cv::resize(upright, small, cv::Size(60, 60));

    // The first case's folder now holds both pictures, so the inverted one is copied to a folder
    // of its own, where no upright code can be read in its place.
    Encode(token, "inverted", true);
    const std::filesystem::path invertedOnly = pictures.Path() / "inverted-folder";
    std::filesystem::create_directories(invertedOnly);
    std::filesystem::copy_file(pictures.Path() / "inverted.png", invertedOnly / "inverted.png");

    const struct {
        const char* name;
        std::shared_ptr<Vision::CameraSource> camera;
    } cases[] = {
        {"upright, from a folder camera", std::make_shared<Vision::FolderCamera>(pictures.Path(), 500)},
        {"inverted, from a folder camera", std::make_shared<Vision::FolderCamera>(invertedOnly, 500)},
        {"a quarter turn", std::make_shared<StillCamera>(quarter)},
        {"tilted by 25 degrees", std::make_shared<StillCamera>(tilted)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ScanWith(row.camera), std::vector<std::string>{token});
        // The preview shows the camera's picture at its shape.
        ASSERT_TRUE(rawImage->texture);
        // One expected size serves all rows: the pictures are square, so a quarter turn changes
        // nothing, the tilted one is drawn at the upright size, and the inverted one encodes the
        // same text.
        EXPECT_EQ(rawImage->texture->Width(), upright.cols);
        EXPECT_FLOAT_EQ(fitter->aspectRatio, static_cast<float>(upright.cols) / upright.rows);
        // Waits out the pause that follows a delivery, with a tenth of a second to spare.
        // Otherwise the next row would begin while the scanner is still paused.
        StepFor(ProximityServiceManager::PAUSE_SECONDS + 0.1f);
    }

    std::vector<std::string> none;
    scanner->SetCamera(std::make_shared<StillCamera>(small));
    scanner->ScanCode([&](const DecodeResult& result) { none.push_back(result.text); });
    scanner->OpenCamera();
    Step(30);
    EXPECT_TRUE(none.empty());
}

TEST_F(ScannerTest, AResultAfterCloseCameraIsDroppedAndTheNextOpeningScansAgain) {
    auto reader = std::make_unique<HeldReader>();
    // Taken before the reader moves into the scanner, which owns it from then on. The reference is
    // good as long as the scanner keeps this reader.
    HeldReader& held = *reader;
    scanner->SetReader(std::move(reader));
    scanner->SetCamera(std::make_shared<StillCamera>(cv::Mat(120, 120, CV_8UC3, cv::Scalar(255, 255, 255))));
    std::vector<std::string> delivered;
    scanner->ScanCode([&](const DecodeResult& result) { delivered.push_back(result.text); });
    scanner->OpenCamera();
    Step(3);
    ASSERT_EQ(held.pending.size(), 1u);  // one picture at a time
    scanner->CloseCamera();
    // The answer comes from another thread, as a decoding worker would give it. join() makes sure
    // that it has been given before the steps that could deliver it.
    std::thread([callback = held.pending[0]] {
        callback(std::make_shared<DecodeResult>(DecodeResult{"late"}));
    }).join();
    Step(3);
    EXPECT_TRUE(delivered.empty());

    scanner->OpenCamera();
    Step(2);
    // The list is never emptied, so its size counts the scans of both openings: one before the
    // close and one since.
    ASSERT_EQ(held.pending.size(), 2u);
    held.pending[1](nullptr);  // nothing found: scanning goes on
    Step(2);
    ASSERT_EQ(held.pending.size(), 3u);
    held.pending[2](std::make_shared<DecodeResult>(DecodeResult{"on time"}));
    Step(3);
    EXPECT_EQ(delivered, std::vector<std::string>{"on time"});
    EXPECT_EQ(held.pending.size(), 3u);  // paused after a delivery
    StepFor(ProximityServiceManager::PAUSE_SECONDS + 0.1f);
    Step(2);
    EXPECT_EQ(held.pending.size(), 4u);  // armed again
}

TEST_F(ScannerTest, EveryScanEndsWithOneAnswer) {
    Reader reader;
    // Atomic because the reader may answer from another thread. The callback refers to these
    // locals, so the test has to wait for all four answers before it ends.
    std::atomic<int> answers = 0;
    std::atomic<bool> found = false;
    const auto count = [&](std::shared_ptr<const DecodeResult> result) {
        ++answers;
        if (result) found = true;
    };
    CancellationToken cancelled;
    cancelled.Cancel();
    reader.SetData(std::vector<uint32_t>(200 * 200, 0xffffffff), 200, 200);
    reader.Scan(count, cancelled);
    EXPECT_EQ(answers, 1);  // at once, without a decode

    reader.SetData(std::vector<uint32_t>(10, 0), 200, 200);  // fewer pixels than the size says
    reader.Scan(count, CancellationToken());
    std::vector<uint32_t> noise(160 * 120);
    // The multiplication, cut to 32 bits, scatters neighbouring values so that they look like
    // noise, yet each run gets the same picture. The top byte is set to 255 in every pixel.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = (i * 2654435761u) | 0xff000000u;
    reader.SetData(noise, 160, 120);
    reader.Scan(count, CancellationToken());
    reader.Scan(count, CancellationToken());  // no picture left: answered at once
    EXPECT_TRUE(StepUntil([&] { return answers == 4; }, std::chrono::seconds(20)));
    EXPECT_FALSE(found);
}

TEST_F(ScannerTest, PermissionFlow) {
    scanner->SetCamera(std::make_shared<StillCamera>(cv::Mat(120, 120, CV_8UC3, cv::Scalar(0, 0, 0))));
    // Drops what the setup has logged, so that the check for an empty log speaks only of opening
    // and closing the camera.
    log.Clear();
    scanner->OpenCamera();
    EXPECT_TRUE(scanner->IsPlaying());
    scanner->CloseCamera();
    EXPECT_TRUE(log.Lines().empty());

    GrantCamera(false);
    scanner->OpenCamera();
    EXPECT_FALSE(scanner->IsPlaying());
    // The test itself makes the calls that report the user's choice, so no real permission dialog
    // is needed.
    scanner->OnCameraPermissionDenied();
    EXPECT_EQ(log.Count("Permission denied"), 1);
    scanner->OnCameraPermissonDeniedDontAskAgain();
    bool dialog = false;
    // The alert belongs to the platform and leaves its trace as a recorded bridge call, which is
    // found by a part of its name.
    for (const auto& call : host.bridge.calls) dialog = dialog || call.name.find("showAlertView") != std::string::npos;
    EXPECT_TRUE(dialog);
    // The bridge still answers that permission is not granted, so this shows that the report alone
    // is enough to start the camera.
    scanner->OnCameraPermissionGranted();
    EXPECT_TRUE(scanner->IsPlaying());
}

}  // namespace
}  // namespace KIVO::Testing
