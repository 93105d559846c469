/*
 * Ties labels to terms of the localization tables by adding a LocalizeAndStyle component, either
 * to a label made here or to one made elsewhere. Both ways go through AddLocalizeAndStyle, which
 * fills the component in before it wakes.
 */
#include "app/localized_text.h"

#include "app/localization/localize_and_style.h"
#include "core/localization/localization_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/pieces.h"

namespace KIVO::App {
namespace {

/// The term is in place before the component wakes, which shows its text.
LocalizeAndStyle& AddLocalizeAndStyle(UI::Label& label, std::string term, Extensions::TextStyle style, bool restyle) {
    const BuildScope scope;
    auto& localize = label.Object().AddComponent<LocalizeAndStyle>();
    localize._term = std::move(term);
    localize.style = style;
    localize.SetRestyle(restyle);
    return localize;
}

}  // namespace

UI::Label& LocalizedText(SceneObject& parent, std::string name, std::string term, Extensions::TextStyle style) {
    // The label starts empty, since the component writes the words.
    UI::Label& label = ui::Text(parent, std::move(name), "", Extensions::StyleName(style));
    AddLocalizeAndStyle(label, std::move(term), style, true);
    return label;
}

LocalizeAndStyle& LocalizeLabel(UI::Label& label, std::string term, std::optional<Extensions::TextStyle> style) {
    // H1 only fills the field when no style is given; restyle is then false.
    return AddLocalizeAndStyle(label, std::move(term), style.value_or(Extensions::TextStyle::H1), style.has_value());
}

std::string AppLocale() {
    const Ref<Core::LocalizationManager>& localization = Core::LocalizationManager::Instance();
    return localization ? localization->CurrentLocale().FullLocale() : std::string();
}

UI::Label& ButtonLabel(SceneObject& button) {
    // The button must have a descendant named "Label" that carries a label component.
    return button.FindDescendant("Label")->RequireComponent<UI::Label>();
}

}  // namespace KIVO::App
