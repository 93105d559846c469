/*
 * Fills a label with a translated term, then respells and wraps it for the current locale. SetArgs
 * must come before SetTerm, which puts the arguments in and writes plain text; SetStyle then works
 * on whatever the label holds. Enabling and language changes both lead to SetStyle, which may be
 * called repeatedly because it recognises its own output.
 */
#include "app/localization/localize_and_style.h"

#include "app/localization/text_helpers.h"
#include "base/log.h"
#include "base/strings.h"
#include "core/localization/localization_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"

namespace KIVO::App {
namespace {

constexpr std::string_view STYLE_END = "</style>";

}  // namespace

// Only the settings are copied. The label, the record of the last styling and the subscription
// belong to the source's object; the copy gets its own when enabled.
LocalizeAndStyle::LocalizeAndStyle(const LocalizeAndStyle& source)
    : Localize(source), args(source.args), style(source.style), restyle(source.restyle) {}

void LocalizeAndStyle::SetTerm(const std::string& term) {
    const Ref<Core::LocalizationManager>& manager = Core::LocalizationManager::Instance();
    if (term.empty() || !manager) return;
    std::string text = manager->GetText(term);
    if (args) {
        if (args->size() > MAX_ARGUMENTS) Log::Error("DUDE !!! WE DON'T SUPPORT MORE THAN 9 ARGS DUE TO SYMETRY");
        for (size_t i = 0; i < args->size(); ++i) {
            // "$$0$$ of $$1$$" with "3" and "8" becomes "3 of 8". The closing "$$" keeps "$$1$$"
            // from matching inside "$$10$$".
            text = ReplaceAll(text, "$$" + std::to_string(i) + "$$", (*args)[i]);
        }
    }
    if (_textComponent) _textComponent->SetText(text);
}

void LocalizeAndStyle::SetArgs(const std::vector<std::string>& arguments) {
    if (!arguments.empty()) args = arguments;
}

void LocalizeAndStyle::SetStyle() {
    if (!textUgui) textUgui = Ref(Object().GetComponent<UI::Label>());
    if (!textUgui) return;
    UI::Label& label = *textUgui;
    const Ref<Core::LocalizationManager>& manager = Core::LocalizationManager::Instance();
    const std::string locale = manager ? manager->CurrentLocale().FullLocale() : "";
    // A styled text holds the closing tag. Unwrapped, the text this component left is known by its value: respelling
    // it a second time would turn its Latin runs round again.
    if (label.Text().find(STYLE_END) != std::string::npos) return;
    // Without the style tag, an unchanged text in an unchanged locale is this component's own
    // output; a new text or another locale goes on to be respelled.
    if (!restyle && localeCurrentlyStyled == locale && label.Text() == localizedText) return;
    localeCurrentlyStyled = locale;
    TextHelpers::BidirectionalText(locale, label);
    if (restyle) Extensions::SetTextWithStyle(label, label.Text(), style);
    // Read back last, so that it holds the respelled form which the check above compares with.
    localizedText = label.Text();
}

void LocalizeAndStyle::SetStyleByLocale(const Core::Locale&) {
    SetStyle();
}

void LocalizeAndStyle::OnEnable() {
    textUgui = Ref(Object().GetComponent<UI::Label>());
    SetStyle();
    if (const Ref<Core::LocalizationManager>& manager = Core::LocalizationManager::Instance()) {
        manager->OnLanguageChangedEvent.Subscribe(Owner(_styling),
                                                  [this](const Core::Locale& locale) { SetStyleByLocale(locale); });
    }
}

void LocalizeAndStyle::OnDisable() {
    if (const Ref<Core::LocalizationManager>& manager = Core::LocalizationManager::Instance()) {
        manager->OnLanguageChangedEvent.Unsubscribe(Owner(_styling));
    }
}

}  // namespace KIVO::App
