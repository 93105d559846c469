#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace KIVO::UI {
class Label;
class InputField;
}  // namespace KIVO::UI

namespace KIVO::Core {

class Locale;

/// Shows the text of one term on its object's text display, and shows it again at each language change, also while
/// the object is inactive. It wakes after the localization manager and the root, so the texts are ready.
class Localize : public Component {
public:
    static constexpr int EXECUTION_ORDER = -990;

    /// Writes to the rich-text label of the object, else to its plain text field, else nowhere.
    class TextComponent {
    public:
        explicit TextComponent(Localize& localize);
        void SetText(const std::string& text);

    private:
        Ref<UI::Label> _richText;
        Ref<UI::InputField> _plainText;  ///< looked for only without a label
    };

    Localize() = default;
    /// A copy shows the same term and makes its own text component when it wakes.
    Localize(const Localize& source) : Component(source), _term(source._term) {}

    /// Shows the text of `term` until the next language change, which shows `_term`'s again.
    virtual void SetTerm(const std::string& term);
    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    /// Set with the scene.
    std::string _term;

protected:
    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<Localize>(*this); }

    void OnLanguageChanged(const Locale& locale);

    std::unique_ptr<TextComponent> _textComponent;
};

}  // namespace KIVO::Core
