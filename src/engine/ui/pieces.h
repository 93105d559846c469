#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/theme.h"
#include "engine/ui/toggle.h"

/// The few pieces that every screen and window is built from, in the theme's look. Each makes a named object under
/// `parent`; place it with `ui::Place` or a layout group.
namespace KIVO::ui {

using UI::Icon;

/// A canvas over the whole screen on a plain ground (none for `Color::Clear()`).
SceneObject& Screen(std::string name, Color ground = UI::Theme::BACKGROUND, int sortingOrder = 0);
/// Sets the rectangle: anchors, pivot, anchored position and size in one line.
UI::RectTransform& Place(SceneObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size);
/// Stretches over the parent, less a margin all round.
UI::RectTransform& Fill(SceneObject& object, float margin = 0);

/// A rounded card with a soft shadow; `radius` 0 is square.
UI::Image& Panel(SceneObject& parent, std::string name, Color color = UI::Theme::SURFACE,
                 float radius = UI::Theme::CORNER, bool shadow = true);
UI::Label& Text(SceneObject& parent, std::string name, std::string text, std::string_view style = "Body");
UI::Label& IconLabel(SceneObject& parent, std::string name, Icon icon, float size = UI::Theme::ICON,
                     Color color = UI::Theme::ON_COLOR);

/// A button as the layout code holds it: `ui::IconButton(bar, "Home", Icon::Home).OnClick(this, &Screen::OnHome)`.
class ButtonPiece {
public:
    explicit ButtonPiece(UI::Button& button) : _button(button) {}
    template <class T, class Method>
    ButtonPiece& OnClick(T* owner, Method method) {
        _button.onClick.Subscribe(owner, method);
        return *this;
    }
    ButtonPiece& OnClick(Owner owner, std::function<void()> handler) {
        _button.onClick.Subscribe(std::move(owner), std::move(handler));
        return *this;
    }
    UI::Button& Button() const { return _button; }
    SceneObject& Object() const { return _button.Object(); }
    UI::RectTransform& Rect() const { return UI::RectOf(Object()); }

private:
    UI::Button& _button;
};

/// A round button with an icon, `ICON_BUTTON` across.
ButtonPiece IconButton(SceneObject& parent, std::string name, Icon icon, Color color = UI::Theme::PRIMARY);
/// A pill with a word or two, and an icon before them when given.
ButtonPiece TextButton(SceneObject& parent, std::string name, std::string text, Color color = UI::Theme::PRIMARY,
                       std::optional<Icon> icon = std::nullopt);

/// A bar along the bottom of the screen whose buttons share its width.
SceneObject& BottomBar(SceneObject& screen, std::string name = "BottomBar");
/// A bar along the top with a title, and a back button at the start when `back`.
SceneObject& TopBar(SceneObject& screen, std::string title, bool back = true, std::string name = "TopBar");

/// A switch with a label before it.
UI::Toggle& Switch(SceneObject& parent, std::string name, std::string label, bool on = false);
/// A rounded box with a tick, and a label after it.
UI::Toggle& CheckBox(SceneObject& parent, std::string name, std::string label, bool on = false);
UI::InputField& TextField(SceneObject& parent, std::string name, std::string placeholder, Icon icon = Icon::Edit);
UI::Dropdown& Dropdown(SceneObject& parent, std::string name, const std::vector<std::string>& options);
/// A list that scrolls up and down, with a scrollbar. Add rows under `ScrollList(...).content`.
UI::ScrollRect& ScrollList(SceneObject& parent, std::string name, float spacing = UI::Theme::SPACING);
/// A bar filled to `amount` of its length.
UI::Image& ProgressBar(SceneObject& parent, std::string name, float amount, Color color = UI::Theme::SUCCESS);
/// A dimmed screen with a card in the middle; returns the card, below its title.
SceneObject& Window(SceneObject& screen, std::string name, std::string title);

}  // namespace KIVO::ui
