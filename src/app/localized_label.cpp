/*
 * Writes a term's text onto a label each time the component is enabled, then fits direction and
 * alignment to the language. The two free functions attach that component, one to a label it
 * makes, the other to a label found under an object.
 */
#include "app/localized_label.h"

#include "app/app_texts.h"
#include "app/localization/text_helpers.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/pieces.h"

namespace KIVO::App {
namespace {

// Searches depth first, the object before its children. An empty label or one on an object named
// "Icon" is passed over, but the children below it are still searched.
UI::Label* FirstLabel(SceneObject& object) {
    if (auto* label = object.GetComponent<UI::Label>(); label && !label->Text().empty() && object.Name() != "Icon")
        return label;
    for (Transform* child : object.GetTransform().Children()) {
        if (UI::Label* found = FirstLabel(child->Object())) return found;
    }
    return nullptr;
}

}  // namespace

void LocalizedLabel::OnEnable() {
    auto* label = Object().GetComponent<UI::Label>();
    if (!label) return;
    const AppTexts& texts = AppTexts::Current();
    label->SetText(texts.Get(term));
    TextHelpers::BidirectionalText(texts.Language(), *label);
    if (texts.IsRightToLeft() && label->options.horizontal == HorizontalAlign::Left)
        label->options.horizontal = HorizontalAlign::Right;
}

UI::Label& LocalizedText(SceneObject& parent, std::string name, std::string term, std::string_view style) {
    UI::Label& label = ui::Text(parent, std::move(name), AppTexts::Current().Get(term), style);
    label.Object().AddComponent<LocalizedLabel>().term = std::move(term);
    return label;
}

void Localize(SceneObject& object, std::string term) {
    // Without a fitting label nothing is attached.
    if (UI::Label* label = FirstLabel(object)) label->Object().AddComponent<LocalizedLabel>().term = std::move(term);
}

}  // namespace KIVO::App
