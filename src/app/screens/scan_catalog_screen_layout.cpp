#include "animation/ar_components.h"
#include "app/catalog_pipeline.h"
#include "app/localization/localize_and_style.h"
#include "app/localized_text.h"
#include "app/screens/scan_catalog_screen_controller.h"
#include "app/screens/screen_layouts.h"
#include "app_support/blur_snapper.h"
#include "engine/render/camera.h"
#include "engine/render/post_process.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/pieces.h"

namespace KIVO::App {
namespace {

using namespace UI::Theme;

constexpr int BLUR_WIDTH = 270, BLUR_HEIGHT = 480;  ///< pixels of the blurred camera frame

/// A card in the middle of the camera view with a round icon above a message.
SceneObject& Notice(SceneObject& screen, std::string name, UI::Icon icon, Color color, std::string term,
                    float height = 500) {
    UI::Image& card = ui::Panel(screen, std::move(name), SURFACE, CORNER * 1.5f);
    ui::Place(card.Object(), {0, 0.55f}, {1, 0.55f}, Vec2(0.5f), {0, 0}, {-3 * PADDING, height});
    UI::Image& badge = ui::Panel(card.Object(), "Badge", color, 100);
    ui::Place(badge.Object(), {0.5f, 1}, {0.5f, 1}, Vec2(0.5f), {0, -150}, {200, 200});
    ui::Place(ui::IconLabel(badge.Object(), "Icon", icon, 120).Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0},
              {160, 160});
    UI::Label& text = LocalizedText(card.Object(), "Message", std::move(term), Extensions::TextStyle::H5);
    text.options.horizontal = HorizontalAlign::Center;
    ui::Place(text.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -280}, {-2 * PADDING, 200});
    return card.Object();
}

/// Behind everything else on the screen: a picture that shows one blurred frame of the camera view while it is
/// active. The camera's post-processing volume and layer stay off but for the frame of a snapshot.
void BuildCameraBlur(SceneObject& screen, SceneObject& cameraObject, ScanCatalogScreenController& controller) {
    auto* camera = cameraObject.GetComponent<Camera>();
    if (camera == nullptr) return;
    cameraObject.GetOrAddComponent<PostProcessVolume>().SetEnabled(false);
    cameraObject.GetOrAddComponent<PostProcessLayer>().SetEnabled(false);
    SceneObject& cover = screen.CreateChild("CameraBlur");
    cover.SetActive(false);
    ui::Fill(cover);
    auto& picture = cover.AddComponent<UI::RawImage>();
    picture.raycastTarget = false;
    auto& blur = cover.AddComponent<BlurSnapper>();
    blur.cam = camera;
    // A quarter of a phone's pixels is plenty for a blurred picture; the snapshot keeps the screen's proportions.
    blur.renderTex = Texture::CreateTarget(BLUR_WIDTH, BLUR_HEIGHT);
    blur.backgroundImage = picture;
    controller.blurer = blur;
}

}  // namespace

SceneObject& BuildScanCatalogScreen(StateManager& states, const CatalogPipeline& pipeline) {
    SceneObject& screen = AppScreen("ScanCatalogScreen", Color::Clear(), 10);
    auto& controller = screen.AddComponent<ScanCatalogScreenController>();
    controller.stateManager = Ref(states);
    controller.trackingManager = pipeline.trackingManager;
    controller.animationDisplayer = pipeline.animationDisplayer;
    controller.animSystem = pipeline.animationSystem;
    if (pipeline.arCamera) BuildCameraBlur(screen, pipeline.arCamera->Object(), controller);

    // The prompt: a pill along the top with a camera in a round badge.
    UI::Image& prompt = ui::Panel(screen, "ScanMessage", SURFACE, CORNER * 1.5f);
    ui::Place(prompt.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -PADDING}, {-2 * PADDING, 260});
    UI::Image& badge = ui::Panel(prompt.Object(), "Badge", PRIMARY, 80);
    ui::Place(badge.Object(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {PADDING, 0}, {160, 160});
    ui::Place(ui::IconLabel(badge.Object(), "Icon", UI::Icon::Camera, 100).Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f),
              {0, 0}, {120, 120});
    // One text for each half of the year; the controller shows the one of the catalogue and gives it the year.
    for (const char* half : {"1HY", "2HY"}) {
        UI::Label& text = LocalizedText(prompt.Object(), std::string("ScanText") + half,
                                        std::string("ScanScreen/OpenAndScan") + half, Extensions::TextStyle::H5);
        text.options.vertical = VerticalAlign::Middle;
        ui::Fill(text.Object()).Stretch(PADDING + 160 + SPACING, PADDING / 2, PADDING, PADDING / 2);
        (half == std::string("1HY") ? controller.scanCatalog1HLocalize : controller.scanCatalog2HLocalize) =
            Ref(text.Object().RequireComponent<LocalizeAndStyle>());
    }
    controller.scanMessageObj = Ref(prompt.Object());

    SceneObject& offline = Notice(screen, "OfflineMessage", UI::Icon::WifiOff, SECONDARY, "ScanScreen/Offline");
    controller.offlineMessageObj = Ref(offline);
    SceneObject& permission =
        Notice(screen, "NoCameraPermissionMessage", UI::Icon::Camera, DANGER, "ScanScreen/CameraPermission", 660);
    auto allow = ui::TextButton(permission, "AllowCameraButton", "", PRIMARY, UI::Icon::Camera);
    LocalizeLabel(ButtonLabel(allow.Object()), "ScanScreen/AllowCamera");
    allow.OnClick(&controller, &ScanCatalogScreenController::OnClickCameraPermissionSettings);
    ui::Place(allow.Object(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, PADDING * 1.5f}, {640, TOUCH_TARGET});
    controller.noCamPermissionMessageObj = Ref(permission);

    SceneObject& bar = ui::BottomBar(screen);
    ui::IconButton(bar, "ThemesButton", UI::Icon::Grid, PURPLE)
        .OnClick(&controller, &ScanCatalogScreenController::OnThemesButtonPressed);
    controller.buttonFavouritesList =
        Ref(ui::IconButton(bar, "FavouritesButton", UI::Icon::Favorite, DANGER)
                .OnClick(&controller, &ScanCatalogScreenController::OnFavouritesButtonPressed)
                .Button());
    SceneObject& change = ui::IconButton(bar, "CatalogChangeButton", UI::Icon::Language, SECONDARY)
                              .OnClick(&controller, &ScanCatalogScreenController::OnCatalogChangeButtonPressed)
                              .Object();
    // The chosen country's flag sits on the button's lower corner, once there is one.
    auto& flag = change.CreateChild("CatalogFlag").AddComponent<UI::Image>();
    ui::Place(flag.Object(), {1, 0}, {1, 0}, {1, 0}, {6, -6}, {64, 44});
    flag.preserveAspect = true;
    flag.raycastTarget = false;
    flag.Object().SetActive(false);
    controller.catalogFlag = Ref(flag);
    ui::IconButton(bar, "ForGrownupsButton", UI::Icon::Lock, TEXT_MUTED)
        .OnClick(&controller, &ScanCatalogScreenController::OnForGrownupsButtonPressed);
    return screen;
}

}  // namespace KIVO::App
