#include "community/scanner/proximity_service_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "ui_kit/kit_text.h"
#include "ui_kit/safe_area.h"
#include "ui_kit/templates/kit_pieces.h"
#include "ui_kit/templates/window_templates.h"
#include "ui_kit/windows/product_registration_window.h"

namespace KIVO::Core {
namespace {

using namespace UI::Theme;
using UI::Icon;

/// The camera's picture fills the window, cropped; a rounded frame in the middle shows where the code goes.
void BuildScanPage(ProductScanWindow& window, SceneObject& frame) {
    SceneObject& preview = frame.CreateChild("ScanPage");
    ui::Place(preview, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {1080, 1920});
    auto& picture = preview.AddComponent<UI::RawImage>();
    picture.color = Color::White();
    preview.AddComponent<UI::AspectRatioFitter>().aspectMode = UI::AspectRatioFitter::Mode::EnvelopeParent;
    window._scanPage = &preview.AddComponent<ProximityService::ProximityServiceManager>();
    // Four L-shaped corners show where the code goes.
    SceneObject& aim = frame.CreateChild("AimFrame");
    ui::Place(aim, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, Vec2(640));
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        for (const Vec2& size : {Vec2(170, 30), Vec2(30, 170)}) {
            UI::Image& bar = ui::Panel(aim, "AimCorner", ACCENT, 15, false);
            ui::Place(bar.Object(), corner, corner, corner, {0, 0}, size);
            bar.raycastTarget = false;
        }
    }
}

/// The instruction on a rounded card along the bottom, under a camera badge that overlaps its top edge.
void BuildInstructions(ProductScanWindow& window, SceneObject& frame) {
    UI::Image& card = ui::Panel(frame, "InstructionsCard", SURFACE, CORNER * 1.5f);
    ui::Place(card.Object(), {0, 0}, {1, 0}, {0.5f, 0}, {0, PADDING * 2}, {-PADDING * 4, 320});
    UI::Label& text = ui::Text(card.Object(), "InstructionsText", "", "H5");
    ui::Fill(text.Object()).Stretch(PADDING, PADDING, PADDING, PADDING + 40);
    text.options.horizontal = HorizontalAlign::Center;
    text.options.vertical = VerticalAlign::Middle;
    text.options.minFontSize = 30;
    window._instructionsText = text;
    UI::Image& badge = KitPieces::IconBadge(card.Object(), "ScanBadge", Icon::Camera, SECONDARY, 130);
    ui::Place(badge.Object(), {0.5f, 1}, {0.5f, 1}, Vec2(0.5f), {0, 0}, Vec2(130));
}

/// A green card with a tick, over the whole window on its own canvas.
void BuildConfirmation(ProductScanWindow& window, SceneObject& root) {
    SceneObject& popup = root.CreateChild("ScanConfirmationPopup");
    ui::Fill(popup);
    // Drawn with the window, after it, until `SetSortingOrder` gives both an order of their own.
    auto& canvas = popup.AddComponent<UI::Canvas>();
    popup.AddComponent<UI::Image>().color = DIM;
    UI::Image& card = KitPieces::Card(popup, "ConfirmationCard", {820, 620}, Vec2(0.5f));
    UI::Label& tick = ui::IconLabel(card.Object(), "ConfirmationIcon", Icon::Check, 260, SUCCESS);
    tick.options.horizontal = HorizontalAlign::Center;
    UI::Label& text = ui::Text(card.Object(), "ConfirmationText", "", "H4");
    text.options.horizontal = HorizontalAlign::Center;
    text.Object().AddComponent<KitText>("registration.done");
    window._scanConfirmationPopup = canvas;
    popup.SetActive(false);
}

template <class Window>
void BuildScanWindow(SceneObject& root) {
    ui::Fill(root);
    root.AddComponent<UI::Canvas>();
    root.AddComponent<UI::Image>().color = Color::Hex(0x1B1F3B);  // behind the camera's picture until it comes
    auto& window = root.AddComponent<Window>();
    root.AddComponent<SafeAreaElement>();
    SceneObject& frame = root.CreateChild("ScanFrame");
    ui::Fill(frame);
    BuildScanPage(window, frame);
    BuildInstructions(window, frame);
    const ui::ButtonPiece close = ui::IconButton(frame, "ScanCloseButton", Icon::Close, DANGER);
    ui::Place(close.Object(), {1, 1}, {1, 1}, {1, 1}, {-PADDING, -PADDING}, Vec2(ICON_BUTTON));
    KitPieces::AddGlow(close.Button(), ICON_BUTTON / 2);
    window._closeButton = &close.Button();
    BuildConfirmation(window, root);
    root.SetActive(false);
}

}  // namespace

void BuildProductRegistrationWindow(SceneObject& root) {
    BuildScanWindow<ProductRegistrationWindow>(root);
}

void BuildProductRegistrationWindowChina(SceneObject& root) {
    BuildScanWindow<ProductRegistrationWindowChina>(root);
}

}  // namespace KIVO::Core
