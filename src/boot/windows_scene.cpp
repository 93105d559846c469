/*
 * Puts together a plain screen over the library's root: a title, a hint, a button behind the
 * parental gate and two product registration buttons. The certificate for local services is set
 * first, then the kit is installed and the root built, because the page takes its UI service from
 * that root. Button handlers run long after the build, so they fetch the root again at each click
 * and do nothing when it is gone. A small component on the screen keeps a TV remote's focus on the
 * start button.
 */
#include "boot/windows_scene.h"

#include "base/log.h"
#include "boot/service_settings.h"
#include "community/scanner/proximity_service_manager.h"
#include "core/native/android_bridges.h"
#include "core/root/kivo_root.h"
#include "core/root/kivo_root_object.h"
#include "core/settings/resources_manager.h"
#include "engine/host/host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/pieces.h"
#include "engine/web/web_request.h"
#include "ui_kit/controller_navigation.h"
#include "ui_kit/kit_text.h"
#include "ui_kit/ui_kit_install.h"
#include "ui_kit/ui_manager.h"
#include "ui_kit/veltrix_ui_service.h"
#include "vision/cameras/camera_factory.h"

namespace KIVO::Boot {
namespace {

/// On a TV: the remote rests on the start button whenever no window is open and nothing shown is selected.
class StartButtonFocus final : public Component {
    // Each test leaves early when the focus must stay as it is: another platform, a visible
    // selection, no root yet, or an open window. What remains is a TV with nothing selected, and
    // there the start button becomes the default.
    void Update() override {
        if (CurrentHost().RunningPlatform() != Platform::TvOS) return;
        const SceneObject* selected = UI::EventSystem::Current().Selected();
        // A selected object that has been hidden counts as no selection; without the second test
        // the remote could stay on a control that nobody sees.
        if (selected && selected->ActiveInHierarchy()) return;
        auto& root = Core::KivoRoot::Instance();
        if (!root) return;
        auto& service = static_cast<Core::VeltrixUIService&>(*root->veltrixUIService);
        const Core::UIManager* manager = service.ExistingManager();
        // No manager yet means that no window can be on its stack, so null falls through to the
        // start button.
        if (manager && !manager->Stack().empty()) return;
        Core::ControllerNavigation::SetDefault(service.GetStartButton());
    }
};

/// The scan windows' camera: the one that the settings or --camera name, opened when a scan starts.
void ChooseScanCamera() {
    // The opener captures nothing and reads the installed services at each call, so the camera
    // name in force when a scan starts is the one used. On failure it logs the reason and returns
    // null to the scan window's side.
    ProximityService::ProximityServiceManager::SetCameraOpener([]() -> std::shared_ptr<Vision::CameraSource> {
        std::string error;
        std::shared_ptr<Vision::CameraSource> camera = Vision::OpenCamera(InstalledServices().camera, {}, error);
        if (!camera) Log::Warning("The scan windows have no camera: " + error);
        return camera;
    });
}

}  // namespace

void BuildWindowsScene(const std::function<void(Core::ResourcesManager&)>& adjust) {
    // As the catalogue's scene does: the local services sign with a certificate of their own making.
    if (const char* certificate = std::getenv("KIVO_SERVICES_CERTIFICATE"); certificate && *certificate)
        WebDefaults().extraCaFile = certificate;
    Core::InstallUiKit();
    Core::BuildKivoRootObject([&](Core::ResourcesManager& resources) {
        // The default `adjust` is empty, and calling an empty std::function throws, hence the
        // test.
        if (adjust) adjust(resources);
    });
    ChooseScanCamera();

    SceneObject& screen = ui::Screen("WindowsScene");
    // The scan windows ask the device for the camera through it.
    screen.AddComponent<Core::Native::NativeBridgeAndroid>();
    SceneObject& page = screen.CreateChild("Page");
    ui::Fill(page, UI::Theme::PADDING * 2);
    auto& column = page.AddComponent<UI::VerticalLayoutGroup>();
    column.spacing = UI::Theme::SPACING;
    column.childForceExpandWidth = true;
    column.childAlignment = {0.5f, 0.5f};
    ui::IconLabel(page, "SceneIcon", UI::Icon::Star, 220, UI::Theme::ACCENT);
    // The labels are made with empty text and carry a KitText with a key such as "scene.title"
    // instead of fixed words.
    UI::Label& title = ui::Text(page, "SceneTitle", "", "H1");
    title.options.horizontal = HorizontalAlign::Center;
    title.Object().AddComponent<Core::KitText>("scene.title");
    UI::Label& hint = ui::Text(page, "SceneHint", "", "Body");
    hint.options.horizontal = HorizontalAlign::Center;
    hint.Object().AddComponent<Core::KitText>("scene.hint");

    // The root is used without a null test, so this must stay after BuildKivoRootObject. The cast
    // is unchecked too: the root's service has to be a VeltrixUIService.
    auto& service = static_cast<Core::VeltrixUIService&>(*Core::KivoRoot::Instance()->veltrixUIService);
    // What the catalogue's for-grown-ups screen does: the policies open only behind the gate.
    ui::TextButton(page, "OpenGateButton", "", UI::Theme::PURPLE, UI::Icon::Lock)
        .OnClick(Owner::Forever(),
                 [] {
                     // The handler is owned forever and can outlast the root, so it looks the root
                     // up instead of capturing it. The gate answers later still, which is why its
                     // callback looks again before it opens the policies.
                     if (auto& root = Core::KivoRoot::Instance()) {
                         root->veltrixUIService->ShowParentalGate([](Core::Result result) {
                             auto& current = Core::KivoRoot::Instance();
                             if (current && result == Core::Result::IsParent)
                                 current->veltrixUIService->OpenPolicyPanel();
                         });
                     }
                 })
        .Object()
        .FindDescendant("Label")
        ->AddComponent<Core::KitText>("settings.grownups");
    // A box's code registers the product, with either deployment; the result goes to the log.
    for (const bool regional : {false, true}) {
        // The first pass makes RegisterProductButton and the second RegisterRegionalButton, in
        // that order down the column.
        ui::TextButton(page, regional ? "RegisterRegionalButton" : "RegisterProductButton", "",
                       regional ? UI::Theme::SECONDARY : UI::Theme::SUCCESS, UI::Icon::Camera)
            .OnClick(Owner::Forever(),
                     [regional] {
                         // `regional` is captured by value, since the loop variable is gone by the
                         // time of a click.
                         auto& root = Core::KivoRoot::Instance();
                         if (!root) return;
                         const auto failed = [] { Log::Info("The product was not registered"); };
                         if (regional) {
                             root->veltrixUIService->ShowProductRegistrationWindowChina(
                                 "kivo-catalog-demo", [](auto product) { Log::Info("Registered " + product->Title); },
                                 failed);
                         } else {
                             root->veltrixUIService->ShowProductRegistrationWindow(
                                 [](auto product) {
                                     // The two windows hand over products of different shapes: the
                                     // regional one has its title directly, this one has it under
                                     // ProductInfo. That part may be null, and then the log line
                                     // ends after "Registered ".
                                     Log::Info("Registered " +
                                               (product->ProductInfo ? product->ProductInfo->Title : std::string()));
                                 },
                                 failed);
                         }
                     })
            .Object()
            .FindDescendant("Label")
            ->AddComponent<Core::KitText>(regional ? "scene.registerregional" : "scene.register");
    }
    service.ShowButton();
    // Added after ShowButton, so the start button has been asked for before the first Update looks
    // for it.
    screen.AddComponent<StartButtonFocus>();
}

}  // namespace KIVO::Boot
