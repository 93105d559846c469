/*
 * Builds the settings window as four full-screen pages and registers the row templates that its
 * lists use. BuildSettingsWindow makes the pages first and then links them in the direction the
 * user moves: settings to policies, and from there to a policy's text or to the languages. The
 * pages start inactive while the window's root stays active. The list panels hold no rows yet,
 * just the template paths, and RegisterRowTemplates ties those same paths to the functions that
 * build a row.
 */
#include "core/localization/localize.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "engine/ui/layout.h"
#include "ui_kit/controls/custom_toggle.h"
#include "ui_kit/controls/on_select_navigation.h"
#include "ui_kit/kit_text.h"
#include "ui_kit/safe_area.h"
#include "ui_kit/templates/kit_pieces.h"
#include "ui_kit/templates/window_templates.h"
#include "ui_kit/windows/detailed_policy_panel.h"
#include "ui_kit/windows/language_selection_panel.h"
#include "ui_kit/windows/policy_panel.h"
#include "ui_kit/windows/settings_window.h"

namespace KIVO::Core {
namespace {

using namespace UI::Theme;
using UI::Icon;

/// A switch drawn as a ground with a knob that hangs from its right end.
CustomToggle& ToggleRow(SceneObject& card, std::string name, Icon icon, Color badge, const std::string& term) {
    // `name` is needed twice: copied here with a suffix for the row, and moved into the control
    // further down, which must stay its last use.
    SceneObject& row = card.CreateChild(name + "Row");
    UI::RectOf(row);
    auto& size = row.AddComponent<UI::LayoutElement>();
    // A fixed row height, so that the card's own height follows from the number of rows in it.
    size.preferredHeight = size.minHeight = 184;
    auto& layout = row.AddComponent<UI::HorizontalLayoutGroup>();
    layout.spacing = SPACING;
    layout.childAlignment = {0, 0.5f};
    // Badge, label and switch keep their own heights in the row, which is why the label and the
    // control each set one through their rectangle.
    layout.childControlHeight = false;
    KitPieces::IconBadge(row, "Badge", icon, badge);
    UI::Label& label = ui::Text(row, "Label", "", "H5");
    label.options.vertical = VerticalAlign::Middle;
    label.options.minFontSize = 30;
    UI::RectOf(label.Object()).sizeDelta.y = 150;
    // The label takes all the free width and so pushes the switch to the row's right end.
    label.Object().AddComponent<UI::LayoutElement>().flexibleWidth = 1;
    label.Object().AddComponent<KitText>(term);

    SceneObject& control = row.CreateChild(std::move(name));
    UI::RectOf(control).sizeDelta = {210, 120};
    auto& fixed = control.AddComponent<UI::LayoutElement>();
    // The minimum stops a long label from squeezing the switch; the knob's travel depends on the
    // full 210 units.
    fixed.preferredWidth = fixed.minWidth = 210;
    // A radius of 60 is half the height of 120, which makes the ground a pill.
    UI::Image& track = ui::Panel(control, "Track", TRACK, 60, false);
    ui::Fill(track.Object());
    // The knob's rectangle is as high as the ground and its face sits 14 units in, so that it never touches an end.
    SceneObject& knob = track.Object().CreateChild("Knob");
    // Anchor and pivot are both at the right end, so position 0 is the right-hand stop. The ground
    // is 210 wide and the knob 120, which leaves 90 units of travel: the left-hand stop is at x =
    // -90.
    ui::Place(knob, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, Vec2(120));
    UI::Image& face = ui::Panel(knob, "KnobFace", SURFACE, 46);
    ui::Place(face.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, Vec2(92));
    // Taps on the knob have to reach the button on the control, whose target is the ground.
    face.raycastTarget = false;
    auto& button = control.AddComponent<UI::Button>();
    button.targetGraphic = track;
    button.colors.pressed = Color::Hex(0xE0E0E0);
    auto& toggle = control.AddComponent<CustomToggle>();
    toggle._bkgImage = track;
    toggle._iconRectTransform = &UI::RectOf(knob);
    toggle._bkgOnColor = SUCCESS;
    toggle._bkgOffColor = DISABLED;
    return toggle;
}

// Makes the first page: a card with the two switches and, below it, two buttons, stacked in one
// column. The link to the policy page is missing from the panel on return; BuildSettingsWindow
// sets it once that page exists.
SettingsPanel& BuildSettingsPanel(SceneObject& window) {
    KitPieces::Page page = KitPieces::MakePage(window, "SettingsPanel", "settings.title", "SettingsBackButton");
    auto& panel = page.root.AddComponent<SettingsPanel>();
    panel._backButton = page.back;
    auto& column = page.body.AddComponent<UI::VerticalLayoutGroup>();
    column.spacing = SPACING * 1.5f;
    column.childForceExpandWidth = true;
    column.padding = {0, 0, PADDING, 0};

    UI::Image& card = ui::Panel(page.body, "SoundCard", SURFACE, CORNER);
    auto& cardLayout = card.Object().AddComponent<UI::VerticalLayoutGroup>();
    cardLayout.padding = {PADDING, PADDING, PADDING / 2, PADDING / 2};
    cardLayout.childForceExpandWidth = true;
    // The card grows with its rows: two at 184 units make 368, and the padding adds half of
    // PADDING above and below. A third switch needs no change here.
    card.Object().AddComponent<UI::ContentSizeFitter>().verticalFit = UI::ContentSizeFitter::Fit::PreferredSize;
    panel._soundToggle = ToggleRow(card.Object(), "SoundToggle", Icon::VolumeUp, ACCENT, "settings.sound");
    panel._musicToggle = ToggleRow(card.Object(), "MusicToggle", Icon::Play, SECONDARY, "settings.music");

    const ui::ButtonPiece grownUps = ui::TextButton(page.body, "ForGrownUpsButton", "", PURPLE, Icon::Lock);
    grownUps.Object().FindDescendant("Label")->AddComponent<KitText>("settings.grownups");
    KitPieces::AddGlow(grownUps.Button(), TOUCH_TARGET / 2);
    panel._forGrownUpsButton = &grownUps.Button();
    const ui::ButtonPiece logout = ui::TextButton(page.body, "LogoutButton", "", DANGER, Icon::Person);
    logout.Object().FindDescendant("Label")->AddComponent<KitText>("settings.logout");
    panel._logoutButton = &logout.Button();
    return panel;
}

// The page for one policy's text. It gets no title term, since the panel holds the title label and
// sets it for the policy being shown.
DetailedPolicyPanel& BuildPolicyTextPanel(SceneObject& window) {
    KitPieces::Page page = KitPieces::MakePage(window, "DetailedPolicyPanel", "", "PolicyTextBackButton");
    auto& panel = page.root.AddComponent<DetailedPolicyPanel>();
    panel._backButton = page.back;
    panel._title = page.title;
    UI::Label& icon = ui::IconLabel(page.body, "PolicyIcon", Icon::Info, ICON, PURPLE);
    ui::Place(icon.Object(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, Vec2(ICON));
    panel._policyIcon = icon;
    panel._policyIcons = {UI::IconText(Icon::List), UI::IconText(Icon::Info), UI::IconText(Icon::Lock),
                          UI::IconText(Icon::Edit), UI::IconText(Icon::Edit)};
    SceneObject& holder = page.body.CreateChild("PolicyTextHolder");
    // The last inset is the top one: the scrolling text begins SPACING below the icon, which is
    // placed at the body's top edge and does not scroll with it.
    ui::Fill(holder).Stretch(0, 0, 0, ICON + SPACING);
    // The blocks keep their own heights, because a text's height depends on its length and no
    // layout element states it here.
    UI::ScrollRect& scroll = KitPieces::Column(holder, "PolicyScroll", true);
    panel._scrollRect = scroll;
    panel._content = scroll.content;
    SceneObject& content = scroll.content->Object();
    // Relies on the layout group that KitPieces::Column puts on the content.
    content.GetComponent<UI::VerticalLayoutGroup>()->spacing = SPACING;
    UI::Label& block = ui::Text(content, "PolicyBlock", "", "Body");
    UI::RectOf(block.Object()).pivot = {0.5f, 1};  // its local y is its top
    block.options.lineSpacing = 1.1f;
    // The list of blocks starts with this single one, which also carries the style: font, pivot
    // and line spacing.
    panel._texts.emplace_back(&block);
    return panel;
}

// The page with the list of languages, empty but for its header. The panel gets the content and
// the viewport along with the scroll view, so it can work with positions inside the list.
LanguageSelectionPanel& BuildLanguagePanel(SceneObject& window) {
    KitPieces::Page page = KitPieces::MakePage(window, "LanguageSelectionPanel", "", "LanguageBackButton");
    // The title takes its words from a Localize term and not from a kit text, which is why
    // MakePage is given an empty one.
    page.title.Object().AddComponent<Localize>()._term = "language.title";
    auto& panel = page.root.AddComponent<LanguageSelectionPanel>();
    panel._backButton = page.back;
    UI::ScrollRect& scroll = KitPieces::Column(page.body, "LanguageList", false);
    panel._scrollRect = scroll;
    panel._content = scroll.content;
    panel._viewport = scroll.viewport;
    // The list's first child is no row, so that the rows map evenly onto the scrollbar.
    SceneObject& header = scroll.content->Object().CreateChild("LanguageHeader");
    UI::RectOf(header);
    // It takes no height but does count as a child: a row appended next has sibling index 1, not
    // 0.
    header.AddComponent<UI::LayoutElement>().preferredHeight = 0;
    panel._languageItemElementPrefab = LANGUAGE_ITEM_TEMPLATE;
    return panel;
}

// The list on this page mixes two kinds of row, policies and a language entry, so the panel gets
// two template paths.
PolicyPanel& BuildPolicyPanel(SceneObject& window) {
    KitPieces::Page page = KitPieces::MakePage(window, "PolicyPanel", "policies.title", "PolicyBackButton");
    auto& panel = page.root.AddComponent<PolicyPanel>();
    panel._backButton = page.back;
    UI::ScrollRect& scroll = KitPieces::Column(page.body, "PolicyList", false);
    panel._scrollRect = scroll;
    panel._content = scroll.content;
    panel._viewport = scroll.viewport;
    panel._policyElementPrefab = POLICY_ROW_TEMPLATE;
    panel._languageElementPrefab = LANGUAGE_ROW_TEMPLATE;
    return panel;
}

// A row builder gets the bare root of a new row, dresses it with MakeListRow and then adds the
// component that the list code fills in.
void BuildPolicyRow(SceneObject& root) {
    KitPieces::ListRow row = KitPieces::MakeListRow(root, Icon::Info, SECONDARY);
    root.AddComponent<PolicyElement>()._title = row.title;
}

/// A language row's flag, 128 by 96 units, at `siblingIndex` among the row's children.
UI::Image& AddFlag(SceneObject& row, int siblingIndex) {
    // White leaves the flag's own colours as they are, since the image colour tints the picture.
    UI::Image& flag = ui::Panel(row, "Flag", Color::White(), 12, false);
    auto& size = flag.Object().AddComponent<UI::LayoutElement>();
    size.preferredWidth = size.minWidth = 128;
    size.preferredHeight = 96;
    UI::RectOf(flag.Object()).sizeDelta = {128, 96};
    // A flag of another shape is fitted in, not stretched: one of 3:2 is drawn 128 wide and about
    // 85 high within the 96.
    flag.preserveAspect = true;
    // The flag is created as the last child and then moved. The index counts the children
    // MakeListRow has already made, so a change of their order there shifts the flag.
    flag.Object().GetTransform().SetSiblingIndex(siblingIndex);
    return flag;
}

// The row that leads on to the languages: it keeps the chevron and shows a flag next to its title.
void BuildLanguageRow(SceneObject& root) {
    KitPieces::ListRow row = KitPieces::MakeListRow(root, Icon::Language, SUCCESS);
    auto& element = root.AddComponent<LanguageElement>();
    element._text = row.title;
    element._flagImage = AddFlag(root, 2);
}

// One choice in the language list. It has no chevron because a tap selects and opens nothing; the
// check mark, added last, stands at the row's end in its place.
void BuildLanguageItem(SceneObject& root) {
    KitPieces::ListRow row = KitPieces::MakeListRow(root, Icon::Language, SECONDARY, false);
    auto& element = root.AddComponent<LanguageItemElement>();
    element._text = row.title;
    element._flagImage = AddFlag(root, 1);
    element._checkMark = &KitPieces::IconBadge(root, "CheckMark", Icon::Check, SUCCESS, 96);
    root.AddComponent<OnSelectNavigation>();
}

}  // namespace

// The four pages are siblings, and a later one is drawn over an earlier one. The order of creation
// therefore follows the way through the window, so that an opened page covers the one it was
// opened from.
void BuildSettingsWindow(SceneObject& root) {
    ui::Fill(root);
    auto& window = root.AddComponent<SettingsWindow>();
    SettingsPanel& settings = BuildSettingsPanel(root);
    PolicyPanel& policies = BuildPolicyPanel(root);
    DetailedPolicyPanel& text = BuildPolicyTextPanel(root);
    LanguageSelectionPanel& languages = BuildLanguagePanel(root);
    window._settingsPanel = settings;
    window._policyPanel = policies;
    settings._policyPanel = policies;
    policies._detailedPolicyPanel = text;
    policies._languageSelectionPanel = languages;
    for (SceneObject* page : {&settings.Object(), &policies.Object(), &text.Object(), &languages.Object()}) {
        // Finds each page's frame by the name MakePage gives it, even though the pages are
        // inactive at this point. A page missing from the loop would not be adjusted to the safe
        // area together with the window.
        window.safeAreaElements.emplace_back(page->FindDescendant("SafeFrame")->GetComponent<SafeAreaElement>());
    }
}

// Has to run before a list makes its first row, as the panels know their rows by path alone.
void RegisterRowTemplates() {
    const auto add = [](const std::string& path, Template::Builder builder) {
        // A path that already loads a template is left as it is, so an existing one takes
        // precedence over the row built here.
        if (!Resources().Load<Template>(path)) RegisterTemplate(path, std::move(builder));
    };
    add(POLICY_ROW_TEMPLATE, BuildPolicyRow);
    add(LANGUAGE_ROW_TEMPLATE, BuildLanguageRow);
    add(LANGUAGE_ITEM_TEMPLATE, BuildLanguageItem);
}

}  // namespace KIVO::Core
