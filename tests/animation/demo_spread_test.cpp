// The demo catalogue's spreads in a camera: recognised by the page tracker, their products listed, and the first
// product downloaded, built and drawn on the page.
#include <cmath>
#include <mutex>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include "animation/pose_smoothing.h"
#include "animation/tracking_manager.h"
#include "animation_fixture.h"
#include "base/files.h"
#include "catalog_data/assets/ab_paths.h"
#include "catalog_data/assets/catalogue_app_config.h"
#include "catalog_data/catalog/orchard_export_catalog_data.h"
#include "catalog_data/demo_site.h"
#include "demo_pipeline.h"
#include "engine/animator/animator.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "vision/ar/arvo_runtime.h"
#include "vision/cameras/desk_camera.h"
#include "vision/cameras/folder_camera.h"
#include "vision/tracking/page_features.h"

namespace KIVO::Animation::Testing {
namespace {

using KIVO::Testing::DemoSite;

const std::string CATALOGUE = "2027_1hy_en-gb";
/// The test camera's picture, and its focal length in pixels.
constexpr int PICTURE_W = 960, PICTURE_H = 540;
constexpr double PICTURE_FOCAL = 800;
constexpr double PAGE_UNITS = 21;  ///< a page's width in the scene

std::filesystem::path DemoSource() {
    return DemoSite().parent_path() / "source";
}

/// The demo catalogue's data model, as the tracking manager reads it.
class DemoCatalogue final : public ICatalogModels {
public:
    std::optional<std::vector<int>> GetModelsForPage(const std::string& page) const override {
        return data->GetModelsForPage(std::stoi(page));
    }
    std::optional<std::vector<int>> GetModelsForTheme(const std::string& themeId) const override {
        return data->GetModelsForTheme(themeId);
    }
    std::shared_ptr<Catalog::OrchardExportCatalogData> data;
};

/// Shows the colour picture that the test puts before it; the tracker's thread may read it meanwhile.
class ColourCamera final : public Vision::CameraSource {
public:
    cv::Mat Read() override {
        const std::lock_guard hold(_mutex);
        return _picture.clone();
    }
    double Focal() const override { return PICTURE_FOCAL; }
    std::string Describe() const override { return "the test's colour camera"; }
    void Show(cv::Mat picture) {
        const std::lock_guard hold(_mutex);
        _picture = std::move(picture);
    }

private:
    std::mutex _mutex;
    cv::Mat _picture;
};

/// Stores the catalogue's page-target data set where the catalogue download puts it, and reads its catalogue JSON.
std::shared_ptr<Catalog::OrchardExportCatalogData> StoreDemoCatalogue(const std::filesystem::path& dataFolder) {
    // The pictures are drawn and tracked on the calling thread, as the tracker keeps its own work.
    Vision::KeepOpenCvOnCallingThread();
    const auto stored = dataFolder / "downloadedcatalogs";
    std::filesystem::create_directories(stored);
    for (const char* extension : {".xml", ".dat"}) {
        std::filesystem::copy_file(DemoSource() / "targets" / (CATALOGUE + extension),
                                   stored / (CATALOGUE + extension));
    }
    return Catalog::OrchardExportCatalogData::FromJsonText(
        ReadFile(DemoSite() / "assetbundles/catalogs/2027/version1/android" / (CATALOGUE + ".json")));
}

TEST_F(AnimationTest, ADemoSpreadInTheDeskCameraGivesItsProductsAnimatedFirst) {
    DemoCatalogue catalogue;
    catalogue.data = StoreDemoCatalogue(dataFolder.Path());
    ASSERT_TRUE(catalogue.data);
    // The demo's animations and which of them are static, from its app configuration.
    Catalog::CatalogueAppConfig config;
    ASSERT_TRUE(config.CreateFromJsonText(ReadFile(DemoSite() / Catalog::AssetPath::appConfigFilename)));
    system->SetupAvailableAnimationsList(config.GetAvailableAnimations());
    ASSERT_TRUE(system->IsStaticModel("1002"));

    auto desk = std::make_shared<Vision::DeskCamera>(DemoSource() / "pages" / "en-gb", false);
    while (desk->OpenPages().first < 2) desk->NextSpread();
    ASSERT_EQ(desk->OpenPages(), std::make_pair(2, 3));
    Vision::ArvoRuntime& runtime = Vision::ArvoRuntime::Instance();
    runtime.SetInStep(true);
    runtime.UseCamera(desk);
    auto& manager = SceneObject::Create("TrackingManager").AddComponent<TrackingManager>();
    manager.animSystem = system;
    manager.currentCatalog = [&catalogue] { return &catalogue; };
    std::vector<int> found;
    Lifetime owner;
    manager.OnAnimationChange.Subscribe(owner, [&](bool tracked, const std::vector<int>& ids) {
        if (tracked && found.empty()) found = ids;
    });
    manager.Init(CATALOGUE);
    for (int frame = 0; frame < 120 && found.empty(); ++frame) Step();
    // Pages 2 and 3 hold 1002 (static) and 1003, and 1004: animated ones first, each part in order.
    EXPECT_EQ(found, (std::vector<int>{1003, 1004, 1002}));
}

/// Where the open catalogue lies before the camera. The middle of its spine is `depth` units away on the ray through
/// the picture point `centre`; the spread is turned by `yaw` degrees about the paper's normal, tilted by `tilt` about
/// its horizontal axis (negative: its bottom edge nearer, as on a desk) and rolled by `roll` about the camera's axis.
struct SpreadView {
    double tilt = 0, yaw = 0, roll = 0, depth = 45;
    cv::Point2d centre{PICTURE_W / 2.0, PICTURE_H / 2.0};

    static cv::Matx33d Camera() {
        return {PICTURE_FOCAL, 0, PICTURE_W / 2.0, 0, PICTURE_FOCAL, PICTURE_H / 2.0, 0, 0, 1};
    }
    /// From the paper's axes (x along the page, y down it, z into the paper) to the camera's (y down).
    cv::Matx33d Rotation() const {
        cv::Matx33d turned, tilted, rolled;
        cv::Rodrigues(cv::Vec3d(0, 0, yaw * CV_PI / 180), turned);
        cv::Rodrigues(cv::Vec3d(tilt * CV_PI / 180, 0, 0), tilted);
        cv::Rodrigues(cv::Vec3d(0, 0, roll * CV_PI / 180), rolled);
        return rolled * tilted * turned;
    }
    /// The picture pixel at which a pixel of the printed page lands; `column` 0 is the left page, 1 the right.
    cv::Matx33d PageToPicture(const cv::Mat& page, int column) const {
        const cv::Matx33d r = Rotation();
        const cv::Vec3d spine = Camera().inv() * cv::Vec3d(centre.x, centre.y, 1) * depth;
        const cv::Matx33d paper(r(0, 0), r(0, 1), spine[0], r(1, 0), r(1, 1), spine[1], r(2, 0), r(2, 1), spine[2]);
        // Page pixels to units from the spine's middle; a pixel's centre is half a pixel in from its edges.
        const double scale = PAGE_UNITS / page.cols;
        const double left = column == 0 ? -PAGE_UNITS : 0;
        const cv::Matx33d units(scale, 0, left + 0.5 * scale, 0, scale, -page.rows * scale / 2 + 0.5 * scale, 0, 0, 1);
        return Camera() * paper * units;
    }
    /// Out of the paper, towards the camera, in the scene's axes (y up).
    Vec3 Normal() const {
        const cv::Matx33d r = Rotation();
        return glm::normalize(Vec3(-r(0, 2), r(1, 2), -r(2, 2)));
    }
};

/// The whole AR path on the demo catalogue: its printed spread in the camera and behind the scene, the page tracker's
/// pose smoothed onto the model holder as the product screen does, the recognised spread made the carousel's list as
/// the scan screen does, and a camera at the origin whose projection is the picture's.
class ModelOnPageTest : public DemoPipelineTest {
protected:
    ModelOnPageTest() {
        host.SetScreen(PICTURE_W, PICTURE_H, 160);
        catalogue.data = StoreDemoCatalogue(dataFolder.Path());
        for (int column = 0; column < 2; ++column) {
            const cv::Mat print =
                Vision::ReadColourPicture(DemoSource() / "pages" / "en-gb" / fmt::format("{}.png", 2 + column));
            // About the size at which the camera sees it, so that warping it does not alias.
            cv::resize(print, pages[column], {480, 480 * print.rows / print.cols}, 0, 0, cv::INTER_AREA);
        }
        runtime.SetInStep(true);
        runtime.UseCamera(camera);
        Camera& view = SceneObject::Create("ARCamera").AddComponent<Camera>();
        view.fieldOfView = float(glm::degrees(2 * std::atan(PICTURE_H / 2.0 / PICTURE_FOCAL)));
        background = view.Object().AddComponent<CameraBackground>();
        arCamera = view;
        // Over the viewer's shoulder, so that the faces turned to the camera are lit.
        SceneObject::Create("Sun").AddComponent<Light>().GetTransform().SetEulerAngles({40, 25, 0});
        manager = SceneObject::Create("TrackingManager").AddComponent<TrackingManager>();
        manager->animSystem = system;
        manager->currentCatalog = [this] { return &catalogue; };
        manager->OnAnimationTransformation.Subscribe(lifetime, [this](Vec3 position, Quat rotation) {
            modelHolder->SetPosition(smoother.GetSmoothedPosition(position));
            modelHolder->SetLocalRotation(smoother.GetSmoothedRotation(rotation));
        });
        manager->OnAnimationChange.Subscribe(lifetime, [this](bool found, const std::vector<int>& ids) {
            if (!found) return;
            spreads.push_back(ids);
            displayer->SetList(&ids, false);
        });
    }

    /// Lays the open spread on a desk before the camera, and puts the same picture behind the scene.
    void Show(const SpreadView& view) {
        cv::Mat picture = Desk();
        for (int column = 0; column < 2; ++column) {
            const cv::Matx33d homography = view.PageToPicture(pages[column], column);
            cv::Mat warped, mask;
            cv::warpPerspective(pages[column], warped, homography, picture.size(), cv::INTER_LINEAR);
            cv::warpPerspective(cv::Mat(pages[column].size(), CV_8U, cv::Scalar(255)), mask, homography, picture.size(),
                                cv::INTER_NEAREST);
            warped.copyTo(picture, mask);
        }
        camera->Show(picture);
        Image image(PICTURE_W, PICTURE_H);
        for (int row = 0; row < PICTURE_H; ++row) {
            for (int x = 0; x < PICTURE_W; ++x) {
                const auto& rgb = picture.at<cv::Vec3b>(row, x);
                image.At(x, PICTURE_H - 1 - row) = {rgb[0], rgb[1], rgb[2], 255};
            }
        }
        background->texture = Texture::Create(std::move(image));
    }

    /// A light wooden desk top: bands of grain, bent a little.
    static cv::Mat Desk() {
        cv::Mat desk(PICTURE_H, PICTURE_W, CV_8UC3);
        for (int y = 0; y < PICTURE_H; ++y) {
            for (int x = 0; x < PICTURE_W; ++x) {
                const double grain = 0.5 + 0.5 * std::sin(0.045 * y + 4 * std::sin(0.005 * x) + std::sin(0.23 * y));
                desk.at<cv::Vec3b>(y, x) =
                    cv::Vec3b(uchar(150 + 40 * grain), uchar(105 + 30 * grain), uchar(70 + 20 * grain));
            }
        }
        return desk;
    }

    /// The model's origin is seen where the middle of the spine was drawn, and its up axis leaves the paper.
    void ExpectStandingOnTheSpine(const SceneObject& model, const SpreadView& view) {
        const Vec3 screen = arCamera->WorldToScreenPoint(model.GetTransform().Position());
        const cv::Point2d seen(screen.x, PICTURE_H - screen.y);
        EXPECT_LT(cv::norm(seen - view.centre), 0.01 * std::hypot(PICTURE_W, PICTURE_H))
            << "tilt " << view.tilt << " yaw " << view.yaw << " roll " << view.roll;
        const Vec3 up = model.GetTransform().Rotation() * VEC_UP;
        EXPECT_GT(glm::dot(up, view.Normal()), std::cos(glm::radians(5.0f))) << "tilt " << view.tilt;
    }

    Vision::ArvoRuntime& runtime = Vision::ArvoRuntime::Instance();
    std::shared_ptr<ColourCamera> camera = std::make_shared<ColourCamera>();
    cv::Mat pages[2];  ///< the printed pages 2 and 3
    DemoCatalogue catalogue;
    Ref<CameraBackground> background;
    Ref<Camera> arCamera;
    Ref<TrackingManager> manager;
    std::vector<std::vector<int>> spreads;
    TransformSmoother smoother{
        std::make_unique<FilteredPositionSmoother>(FilterOf<SimpleFloatAverageFilter, float>(), 7),
        std::make_unique<FilteredRotationSmoother>(FilterOf<SimpleQuaternionAverageFilter, Quat>(), 6)};
    Lifetime lifetime;
};

TEST_F(ModelOnPageTest, TheSpreadsFirstProductBuildsItselfStandingOnTheSpineFromThreeViewpoints) {
    ASSERT_TRUE(InitSystem());
    displayer->Show(true);
    displayer->Enable(true);
    manager->Init(CATALOGUE);
    const SpreadView views[] = {
        {.tilt = -55, .yaw = 25, .depth = 50, .centre = {480, 300}},
        {.tilt = -30, .yaw = -10, .roll = 12, .depth = 48, .centre = {440, 260}},
        {.tilt = -40, .yaw = 40, .roll = -8, .depth = 58, .centre = {530, 290}},
    };
    Show(views[0]);
    ASSERT_TRUE(StepWatching([&] { return !activated.empty(); }, 120)) << "no model arrived";
    ASSERT_FALSE(spreads.empty());
    EXPECT_EQ(spreads.front(), (std::vector<int>{1003, 1004, 1002}));
    ASSERT_EQ(activated.front(), "1003");
    const Ref<SceneObject> model = displayer->CurrentAnimationGO();
    ASSERT_TRUE(model);
    const Ref<Animator> clip = model->GetComponent<Animator>();
    ASSERT_TRUE(clip) << "the crane has a building clip";
    for (const SpreadView& view : {views[1], views[2], views[0]}) {
        Show(view);
        Step(12);  // the smoothing windows fill with this pose
        ASSERT_TRUE(model);
        ExpectStandingOnTheSpine(*model, view);
    }
    // Nearly built: every part has landed.
    ASSERT_TRUE(StepWatching([&] { return clip && clip->CurrentStateInfo().normalizedTime >= 0.95f; }, 60));
    ExpectStandingOnTheSpine(*model, views[0]);
    Screenshot("model-on-page");
    EXPECT_TRUE(finished.empty());
}

}  // namespace
}  // namespace KIVO::Animation::Testing
