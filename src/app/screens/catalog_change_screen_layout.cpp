/*
 * Builds the country screen's object tree in code and hands the controller the references it works
 * with. One row builder serves both the template for the list and the header that repeats the
 * choice, so the two look alike. The rows themselves are not made here: the controller
 * instantiates them from the template into the scroll list's content when the screen is first
 * enabled. The vertical positions are chained by hand from the bar downwards, so a changed height
 * must be carried through the band, the prompt and the list.
 */
#include "app/locale_tables.h"
#include "app/localized_text.h"
#include "app/screens/catalog_change_screen.h"
#include "app/screens/catalog_change_screen_controller.h"
#include "app/screens/catalog_language_option.h"
#include "app/screens/screen_layouts.h"
#include "app/state_manager.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "engine/ui/layout.h"
#include "engine/ui/pieces.h"
#include "engine/ui/shape_sheet.h"

namespace KIVO::App {
namespace {

using namespace UI::Theme;

constexpr float ROW_HEIGHT = 184;

/// A white card with the flag, the country's name, and a green tick when it is the chosen one.
CatalogLanguageOption& FillOptionRow(SceneObject& root) {
    UI::RectOf(root).sizeDelta = {0, ROW_HEIGHT};
    auto& card = root.AddComponent<UI::Image>();
    card.color = SURFACE;
    card.sprite = UI::ShapeSheet::Current().rounded;
    card.type = UI::Image::Type::Sliced;
    card.borderScale = UI::RoundedBorderScale(CORNER);
    auto& size = root.AddComponent<UI::LayoutElement>();
    size.preferredHeight = size.minHeight = ROW_HEIGHT;
    auto& layout = root.AddComponent<UI::HorizontalLayoutGroup>();
    layout.padding = {PADDING, PADDING, 0, 0};
    layout.spacing = SPACING;
    layout.childAlignment = {0, 0.5f};
    // The group leaves heights alone, which is why the flag frame, the name and the tick each set
    // their own through sizeDelta.
    layout.childControlHeight = false;

    // The flag package's pictures are 4 by 3; a thin white frame keeps a white flag apart from the card.
    UI::Image& frame = ui::Panel(root, "FlagFrame", TRACK, 14, false);
    auto& frameSize = frame.Object().AddComponent<UI::LayoutElement>();
    frameSize.preferredWidth = frameSize.minWidth = 144;
    frameSize.preferredHeight = 108;
    UI::RectOf(frame.Object()).sizeDelta = {144, 108};
    frame.raycastTarget = false;
    UI::Image& flag = ui::Panel(frame.Object(), "Flag", Color::White(), 0, false);
    // The inset of 6 on each side leaves 132 by 96 of the 144 by 108 frame; with its aspect
    // preserved, a 4 by 3 picture is drawn there at 128 by 96.
    ui::Fill(flag.Object(), 6);
    flag.preserveAspect = true;
    flag.raycastTarget = false;

    UI::Label& name = ui::Text(root, "Name", "", "H5");
    name.options.vertical = VerticalAlign::Middle;
    // A long country name stays on one line and may shrink to size 30 instead of wrapping out of
    // the fixed row height.
    name.options.wrap = false;
    name.options.minFontSize = 30;
    name.raycastTarget = false;
    UI::RectOf(name.Object()).sizeDelta.y = 150;
    auto& flexible = name.Object().AddComponent<UI::LayoutElement>();
    // The name takes the width that the fixed flag and tick leave over.
    flexible.flexibleWidth = 1;
    flexible.preferredHeight = 150;

    UI::Image& tick = ui::Panel(root, "CheckMark", SUCCESS, 48, false);
    auto& tickSize = tick.Object().AddComponent<UI::LayoutElement>();
    tickSize.preferredWidth = tickSize.minWidth = 96;
    tickSize.preferredHeight = 96;
    UI::RectOf(tick.Object()).sizeDelta = Vec2(96);
    tick.raycastTarget = false;
    ui::Fill(ui::IconLabel(tick.Object(), "Glyph", UI::Icon::Check, 64).Object());
    // Hidden until LanguageChanged finds that the row's locale is the chosen one.
    tick.Object().SetActive(false);

    auto& option = root.AddComponent<CatalogLanguageOption>();
    option.flag = Ref(flag);
    option.name = Ref(name);
    option.checkmark = Ref(tick.Object());
    return option;
}

}  // namespace

SceneObject& BuildCatalogChangeScreen(StateManager& states) {
    // Building the screen again finds the template under its path and does not register it twice.
    if (!Resources().Load<Template>(CATALOG_OPTION_TEMPLATE))
        RegisterTemplate(CATALOG_OPTION_TEMPLATE, [](SceneObject& root) { FillOptionRow(root); });

    SceneObject& screen = AppScreen("CatalogChangeScreen", BACKGROUND, 10);
    // The controller's fields must be set before the screen is first activated, since its OnEnable
    // builds the rows from the table, the template and the container.
    auto& controller = screen.AddComponent<CatalogChangeScreenController>();
    controller.stateManager = Ref(states);
    controller.countriesMapper = &CountriesMapper::Packaged();
    controller.catalogOptionPrefab = Resources().Load<Template>(CATALOG_OPTION_TEMPLATE);

    SceneObject& top = ui::TopBar(screen, "", true);
    // The bar is made with an empty title; the localized text is attached to its label here. The
    // lookup relies on the child names that TopBar gives.
    LocalizeLabel(top.FindDescendant("Title")->RequireComponent<UI::Label>(), "CatalogChange/Title",
                  Extensions::TextStyle::H2);
    SceneObject& back = *top.FindDescendant("BackButton");
    ui::ButtonPiece(*back.GetComponent<UI::Button>())
        .OnClick(&controller, &CatalogChangeScreenController::OnExitScreenButtonPressed);
    // The device's back key is a tap on it, so that a changed country restarts the catalogue either way.
    auto& backKey = screen.AddComponent<BackButtonFunctionality>();
    backKey.stateManager = Ref(states);
    backKey.backButtonOverride = Ref(back);

    // The choice as it stands, on a coloured band under the bar.
    UI::Image& band = ui::Panel(screen, "CurrentCatalog", SECONDARY, CORNER * 1.5f);
    // Hangs from the top edge, half a padding below the bar, and is 184 + 110 = 294 high.
    ui::Place(band.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -(BAR_HEIGHT + PADDING / 2)},
              {-2 * PADDING, ROW_HEIGHT + 110});
    UI::Label& caption = ui::Text(band.Object(), "Caption", "", "H6");
    caption.options.color = ON_COLOR;
    caption.options.horizontal = HorizontalAlign::Start;
    LocalizeLabel(caption, "CatalogChange/Current");
    ui::Place(caption.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-2 * PADDING, 70});
    SceneObject& header = band.Object().CreateChild("HeaderOption");
    // The row stands 16 above the band's bottom and is 184 high, so its top is 294 - 200 = 94
    // below the band's top, exactly where the caption ends (24 + 70).
    ui::Place(header, {0, 0}, {1, 0}, {0.5f, 0}, {0, 16}, {-32, ROW_HEIGHT});
    CatalogLanguageOption& headerOption = FillOptionRow(header);
    headerOption.clickable = false;
    // The header always shows the chosen country, so its tick is switched on once below; without
    // the reference, LanguageChanged could not switch it off.
    headerOption.checkmark = {};
    header.FindDescendant("CheckMark")->SetActive(true);
    controller.headerOption = Ref(headerOption);

    UI::Label& prompt = LocalizedText(screen, "ChooseText", "CatalogChange/Choose", Extensions::TextStyle::H5);
    prompt.options.wrap = false;
    prompt.options.minFontSize = 30;
    // The band's bottom edge plus one padding. It repeats the band's offset and height, so it has
    // to change along with them.
    const float listTop = BAR_HEIGHT + PADDING / 2 + ROW_HEIGHT + 110 + PADDING;
    ui::Place(prompt.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -listTop}, {-2 * PADDING, 90});

    UI::ScrollRect& list = ui::ScrollList(screen, "CountryList", SPACING);
    // The list starts below the prompt, which is 90 high, and fills the rest of the screen.
    ui::Fill(list.Object()).Stretch(PADDING, PADDING, PADDING, listTop + 90 + SPACING);
    controller.listContainer = Ref(list.content->Object());
    return screen;
}

}  // namespace KIVO::App
