#pragma once

#include <array>
#include <functional>
#include <string>

#include "base/promise.h"
#include "engine/scene/component.h"

namespace KIVO::UI {
class Button;
class Label;
}  // namespace KIVO::UI

namespace KIVO::Core {

/// A two-button question, answered through two callbacks or through a promise. It lives outside the window stack and
/// is kept across scenes; it is inactive between questions.
class DialogPanel final : public Component {
public:
    /// The callback form: the pressed button's action runs after the panel is hidden.
    void Show(const std::string& title, const std::string& content, const std::string& okText,
              const std::string& cancelText, std::function<void()> ok, std::function<void()> cancel);
    /// The promise form: true for OK, false for cancel; never rejected. It stays pending when the panel is hidden
    /// by other means.
    Promise<bool> Show(const std::string& title, const std::string& content, const std::string& okText,
                       const std::string& cancelText);

    void OnOkPressed();
    void OnCancelPressed();

    /// The texts shown: title, content, OK caption and cancel caption.
    const std::array<std::string, 4>& Texts() const { return _texts; }

    /// Set by the template.
    Ref<UI::Label> _titleText, _contentText, _okText, _cancelText;
    Ref<UI::Button> _okButton, _cancelButton;

protected:
    /// Binds the buttons.
    void Awake() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<DialogPanel>(*this); }
    void Relink(const CopyMap& copies) override;

private:
    void SetTexts(const std::string& title, const std::string& content, const std::string& okText,
                  const std::string& cancelText);
    static Routine WaitForAnswer(Ref<DialogPanel> self, Promise<bool> answer);

    std::array<std::string, 4> _texts;
    std::function<void()> _okAction, _cancelAction;
    bool _okPressed = false, _canceledPressed = false;
};

}  // namespace KIVO::Core
