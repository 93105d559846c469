#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/shape_sheet.h"
#include "ui_kit/kit_text.h"
#include "ui_kit/templates/kit_pieces.h"
#include "ui_kit/templates/window_templates.h"
#include "ui_kit/windows/badge_item.h"
#include "ui_kit/windows/badges_fragment.h"

namespace KIVO::Core {
namespace {

using namespace UI::Theme;
using UI::Icon;

constexpr float BADGE_WIDTH = 290;
constexpr float BADGE_MIN_WIDTH = 210;  ///< the icon's ground and a little margin
constexpr float BADGE_HEIGHT = 350;
constexpr float ICON = 200;

/// A white card with the round icon on a pale ground and the title below it; the whole card is the button.
void BuildBadge(SceneObject& root) {
    UI::RectOf(root).sizeDelta = {BADGE_WIDTH, BADGE_HEIGHT};
    auto& card = root.AddComponent<UI::Image>();
    card.color = SURFACE;
    card.sprite = UI::ShapeSheet::Current().rounded;
    card.type = UI::Image::Type::Sliced;
    card.borderScale = UI::RoundedBorderScale(CORNER);
    auto& size = root.AddComponent<UI::LayoutElement>();
    size.preferredWidth = BADGE_WIDTH;
    size.minWidth = BADGE_MIN_WIDTH;
    size.preferredHeight = size.minHeight = BADGE_HEIGHT;
    auto& badge = root.AddComponent<BadgeItem>();
    auto& button = root.AddComponent<UI::Button>();
    button.targetGraphic = card;
    button.onClick.Subscribe(Owner(&badge), [&badge] { badge.ShowDetails(); });
    UI::Image& ground = ui::Panel(root, "IconGround", TRACK, ICON / 2, false);
    ui::Place(ground.Object(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -PADDING / 2}, Vec2(ICON));
    ground.raycastTarget = false;
    SceneObject& icon = ground.Object().CreateChild("BadgeImage");
    ui::Fill(icon, 14);
    badge._badgeImage = icon.AddComponent<UI::Image>();
    badge._badgeImage->raycastTarget = false;
    UI::Label& title = ui::Text(root, "BadgeTitle", "", "H6");
    ui::Place(title.Object(), {0, 0}, {1, 0}, {0.5f, 0}, {0, PADDING / 3}, {-PADDING / 2, 110});
    title.options.horizontal = HorizontalAlign::Center;
    title.options.vertical = VerticalAlign::Middle;
    title.options.minFontSize = 26;
    title.options.richText = false;  // titles come from the server
    badge._titleText = title;
    badge.COLOR_ENABLED = TEXT;
    badge.COLOR_DISABLED = TEXT_MUTED;
}

void BuildBadgeRow(SceneObject& root) {
    UI::RectOf(root).sizeDelta.y = BADGE_HEIGHT;
    auto& row = root.AddComponent<UI::HorizontalLayoutGroup>();
    row.spacing = SPACING;
    row.childAlignment = {0.5f, 0.5f};
    // Five to a row while the screen lies may not fit a narrow page: the badges then give up some of their width,
    // and the row asks for no more than the page has.
    row.childControlWidth = true;
    row.childControlHeight = false;
    auto& size = root.AddComponent<UI::LayoutElement>();
    size.preferredHeight = size.minHeight = BADGE_HEIGHT;
    size.minWidth = 0;
}

/// A title between two thin lines, before the badges of other experiences.
SceneObject& BuildSeparator(SceneObject& parent) {
    SceneObject& separator = parent.CreateChild("BadgesSeparator");
    UI::RectOf(separator).sizeDelta.y = 110;
    auto& size = separator.AddComponent<UI::LayoutElement>();
    size.preferredHeight = size.minHeight = 110;
    for (const float x : {0.0f, 1.0f}) {
        UI::Image& line = ui::Panel(separator, "Line", TRACK, 4, false);
        ui::Place(line.Object(), {x, 0.5f}, {x, 0.5f}, {x, 0.5f}, {0, 0}, {200, 8});
    }
    UI::Label& title = ui::Text(separator, "SeparatorTitle", "", "H5");
    ui::Fill(title.Object());
    title.options.horizontal = HorizontalAlign::Center;
    title.options.vertical = VerticalAlign::Middle;
    title.options.color = TEXT_MUTED;
    title.Object().AddComponent<KitText>("badges.others");
    separator.SetActive(false);
    return separator;
}

/// The details card: filled by nothing yet, so it is never shown; its close button hides it again.
SceneObject& BuildDetails(BadgesFragment& fragment, SceneObject& parent) {
    UI::Image& card = ui::Panel(parent, "BadgeDetails", SURFACE, CORNER * 1.5f);
    ui::Fill(card.Object());
    auto& column = card.Object().AddComponent<UI::VerticalLayoutGroup>();
    column.padding = {PADDING, PADDING, PADDING, PADDING};
    column.spacing = SPACING;
    column.childAlignment = {0.5f, 0};
    column.childForceExpandWidth = true;
    SceneObject& picture = card.Object().CreateChild("DetailsImage");
    UI::RectOf(picture).sizeDelta = Vec2(ICON);
    picture.AddComponent<UI::LayoutElement>().preferredHeight = ICON;
    fragment._badgeImage = picture.AddComponent<UI::Image>();
    fragment._badgeImage->preserveAspect = true;
    for (const auto& [field, name, style] :
         {std::tuple{&fragment._badgeTitle, "DetailsTitle", "H3"},
          std::tuple{&fragment._badgeUnlockText, "DetailsUnlock", "Body"},
          std::tuple{&fragment._badgeDescriptonText, "DetailsDescription", "Body"}}) {
        UI::Label& label = ui::Text(card.Object(), name, "", style);
        label.options.horizontal = HorizontalAlign::Center;
        label.options.richText = false;
        *field = label;
    }
    const ui::ButtonPiece close = ui::IconButton(card.Object(), "DetailsCloseButton", Icon::Close, DANGER);
    close.Object().AddComponent<UI::LayoutElement>().ignoreLayout = true;
    ui::Place(close.Object(), {1, 1}, {1, 1}, {1, 1}, {-PADDING / 2, -PADDING / 2}, Vec2(ICON_BUTTON * 0.75f));
    close.Button().onClick.Subscribe(Owner(&fragment), [&fragment] { fragment.CloseDetailsContent(); });
    card.Object().SetActive(false);
    return card.Object();
}

}  // namespace

BadgesFragment& BuildBadgesFragment(SceneObject& parent) {
    SceneObject& root = parent.CreateChild("BadgesFragment");
    UI::RectOf(root);
    root.AddComponent<UI::LayoutElement>().flexibleHeight = 1;
    auto& fragment = root.AddComponent<BadgesFragment>();
    fragment._badgeTemplate = BADGE_ITEM_TEMPLATE;
    fragment._rowTemplate = BADGE_ROW_TEMPLATE;
    UI::ScrollRect& list = KitPieces::Column(root, "BadgesList", false);
    SceneObject& content = list.content->Object();
    content.RequireComponent<UI::VerticalLayoutGroup>().childAlignment = {0.5f, 0};
    fragment._experienceContentParent = content;
    fragment._badgesSeparator = BuildSeparator(content);
    UI::Label& none = ui::Text(root, "NoRewardsPanel", "", "Body");
    ui::Place(none.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -PADDING}, {-PADDING * 2, 200});
    none.options.horizontal = HorizontalAlign::Center;
    none.options.color = TEXT_MUTED;
    none.Object().AddComponent<KitText>("badges.none");
    none.Object().SetActive(false);
    fragment._noRewardsContent = none.Object();
    fragment._detailsContent = BuildDetails(fragment, root);
    SceneObject& unused = root.CreateChild("UnusedBadges");
    UI::RectOf(unused);
    unused.SetActive(false);
    fragment._unusedBadgesParent = unused;
    root.SetActive(false);
    return fragment;
}

void RegisterBadgeTemplates() {
    const auto add = [](const std::string& path, Template::Builder builder) {
        if (!Resources().Load<Template>(path)) RegisterTemplate(path, std::move(builder));
    };
    add(BADGE_ITEM_TEMPLATE, BuildBadge);
    add(BADGE_ROW_TEMPLATE, BuildBadgeRow);
}

}  // namespace KIVO::Core
