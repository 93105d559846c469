#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app_support/extensions.h"
#include "base/lifetime.h"
#include "core/localization/localize.h"

namespace KIVO::App {

/// A label's localized text, its arguments put in, respelled for right-to-left languages and wrapped in a named
/// style of the label's style sheet. It styles the text each time it is enabled and after each language change; a
/// caller that writes the label itself (a product name) calls `SetStyle` afterwards.
class LocalizeAndStyle final : public Core::Localize {
public:
    /// Placeholders run from "$$0$$" to "$$8$$"; more arguments are still put in, with an error in the log.
    static constexpr size_t MAX_ARGUMENTS = 9;

    LocalizeAndStyle() = default;
    LocalizeAndStyle(const LocalizeAndStyle& source);

    /// The term's text with the arguments in place of their placeholders; an empty term does nothing.
    void SetTerm(const std::string& term) override;
    /// Keeps a copy of the arguments for the next `SetTerm`; an empty list leaves the earlier ones in place.
    void SetArgs(const std::vector<std::string>& arguments);
    /// Respells and styles the label's current text for the current locale. A text that holds a closing style tag
    /// was styled already and stays as it is.
    void SetStyle();
    /// The language-changed handler.
    void SetStyleByLocale(const Core::Locale& locale);

    /// Whether the text is wrapped in the style tag.
    bool Restyle() const { return restyle; }
    void SetRestyle(bool value) { restyle = value; }

    /// The label that is respelled and styled: the object's, found at each enabling.
    Ref<UI::Label> textUgui;
    std::optional<std::vector<std::string>> args;
    Extensions::TextStyle style = Extensions::TextStyle::H1;
    /// The label's text after the last styling.
    std::string localizedText;
    /// The full locale ("ar_AE") that the last styling was for.
    std::optional<std::string> localeCurrentlyStyled;

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<LocalizeAndStyle>(*this); }

private:
    bool restyle = true;
    /// Owns the styling subscription apart from the base's, which lasts while the component is disabled.
    Lifetime _styling;
};

}  // namespace KIVO::App
