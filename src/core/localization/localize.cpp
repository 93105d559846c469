/*
 * Keeps a text display showing the current language's text for a term. Waking finds the display,
 * shows the term and subscribes to the manager's language change; destruction unsubscribes. The
 * display is written only through `TextComponent`.
 */
#include "core/localization/localize.h"

#include "core/localization/localization_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"

namespace KIVO::Core {

Localize::TextComponent::TextComponent(Localize& localize) : _richText(localize.Object().GetComponent<UI::Label>()) {
    if (!_richText) _plainText = localize.Object().GetComponent<UI::InputField>();
}

void Localize::TextComponent::SetText(const std::string& text) {
    if (_richText) {
        _richText->SetText(text);
    } else if (_plainText) {
        _plainText->SetText(text);
    }
}

void Localize::Awake() {
    // Has to come before `SetTerm`, which writes through it.
    _textComponent = std::make_unique<TextComponent>(*this);
    SetTerm(_term);
    // A scene without the in-house library (a test's screen on its own) has no manager, and no language changes.
    if (const auto& manager = LocalizationManager::Instance())
        manager->OnLanguageChangedEvent.Subscribe(this, &Localize::OnLanguageChanged);
}

// The manager can outlive this object, so the subscription made under `this` is given back here.
void Localize::OnDestroy() {
    if (const auto& manager = LocalizationManager::Instance()) manager->OnLanguageChangedEvent.Unsubscribe(this);
}

void Localize::SetTerm(const std::string& term) {
    _textComponent->SetText(LocalizationManager::Instance()->GetText(term));
}

void Localize::OnLanguageChanged(const Locale&) {
    SetTerm(_term);
}

}  // namespace KIVO::Core
