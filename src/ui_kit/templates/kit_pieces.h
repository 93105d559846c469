#pragma once

#include <string>

#include "engine/ui/pieces.h"

/// The pieces that the kit's window templates share, in the toolkit's theme.
namespace KIVO::Core::KitPieces {

/// A full-screen page of a window: a ground that takes every tap, a frame kept in the safe area, a bar along the top
/// with a back button and a title, and a body below it.
struct Page {
    SceneObject& root;
    SceneObject& frame;  ///< carries the `SafeAreaElement`
    SceneObject& body;
    UI::Button& back;
    UI::Label& title;
};
/// Inactive until opened. `titleTerm` is a kit text; an empty one leaves the title to the code.
Page MakePage(SceneObject& parent, std::string name, const std::string& titleTerm, std::string backName);

/// A control whose look is a glow over it, transparent until pressed or focused: the panels set its highlighted
/// colour, which then never hides the control itself.
void AddGlow(UI::Selectable& control, float radius);

/// A round coloured badge with an icon, `size` across.
UI::Image& IconBadge(SceneObject& parent, std::string name, UI::Icon icon, Color color, float size = 120);

/// A tappable row of a list: a white card with a badge, a title that takes the room, and a chevron.
struct ListRow {
    SceneObject& root;
    UI::Button& button;
    UI::Image& badge;
    UI::Label& title;
};
ListRow MakeListRow(SceneObject& root, UI::Icon icon, Color badgeColor, bool chevron = true);

/// A scrolling column under `parent`, filling it. The content's layout group places the rows but leaves their
/// heights to them when `rowsSizeThemselves`.
UI::ScrollRect& Column(SceneObject& parent, std::string name, bool rowsSizeThemselves);

/// A white card of `size` in the middle of `parent`, its children in a padded column aligned by `childAlignment`.
UI::Image& Card(SceneObject& parent, std::string name, Vec2 size, Vec2 childAlignment);

/// A dialog's white card, 900 wide in the middle of `parent`, whose column of children sets its height; with a row
/// `topHeight` high at its top, which the dialogs fill with a badge or a picture and a close button.
struct DialogCard {
    UI::Image& card;
    SceneObject& top;
};
DialogCard MakeDialogCard(SceneObject& parent, std::string name, float topHeight);

}  // namespace KIVO::Core::KitPieces
