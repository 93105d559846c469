#include "engine/ui/pieces.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/shape_sheet.h"

namespace KIVO::ui {
namespace {

using namespace UI;
using UI::Image;
using UI::InputField;
using UI::Label;
using UI::ScrollRect;
using UI::Toggle;

/// A rounded shape of `radius` units in `color`.
Image& Rounded(SceneObject& object, Color color, float radius) {
    auto& image = object.AddComponent<Image>();
    image.color = color;
    if (radius > 0) {
        image.sprite = ShapeSheet::Current().rounded;
        image.type = Image::Type::Sliced;
        image.borderScale = RoundedBorderScale(radius);
    }
    return image;
}

void Shade(SceneObject& object, float radius) {
    auto& shadow = object.AddComponent<Shadow>();
    shadow.color = Theme::SHADOW;
    shadow.cornerRadius = radius;
}

LayoutElement& Sized(SceneObject& object, std::optional<float> width, std::optional<float> height) {
    auto& element = object.GetOrAddComponent<LayoutElement>();
    element.preferredWidth = width;
    element.minWidth = width;
    element.preferredHeight = height;
    element.minHeight = height;
    return element;
}

/// Tints that darken the shape a little when pressed and grey it when disabled.
void Pressable(Selectable& control) {
    control.colors.highlighted = Color::White();
    control.colors.selected = Color::White();
    control.colors.pressed = Color::Hex(0xDADADA);
    control.colors.disabled = Color::Hex(0xB8B8B8, 0.55f);
}

/// A row with a label that takes the room left and `control` at its end.
SceneObject& Row(SceneObject& parent, std::string name) {
    SceneObject& row = parent.CreateChild(std::move(name));
    RectOf(row).sizeDelta = {800, Theme::TOUCH_TARGET};
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = Theme::SPACING;
    layout.childAlignment = {0, 0.5f};
    layout.childControlHeight = false;
    Sized(row, std::nullopt, Theme::TOUCH_TARGET);
    // The whole row takes the tap, so a target is never smaller than the row.
    row.AddComponent<Image>().color = Color::Clear();
    return row;
}

}  // namespace

SceneObject& Screen(std::string name, Color ground, int sortingOrder) {
    SceneObject& screen = SceneObject::Create(std::move(name));
    auto& canvas = screen.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    if (ground.a > 0) {
        SceneObject& back = screen.CreateChild("Ground");
        Fill(back);
        auto& image = back.AddComponent<Image>();
        image.color = ground;
        image.raycastTarget = false;
    }
    return screen;
}

UI::RectTransform& Place(SceneObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    RectTransform& rect = RectOf(object);
    rect.anchorMin = anchorMin, rect.anchorMax = anchorMax, rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

UI::RectTransform& Fill(SceneObject& object, float margin) {
    RectTransform& rect = RectOf(object);
    rect.pivot = Vec2(0.5f);
    rect.Stretch(margin, margin, margin, margin);
    return rect;
}

UI::Image& Panel(SceneObject& parent, std::string name, Color color, float radius, bool shadow) {
    SceneObject& panel = parent.CreateChild(std::move(name));
    RectOf(panel);
    if (shadow) Shade(panel, radius);
    return Rounded(panel, color, radius);
}

UI::Label& Text(SceneObject& parent, std::string name, std::string text, std::string_view style) {
    SceneObject& object = parent.CreateChild(std::move(name));
    RectOf(object).sizeDelta = {600, 80};
    auto& label = object.AddComponent<Label>();
    label.options = Theme::Text(style);
    label.SetText(std::move(text));
    label.raycastTarget = false;
    return label;
}

UI::Label& IconLabel(SceneObject& parent, std::string name, Icon icon, float size, Color color) {
    Label& label = Text(parent, std::move(name), IconText(icon));
    label.options.face = FontFace::Icons;
    label.options.fontSize = size;
    label.options.color = color;
    label.options.richText = false;
    label.options.horizontal = HorizontalAlign::Center;
    label.options.vertical = VerticalAlign::Middle;
    label.options.lineSpacing = 1 / 1.2f;  // one font size square
    RectOf(label.Object()).sizeDelta = Vec2(size);
    return label;
}

ButtonPiece IconButton(SceneObject& parent, std::string name, Icon icon, Color color) {
    SceneObject& object = parent.CreateChild(std::move(name));
    RectOf(object).sizeDelta = Vec2(Theme::ICON_BUTTON);
    Shade(object, Theme::ICON_BUTTON / 2);
    auto& circle = Rounded(object, color, Theme::ICON_BUTTON / 2);
    auto& button = object.AddComponent<Button>();
    button.targetGraphic = circle;
    Pressable(button);
    Sized(object, Theme::ICON_BUTTON, Theme::ICON_BUTTON);
    IconLabel(object, "Icon", icon);
    return ButtonPiece(button);
}

ButtonPiece TextButton(SceneObject& parent, std::string name, std::string text, Color color, std::optional<Icon> icon) {
    SceneObject& object = parent.CreateChild(std::move(name));
    RectOf(object).sizeDelta = {400, Theme::TOUCH_TARGET};
    Shade(object, Theme::TOUCH_TARGET / 2);
    auto& pill = Rounded(object, color, Theme::TOUCH_TARGET / 2);
    auto& button = object.AddComponent<Button>();
    button.targetGraphic = pill;
    Pressable(button);
    auto& layout = object.AddComponent<HorizontalLayoutGroup>();
    layout.padding = {56, 56, 0, 0};
    layout.spacing = 16;
    layout.childAlignment = {0.5f, 0.5f};
    layout.childControlHeight = false;
    object.AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::Fit::PreferredSize;
    Sized(object, std::nullopt, Theme::TOUCH_TARGET).minWidth = Theme::TOUCH_TARGET * 2;
    if (icon) IconLabel(object, "Icon", *icon, 64);
    Label& label = Text(object, "Label", std::move(text), "Button");
    label.options.wrap = false;
    label.options.vertical = VerticalAlign::Middle;
    RectOf(label.Object()).sizeDelta.y = Theme::TOUCH_TARGET;
    return ButtonPiece(button);
}

SceneObject& BottomBar(SceneObject& screen, std::string name) {
    // Its lower corners lie below the screen, so only the upper ones show round.
    Image& bar = Panel(screen, std::move(name), Theme::SURFACE, Theme::CORNER * 1.5f);
    SceneObject& object = bar.Object();
    Place(object, {0, 0}, {1, 0}, {0.5f, 0}, {0, -Theme::CORNER * 1.5f}, {0, Theme::BAR_HEIGHT + Theme::CORNER * 1.5f});
    object.GetComponent<Shadow>()->offset = {0, 6};
    auto& layout = object.AddComponent<HorizontalLayoutGroup>();
    layout.padding = {Theme::PADDING, Theme::PADDING, 0, Theme::CORNER * 1.5f};
    layout.childAlignment = {0.5f, 0.5f};
    layout.childControlWidth = layout.childControlHeight = false;
    layout.childForceExpandWidth = true;
    return object;
}

SceneObject& TopBar(SceneObject& screen, std::string title, bool back, std::string name) {
    SceneObject& bar = screen.CreateChild(std::move(name));
    Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, -Theme::PADDING}, {-2 * Theme::PADDING, Theme::ICON_BUTTON});
    if (back) {
        Place(IconButton(bar, "BackButton", Icon::Back, Theme::SECONDARY).Object(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
              {0, 0}, Vec2(Theme::ICON_BUTTON));
    }
    Label& label = Text(bar, "Title", std::move(title), "H2");
    label.options.horizontal = HorizontalAlign::Center;
    label.options.vertical = VerticalAlign::Middle;
    label.options.wrap = false;
    label.options.minFontSize = 40;
    Fill(label.Object()).Stretch(Theme::ICON_BUTTON + Theme::SPACING, 0, Theme::ICON_BUTTON + Theme::SPACING, 0);
    return bar;
}

UI::Toggle& Switch(SceneObject& parent, std::string name, std::string text, bool on) {
    SceneObject& row = Row(parent, std::move(name));
    Label& label = Text(row, "Label", std::move(text), "Label");
    label.options.vertical = VerticalAlign::Middle;
    label.options.wrap = false;
    label.options.minFontSize = 28;
    Sized(label.Object(), std::nullopt, Theme::TOUCH_TARGET);
    RectOf(label.Object()).sizeDelta.y = Theme::TOUCH_TARGET;

    Image& track = Panel(row, "Track", Theme::TRACK, 48, false);
    RectOf(track.Object()).sizeDelta = {176, 96};
    Sized(track.Object(), 176, 96);
    Image& knob = Panel(track.Object(), "Knob", Theme::SURFACE, 38);
    track.raycastTarget = knob.raycastTarget = false;

    auto& toggle = row.AddComponent<Toggle>();
    toggle.targetGraphic = track;
    Pressable(toggle);
    const Ref<Image> trackRef = track, knobRef = knob;
    const auto show = [trackRef, knobRef](bool isOn) {
        trackRef->color = isOn ? Theme::SUCCESS : Theme::DISABLED;
        Place(knobRef->Object(), {isOn ? 1.0f : 0.0f, 0.5f}, {isOn ? 1.0f : 0.0f, 0.5f}, {isOn ? 1.0f : 0.0f, 0.5f},
              {isOn ? -10.0f : 10.0f, 0}, Vec2(76));
    };
    toggle.SetIsOn(on, false);
    show(on);
    toggle.onValueChanged.Subscribe(&toggle, show);
    return toggle;
}

UI::Toggle& CheckBox(SceneObject& parent, std::string name, std::string text, bool on) {
    SceneObject& row = Row(parent, std::move(name));
    Image& box = Panel(row, "Box", Theme::SURFACE, Theme::SMALL_CORNER);
    RectOf(box.Object()).sizeDelta = Vec2(96);
    Sized(box.Object(), 96, 96);
    box.raycastTarget = false;
    Image& fill = Panel(box.Object(), "Fill", Theme::SECONDARY, Theme::SMALL_CORNER, false);
    Fill(fill.Object());
    fill.raycastTarget = false;
    Label& tick = IconLabel(fill.Object(), "Tick", Icon::Check, 76);
    Label& label = Text(row, "Label", std::move(text), "Label");
    label.options.vertical = VerticalAlign::Middle;
    label.options.wrap = false;
    label.options.minFontSize = 28;
    Sized(label.Object(), std::nullopt, Theme::TOUCH_TARGET).flexibleWidth = 1;

    auto& toggle = row.AddComponent<Toggle>();
    toggle.targetGraphic = box;
    Pressable(toggle);
    const Ref<Image> fillRef = fill;
    const Ref<Label> tickRef = tick;
    const auto show = [fillRef, tickRef](bool isOn) {
        fillRef->SetEnabled(isOn);
        tickRef->SetEnabled(isOn);
    };
    toggle.SetIsOn(on, false);
    show(on);
    toggle.onValueChanged.Subscribe(&toggle, show);
    return toggle;
}

UI::InputField& TextField(SceneObject& parent, std::string name, std::string placeholder, Icon icon) {
    SceneObject& object = parent.CreateChild(std::move(name));
    RectOf(object).sizeDelta = {800, Theme::FIELD_HEIGHT};
    Sized(object, std::nullopt, Theme::FIELD_HEIGHT);
    Image& ground = Rounded(object, Theme::TRACK, Theme::FIELD_HEIGHT / 2);
    Place(IconLabel(object, "Icon", icon, 64, Theme::TEXT_MUTED).Object(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {48, 0},
          Vec2(64));
    Label& hint = Text(object, "Placeholder", std::move(placeholder), "Body");
    hint.options.color = Theme::TEXT_MUTED;
    Label& text = Text(object, "Text", "", "Body");
    for (Label* label : {&hint, &text}) {
        label->options.vertical = VerticalAlign::Middle;
        label->options.wrap = false;
        label->options.ellipsis = label == &hint;
        Fill(label->Object()).Stretch(140, 0, 56, 0);
    }
    auto& field = object.AddComponent<InputField>();
    field.targetGraphic = ground;
    field.textComponent = text;
    field.placeholder = hint;
    field.caretColor = Theme::PRIMARY;
    Pressable(field);
    field.colors.selected = Color::Hex(0xFFF0C2);  // a warm glow while typing
    return field;
}

UI::Dropdown& Dropdown(SceneObject& parent, std::string name, const std::vector<std::string>& options) {
    SceneObject& object = parent.CreateChild(std::move(name));
    RectOf(object).sizeDelta = {800, Theme::FIELD_HEIGHT};
    Sized(object, std::nullopt, Theme::FIELD_HEIGHT);
    Shade(object, Theme::CORNER);
    Image& ground = Rounded(object, Theme::SURFACE, Theme::CORNER);
    Label& caption = Text(object, "Caption", "", "Label");
    caption.options.vertical = VerticalAlign::Middle;
    caption.options.wrap = false;
    caption.options.ellipsis = true;
    Fill(caption.Object()).Stretch(56, 0, 140, 0);
    Place(IconLabel(object, "Arrow", Icon::ExpandMore, 80, Theme::PRIMARY).Object(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f},
          {-40, 0}, Vec2(80));

    // The list, copied when it opens: a card below the field with a row for each option.
    Image& card = Panel(object, "Template", Theme::SURFACE, Theme::CORNER);
    SceneObject& list = card.Object();
    const float rows = float(std::max<size_t>(options.size(), 1));
    Place(list, {0, 0}, {1, 0}, {0.5f, 1}, {0, -16}, {0, rows * Theme::TOUCH_TARGET + 32});
    auto& layout = list.AddComponent<VerticalLayoutGroup>();
    layout.padding = {16, 16, 16, 16};
    layout.childForceExpandWidth = true;
    SceneObject& item = list.CreateChild("Item");
    Sized(item, std::nullopt, Theme::TOUCH_TARGET);
    RectOf(item).sizeDelta.y = Theme::TOUCH_TARGET;
    Image& highlight = Rounded(item, Theme::ACCENT.WithAlpha(0.45f), Theme::SMALL_CORNER);
    Image& hit = item.AddComponent<Image>();
    hit.color = Color::Clear();
    Label& label = Text(item, "Item Label", "", "Label");
    label.options.vertical = VerticalAlign::Middle;
    label.options.wrap = false;
    label.options.ellipsis = true;
    Fill(label.Object()).Stretch(40, 0, 40, 0);
    auto& toggle = item.AddComponent<Toggle>();
    toggle.graphic = highlight;
    toggle.targetGraphic = hit;
    list.SetActive(false);

    auto& dropdown = object.AddComponent<UI::Dropdown>();
    dropdown.targetGraphic = ground;
    dropdown.captionText = caption;
    dropdown.listTemplate = list;
    for (const std::string& option : options) dropdown.options.push_back({option, nullptr});
    Pressable(dropdown);
    dropdown.RefreshShownValue();
    return dropdown;
}

UI::ScrollRect& ScrollList(SceneObject& parent, std::string name, float spacing) {
    SceneObject& view = parent.CreateChild(std::move(name));
    RectOf(view).sizeDelta = {800, 800};
    Rounded(view, Theme::TRACK.WithAlpha(0.6f), Theme::CORNER);
    view.AddComponent<Mask>().cornerRadius = Theme::CORNER;

    SceneObject& content = view.CreateChild("Content");
    Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.padding = {Theme::PADDING / 2, Theme::PADDING + 16, Theme::PADDING / 2, Theme::PADDING / 2};
    layout.spacing = spacing;
    layout.childForceExpandWidth = true;
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;

    SceneObject& bar = view.CreateChild("Scrollbar");
    Place(bar, {1, 0}, {1, 1}, {1, 0.5f}, {-14, 0}, {18, -48});
    Rounded(bar, Theme::DISABLED.WithAlpha(0.35f), 9);
    SceneObject& handle = bar.CreateChild("Handle");
    Rounded(handle, Theme::TEXT_MUTED.WithAlpha(0.8f), 9);
    auto& scrollbar = bar.AddComponent<Scrollbar>();
    scrollbar.handleRect = RectOf(handle);
    scrollbar.direction = Scrollbar::Direction::BottomToTop;
    scrollbar.colors.disabled = Color::White();

    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = RectOf(content);
    scroll.horizontal = false;
    scroll.verticalScrollbar = scrollbar;
    return scroll;
}

UI::Image& ProgressBar(SceneObject& parent, std::string name, float amount, Color color) {
    Image& track = Panel(parent, std::move(name), Theme::TRACK, 24, false);
    RectOf(track.Object()).sizeDelta = {800, 48};
    Sized(track.Object(), std::nullopt, 48);
    Image& fill = Panel(track.Object(), "Fill", color, 24, false);
    Place(fill.Object(), {0, 0}, {Clamp01(amount), 1}, {0, 0.5f}, {0, 0}, {0, 0});
    track.raycastTarget = fill.raycastTarget = false;
    return fill;
}

SceneObject& Window(SceneObject& screen, std::string name, std::string title) {
    SceneObject& window = screen.CreateChild(std::move(name));
    Fill(window);
    window.AddComponent<Image>().color = Theme::DIM;  // takes every tap that misses the card
    window.AddComponent<CanvasGroup>();
    Image& card = Panel(window, "Card", Theme::SURFACE, Theme::CORNER * 1.5f);
    Place(card.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {920, 600});
    auto& layout = card.Object().AddComponent<VerticalLayoutGroup>();
    layout.padding = {Theme::PADDING * 1.5f, Theme::PADDING * 1.5f, Theme::PADDING * 1.5f, Theme::PADDING * 1.5f};
    layout.spacing = Theme::SPACING;
    layout.childForceExpandWidth = true;
    layout.childControlHeight = true;
    card.Object().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    Label& heading = Text(card.Object(), "Title", std::move(title), "H3");
    heading.options.horizontal = HorizontalAlign::Center;
    heading.options.minFontSize = 44;  // a long title shrinks rather than run under the close button
    heading.options.wrap = false;
    SceneObject& close = IconButton(card.Object(), "CloseButton", Icon::Close, Theme::DANGER).Object();
    close.GetOrAddComponent<LayoutElement>().ignoreLayout = true;
    Place(close, {1, 1}, {1, 1}, {1, 1}, {-32, -32}, Vec2(Theme::ICON_BUTTON * 0.75f));
    return card.Object();
}

}  // namespace KIVO::ui
