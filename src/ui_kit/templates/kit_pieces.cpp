#include "ui_kit/templates/kit_pieces.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/pieces.h"
#include "engine/ui/shape_sheet.h"
#include "ui_kit/kit_text.h"
#include "ui_kit/safe_area.h"

namespace KIVO::Core::KitPieces {

using UI::Theme::ICON_BUTTON;
using UI::Theme::PADDING;

Page MakePage(SceneObject& parent, std::string name, const std::string& titleTerm, std::string backName) {
    SceneObject& root = parent.CreateChild(std::move(name));
    ui::Fill(root);
    root.AddComponent<UI::Image>().color = UI::Theme::BACKGROUND;
    SceneObject& frame = root.CreateChild("SafeFrame");
    ui::Fill(frame);
    frame.AddComponent<SafeAreaElement>();
    SceneObject& bar = ui::TopBar(frame, "");
    SceneObject& back = *bar.FindDescendant("BackButton");
    back.SetName(std::move(backName));
    auto& backButton = back.RequireComponent<UI::Button>();
    AddGlow(backButton, ICON_BUTTON / 2);
    auto& title = bar.FindDescendant("Title")->RequireComponent<UI::Label>();
    if (!titleTerm.empty()) title.Object().AddComponent<KitText>(titleTerm);
    SceneObject& body = frame.CreateChild("Body");
    ui::Fill(body).Stretch(PADDING, PADDING, PADDING, ICON_BUTTON + 2 * PADDING);
    root.SetActive(false);
    return {root, frame, body, backButton, title};
}

void AddGlow(UI::Selectable& control, float radius) {
    SceneObject& glow = control.Object().CreateChild("Glow");
    ui::Fill(glow, -10);
    auto& image = glow.AddComponent<UI::Image>();
    image.color = UI::Theme::ACCENT.WithAlpha(0.55f);
    image.sprite = UI::ShapeSheet::Current().rounded;
    image.type = UI::Image::Type::Sliced;
    image.borderScale = UI::RoundedBorderScale(radius);
    image.raycastTarget = false;
    glow.GetOrAddComponent<UI::LayoutElement>().ignoreLayout = true;
    glow.GetTransform().SetAsFirstSibling();
    control.targetGraphic = image;
    control.colors.normal = Color{1, 1, 1, 0};
    control.colors.highlighted = Color::White();
    control.colors.pressed = Color::White();
    control.colors.selected = Color::White();
    control.colors.disabled = Color{1, 1, 1, 0};
}

UI::Image& IconBadge(SceneObject& parent, std::string name, UI::Icon icon, Color color, float size) {
    UI::Image& badge = ui::Panel(parent, std::move(name), color, size / 2, false);
    UI::RectOf(badge.Object()).sizeDelta = Vec2(size);
    auto& element = badge.Object().AddComponent<UI::LayoutElement>();
    element.preferredWidth = element.minWidth = size;
    element.preferredHeight = element.minHeight = size;
    UI::Label& glyph = ui::IconLabel(badge.Object(), "Glyph", icon, size * 0.6f, UI::Theme::ON_COLOR);
    ui::Fill(glyph.Object());
    badge.raycastTarget = false;
    return badge;
}

ListRow MakeListRow(SceneObject& root, UI::Icon icon, Color badgeColor, bool chevron) {
    UI::RectOf(root).sizeDelta = {0, 184};
    auto& card = root.AddComponent<UI::Image>();
    card.color = UI::Theme::SURFACE;
    card.sprite = UI::ShapeSheet::Current().rounded;
    card.type = UI::Image::Type::Sliced;
    card.borderScale = UI::RoundedBorderScale(UI::Theme::CORNER);
    auto& size = root.AddComponent<UI::LayoutElement>();
    size.preferredHeight = size.minHeight = 184;
    auto& button = root.AddComponent<UI::Button>();
    button.targetGraphic = card;
    button.colors.pressed = Color::Hex(0xFFE7C2);
    button.colors.highlighted = Color::White();
    button.colors.selected = UI::Theme::ACCENT;
    auto& layout = root.AddComponent<UI::HorizontalLayoutGroup>();
    layout.padding = {32, 40, 0, 0};
    layout.spacing = UI::Theme::SPACING;
    layout.childAlignment = {0, 0.5f};
    layout.childControlHeight = false;
    UI::Image& badge = IconBadge(root, "Badge", icon, badgeColor);
    UI::Label& title = ui::Text(root, "Title", "", "H5");
    title.options.vertical = VerticalAlign::Middle;
    title.options.minFontSize = 30;
    UI::RectOf(title.Object()).sizeDelta.y = 150;
    auto& flexible = title.Object().AddComponent<UI::LayoutElement>();
    flexible.flexibleWidth = 1;
    flexible.preferredHeight = 150;
    if (chevron) ui::IconLabel(root, "Chevron", UI::Icon::ChevronRight, 72, UI::Theme::TEXT_MUTED);
    return {root, button, badge, title};
}

UI::ScrollRect& Column(SceneObject& parent, std::string name, bool rowsSizeThemselves) {
    UI::ScrollRect& scroll = ui::ScrollList(parent, std::move(name));
    ui::Fill(scroll.Object());
    scroll.viewport = UI::RectOf(scroll.Object());
    SceneObject& content = scroll.content->Object();
    auto& layout = content.RequireComponent<UI::VerticalLayoutGroup>();
    layout.padding = {PADDING / 2, PADDING, PADDING / 2, PADDING};
    if (rowsSizeThemselves) {
        layout.childControlHeight = false;
        // The column's height is set by the code that measures the rows.
        content.GetComponent<UI::ContentSizeFitter>()->SetEnabled(false);
    }
    return scroll;
}

UI::Image& Card(SceneObject& parent, std::string name, Vec2 size, Vec2 childAlignment) {
    using namespace UI::Theme;
    UI::Image& card = ui::Panel(parent, std::move(name), SURFACE, CORNER * 1.5f);
    ui::Place(card.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, size);
    auto& column = card.Object().AddComponent<UI::VerticalLayoutGroup>();
    column.padding = {PADDING * 1.5f, PADDING * 1.5f, PADDING * 1.5f, PADDING * 1.5f};
    column.spacing = SPACING;
    column.childAlignment = childAlignment;
    column.childForceExpandWidth = true;
    return card;
}

DialogCard MakeDialogCard(SceneObject& parent, std::string name, float topHeight) {
    UI::Image& card = Card(parent, std::move(name), {900, 0}, {0.5f, 0});
    card.Object().AddComponent<UI::ContentSizeFitter>().verticalFit = UI::ContentSizeFitter::Fit::PreferredSize;
    SceneObject& top = card.Object().CreateChild("Top");
    UI::RectOf(top);
    top.AddComponent<UI::LayoutElement>().preferredHeight = topHeight;
    return {card, top};
}

}  // namespace KIVO::Core::KitPieces
