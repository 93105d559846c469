#pragma once

#include <functional>
#include <string>

#include "base/promise.h"
#include "engine/scene/component.h"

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

    const std::string& Title() const { return _title; }
    const std::string& Content() const { return _content; }
    const std::string& OkText() const { return _okText; }
    const std::string& CancelText() const { return _cancelText; }

protected:
    std::unique_ptr<Component> Copy() const override { return std::make_unique<DialogPanel>(*this); }

private:
    void SetTexts(const std::string& title, const std::string& content, const std::string& okText,
                  const std::string& cancelText);
    static Routine WaitForAnswer(Ref<DialogPanel> self, Promise<bool> answer);

    std::string _title, _content, _okText, _cancelText;
    std::function<void()> _okAction, _cancelAction;
    bool _okPressed = false, _canceledPressed = false;
};

}  // namespace KIVO::Core
