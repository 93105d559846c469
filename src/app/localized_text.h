#pragma once

#include <optional>
#include <string>

#include "app_support/extensions.h"

namespace KIVO::UI {
class Label;
}

namespace KIVO::App {

class LocalizeAndStyle;

/// A label in `style` that shows `term` of the localization tables in the app language through `LocalizeAndStyle`:
/// respelled for a right-to-left language, wrapped in the style's tag, and written again at each language change.
UI::Label& LocalizedText(SceneObject& parent, std::string name, std::string term, Extensions::TextStyle style);

/// Gives a label made elsewhere the words of `term` in the same way: wrapped in the tag of `style` when given, which
/// must be the label's own, else in the label's own look (a colour of its own, a button's text), since a tag would
/// bring back the style's colour and size.
LocalizeAndStyle& LocalizeLabel(UI::Label& label, std::string term,
                                std::optional<Extensions::TextStyle> style = std::nullopt);

/// The full locale of the app language ("ar_AE"), by which names are respelled; empty without localization.
std::string AppLocale();

/// The label of a text button.
UI::Label& ButtonLabel(SceneObject& button);

}  // namespace KIVO::App
