/*
 * Registers a builder function for each window and shared UI element under the path by which the
 * program loads it, and holds the builders for the smaller ones. RegisterWindowTemplates is the
 * entry point: it takes the configured paths, then adds the templates for list rows and badges,
 * which have paths of their own. Each builder receives an empty root, adds the visible parts and
 * passes references to the component that runs them.
 */
#include "ui_kit/templates/window_templates.h"

#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "ui_kit/controls/brickloader.h"
#include "ui_kit/controls/custom_input_field.h"
#include "ui_kit/kit_text.h"
#include "ui_kit/safe_area.h"
#include "ui_kit/start_button.h"
#include "ui_kit/templates/kit_pieces.h"
#include "ui_kit/ui_manager.h"
#include "ui_kit/windows/parental_gate_window.h"

namespace KIVO::Core {
namespace {

using namespace UI::Theme;
using UI::Icon;

/// Over the app's screens and below the core's dialogs and alerts.
constexpr int WINDOWS_SORTING_ORDER = 500;
// Lower than the windows' 500, so an open window covers the start button.
constexpr int START_BUTTON_SORTING_ORDER = 400;

// The canvas on this root sets the drawing order for the windows beneath it; the safe area helper
// sits on the same object and is handed to the manager.
void BuildUIManager(SceneObject& root) {
    root.AddComponent<UI::Canvas>().sortingOrder = WINDOWS_SORTING_ORDER;
    auto& manager = root.AddComponent<UIManager>();
    manager._canvasSafeAreaHelper = &root.AddComponent<CanvasSafeAreaHelper>();
}

void BuildStartButton(SceneObject& root) {
    root.AddComponent<UI::Canvas>().sortingOrder = START_BUTTON_SORTING_ORDER;
    const ui::ButtonPiece piece = ui::IconButton(root, "StartButton", Icon::Settings, PRIMARY);
    // Just the size is fixed here. The rectangle goes to the StartButton component along with the
    // image, so its place on the screen can be set from there.
    piece.Rect().sizeDelta = Vec2(ICON_BUTTON);
    auto& start = root.AddComponent<StartButton>();
    start._startButton = &piece.Button();
    start._rectTransform = &piece.Rect();
    start._image = piece.Object().GetComponent<UI::Image>();
}

// Draws the loader from plain panels, without a picture. The parts are anchored by fractions of
// the brick, but the studs have a fixed size that suits the 240 units of the root.
void BuildBrickLoader(SceneObject& root) {
    ui::Place(root, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {240, 240});
    root.AddComponent<UI::AspectRatioFitter>().aspectMode = UI::AspectRatioFitter::Mode::WidthControlsHeight;
    // A two-stud brick: a rounded block with two round studs on top.
    SceneObject& brick = root.CreateChild("Brick");
    ui::Fill(brick);
    auto& loader = root.AddComponent<Brickloader>();
    UI::Image& block = ui::Panel(brick, "Block", Color::White(), SMALL_CORNER);
    // The block fills the lower 72 percent: 172.8 of 240 units, with no extra size beyond its
    // anchors.
    ui::Place(block.Object(), {0, 0}, {1, 0.72f}, Vec2(0.5f), {0, 0}, {0, 0});
    for (const float x : {0.28f, 0.72f}) {
        UI::Image& stud = ui::Panel(brick, "Stud", Color::White(), 30, false);
        // The pivot at a fifth of the stud's height sinks it into the block: of 44 units, 8.8 lie
        // below the block's top edge and 35.2 rise above it. The top is then at 208 of 240.
        ui::Place(stud.Object(), {x, 0.72f}, {x, 0.72f}, {0.5f, 0.2f}, {0, 0}, {64, 44});
    }
    loader._image = brick.AddComponent<UI::Image>();
    loader._image->color = Color::White();
    loader._image->raycastTarget = false;
    loader._defaultColor = PRIMARY;
}

// Builds the dialog that asks a sum before letting the user on. The dimmed ground belongs to the
// root and reaches the screen's edges, while the card sits in the safe frame. The problem's text
// stays empty for the gate to fill in.
void BuildParentalGateWindow(SceneObject& root) {
    ui::Fill(root);
    root.AddComponent<UI::Image>().color = DIM;  // the screens below take no taps
    auto& gate = root.AddComponent<ParentalGateWindow>();
    SceneObject& frame = root.CreateChild("SafeFrame");
    ui::Fill(frame);
    gate.safeAreaElements.emplace_back(&frame.AddComponent<SafeAreaElement>());

    const KitPieces::DialogCard dialog = KitPieces::MakeDialogCard(frame, "GateCard", 150);
    UI::Image& card = dialog.card;
    SceneObject& top = dialog.top;
    KitPieces::IconBadge(top, "LockBadge", Icon::Lock, PURPLE, 150);
    ui::Place(*top.FindDescendant("LockBadge"), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, Vec2(150));
    const ui::ButtonPiece back = ui::IconButton(top, "GateBackButton", Icon::Close, DANGER);
    ui::Place(back.Object(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, Vec2(ICON_BUTTON * 0.75f));
    KitPieces::AddGlow(back.Button(), ICON_BUTTON * 0.375f);
    gate._backButton = &back.Button();

    UI::Label& title = ui::Text(card.Object(), "GateTitle", "", "H3");
    title.options.horizontal = HorizontalAlign::Center;
    title.Object().AddComponent<KitText>("gate.title");
    UI::Label& hint = ui::Text(card.Object(), "GateHint", "", "Body");
    hint.options.horizontal = HorizontalAlign::Center;
    hint.options.color = TEXT_MUTED;
    hint.Object().AddComponent<KitText>("gate.hint");

    UI::Label& problem = ui::Text(card.Object(), "Problem", "", "H1");
    problem.options.horizontal = HorizontalAlign::Center;
    problem.options.color = SECONDARY;
    gate._problemText = problem;

    SceneObject& answerRow = card.Object().CreateChild("AnswerRow");
    UI::RectOf(answerRow);
    // The field is placed freely in this row, so the row must state its height itself: 180 for a
    // field of 168 leaves 6 units above and below.
    answerRow.AddComponent<UI::LayoutElement>().preferredHeight = 180;
    UI::InputField& field = ui::TextField(answerRow, "AnswerField", "?", Icon::Edit);
    ui::Place(field.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {420, 168});
    // The problems have to keep to this limit: an answer such as 10000 could not be typed.
    field.characterLimit = 4;
    gate._inputField = field;
    gate._inputFieldSelect = &field.Object().AddComponent<CustomInputField>();
    gate._inputFieldBkg = field.Object().GetComponent<UI::Image>();
    gate._correctAnswerColor = TRACK;
    gate._wrongAnswerColor = DANGER.WithAlpha(0.35f);
    // The styling is skipped when the field has no text component; the gate's own references do
    // not depend on it.
    if (field.textComponent) {
        field.textComponent->options.horizontal = HorizontalAlign::Center;
        field.textComponent->options.fontSize = 80;
        field.textComponent->options.face = FontFace::Black;
    }
    UI::Label& mark = ui::IconLabel(answerRow, "ResultMark", Icon::Check, 120, SUCCESS);
    // With its pivot on the left, the mark begins 240 units right of the centre. The field ends at
    // 210, half of its 420, so there is a gap of 30, and the field stays centred whether the mark
    // shows or not.
    ui::Place(mark.Object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {240, 0}, Vec2(120));
    mark.Object().SetActive(false);
    gate._resultMark = mark;
    root.SetActive(false);
}

}  // namespace

// Call it before anything loads a window by its path. The order of the entries does not matter,
// since each one is registered independently of the others.
void RegisterWindowTemplates(const UiPrefabs& paths) {
    const auto add = [](const std::string& path, Template::Builder builder) {
        // An empty path means that element gets no template, and the rest are still registered. A
        // path that already loads a template keeps it, so a project can supply its own window.
        if (!path.empty() && !Resources().Load<Template>(path)) RegisterTemplate(path, std::move(builder));
    };
    add(paths.uiManager, BuildUIManager);
    add(paths.startButton, BuildStartButton);
    add(paths.brickLoader, BuildBrickLoader);
    add(paths.parentalGateWindow, BuildParentalGateWindow);
    add(paths.settingsWindow, BuildSettingsWindow);
    add(paths.loginWindow, BuildLoginWindow);
    add(paths.productRegistrationWindow, BuildProductRegistrationWindow);
    add(paths.productRegistrationWindowChina, BuildProductRegistrationWindowChina);
    RegisterRowTemplates();
    RegisterFriendRowTemplates();
    RegisterBadgeTemplates();
}

}  // namespace KIVO::Core
