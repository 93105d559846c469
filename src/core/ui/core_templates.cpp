/*
 * Builds the object trees of the alert popup and the dialog panel in code and registers the two
 * builders under their resource paths. Both start from the same dimmed cover and card, put their
 * component on the root, and store references to the card's labels and buttons in it. The card
 * stacks its contents vertically, so the order in which a builder creates them matters for the
 * layout.
 */
#include "core/ui/core_templates.h"

#include "core/ui/alert_popup.h"
#include "core/ui/dialog_panel.h"
#include "engine/resources.h"
#include "engine/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/pieces.h"

namespace KIVO::Core {
namespace {

/// Above every screen and window of the app.
constexpr int ALERT_SORTING_ORDER = 1000;
// Below the alert's 1000, so an alert raised during a question covers the dialog.
constexpr int DIALOG_SORTING_ORDER = 900;

/// A canvas over the whole screen, dimmed, that takes every tap, with a rounded card in its middle whose contents
/// stack from the top.
SceneObject& CoveredScreenWithCard(SceneObject& root, int sortingOrder) {
    root.AddComponent<UI::Canvas>().sortingOrder = sortingOrder;
    SceneObject& cover = root.CreateChild("Cover");
    ui::Fill(cover);
    cover.AddComponent<UI::Image>().color = UI::Theme::DIM;
    UI::Image& card = ui::Panel(cover, "Card", UI::Theme::SURFACE, UI::Theme::CORNER * 1.5f);
    ui::Place(card.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {920, 600});
    auto& layout = card.Object().AddComponent<UI::VerticalLayoutGroup>();
    const float padding = UI::Theme::PADDING * 1.5f;
    layout.padding = {padding, padding, padding, padding};
    layout.spacing = UI::Theme::SPACING;
    layout.childForceExpandWidth = true;
    layout.childControlHeight = true;
    // The height follows what the contents prefer instead of staying at the 600 given above, so a
    // long message makes the card taller while the width of 920 is left alone.
    card.Object().AddComponent<UI::ContentSizeFitter>().verticalFit = UI::ContentSizeFitter::Fit::PreferredSize;
    return card.Object();
}

UI::Label& CentredText(SceneObject& card, std::string name, std::string_view style) {
    // The text starts empty; the component's Show fills it through the reference that the builder
    // stores.
    UI::Label& label = ui::Text(card, std::move(name), "", style);
    label.options.horizontal = HorizontalAlign::Center;
    return label;
}

void BuildAlertPopup(SceneObject& root) {
    SceneObject& card = CoveredScreenWithCard(root, ALERT_SORTING_ORDER);
    UI::Label& icon = ui::IconLabel(card, "Icon", UI::Icon::Info, UI::Theme::ICON * 1.5f, UI::Theme::PRIMARY);
    icon.options.horizontal = HorizontalAlign::Center;
    // The component sits on the root and not on the card, so switching off its object takes the
    // dimmed cover away together with the card.
    auto& popup = root.AddComponent<AlertPopup>();
    popup._headline = &CentredText(card, "Headline", "H3");
    popup._message = &CentredText(card, "Message", "Body");
}

void BuildDialogPanel(SceneObject& root) {
    SceneObject& card = CoveredScreenWithCard(root, DIALOG_SORTING_ORDER);
    auto& panel = root.AddComponent<DialogPanel>();
    panel._titleText = &CentredText(card, "Title", "H3");
    panel._contentText = &CentredText(card, "Content", "Body");
    SceneObject& buttons = card.CreateChild("Buttons");
    ui::Place(buttons, Vec2(0), Vec2(0), Vec2(0.5f), {0, 0}, {800, UI::Theme::TOUCH_TARGET});
    auto& row = buttons.AddComponent<UI::HorizontalLayoutGroup>();
    row.spacing = UI::Theme::SPACING;
    row.childForceExpandWidth = true;
    const ui::ButtonPiece cancel = ui::TextButton(buttons, "CancelButton", "", UI::Theme::SECONDARY);
    const ui::ButtonPiece ok = ui::TextButton(buttons, "OkButton", "", UI::Theme::PRIMARY);
    panel._cancelButton = &cancel.Button();
    panel._okButton = &ok.Button();
    // The caption is a label beneath the button's object, so it is searched for there. The panel
    // needs it because the captions are created empty and arrive with each question.
    panel._cancelText = cancel.Object().GetComponentInChildren<UI::Label>(true);
    panel._okText = ok.Object().GetComponentInChildren<UI::Label>(true);
}

}  // namespace

void RegisterCoreTemplates() {
    // A template already found at the path stays in force, so one registered earlier is not
    // replaced by the built-in one.
    if (!Resources().Load<Template>("core/ui/AlertPopup")) RegisterTemplate("core/ui/AlertPopup", BuildAlertPopup);
    if (!Resources().Load<Template>("core/ui/DialogPanel")) RegisterTemplate("core/ui/DialogPanel", BuildDialogPanel);
}

}  // namespace KIVO::Core
