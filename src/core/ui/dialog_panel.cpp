#include "core/ui/dialog_panel.h"

#include "engine/scene/scene_object.h"

namespace KIVO::Core {

void DialogPanel::SetTexts(const std::string& title, const std::string& content, const std::string& okText,
                           const std::string& cancelText) {
    _title = title;
    _content = content;
    _okText = okText;
    _cancelText = cancelText;
}

void DialogPanel::Show(const std::string& title, const std::string& content, const std::string& okText,
                       const std::string& cancelText, std::function<void()> ok, std::function<void()> cancel) {
    Object().SetActive(true);
    _okAction = std::move(ok);
    _cancelAction = std::move(cancel);
    SetTexts(title, content, okText, cancelText);
}

Promise<bool> DialogPanel::Show(const std::string& title, const std::string& content, const std::string& okText,
                                const std::string& cancelText) {
    Object().SetActive(true);
    _okPressed = _canceledPressed = false;
    SetTexts(title, content, okText, cancelText);
    Promise<bool> answer;
    StartRoutine(WaitForAnswer(this, answer));
    return answer;
}

void DialogPanel::OnOkPressed() {
    _okPressed = true;
    if (!_okAction) return;
    Object().SetActive(false);
    const auto action = _okAction;
    action();
}

void DialogPanel::OnCancelPressed() {
    _canceledPressed = true;
    if (!_cancelAction) return;
    Object().SetActive(false);
    const auto action = _cancelAction;
    action();
}

Routine DialogPanel::WaitForAnswer(Ref<DialogPanel> self, Promise<bool> answer) {
    co_await Until([self] { return self->_okPressed || self->_canceledPressed; });
    answer.Resolve(self->_okPressed);
    self->Object().SetActive(false);
}

}  // namespace KIVO::Core
