#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace KIVO::UI {
class Label;
}

namespace KIVO::App {

/// Shows a term of the app's texts on the label of its object, written again each time it is shown, so that it
/// speaks the language chosen after the screens were built. In a right-to-left language the text is respelled for a
/// right-to-left layout, and a label aligned to the left is aligned to the right.
class LocalizedLabel final : public Component {
public:
    std::string term;

protected:
    void OnEnable() override;
};

/// A label in the theme's `style` that shows `term`.
UI::Label& LocalizedText(SceneObject& parent, std::string name, std::string term, std::string_view style = "Body");
/// Gives the first label under `object` (a button's) the term.
void Localize(SceneObject& object, std::string term);

}  // namespace KIVO::App
