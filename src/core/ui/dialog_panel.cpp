/*
 * Puts a two-button question on screen and delivers the answer in one of two ways. A press sets a
 * flag and, if an action is stored for that button, hides the panel and runs it. In the promise
 * form a routine waits for either flag, resolves the promise and then hides the panel.
 */
#include "core/ui/dialog_panel.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace KIVO::Core {

void DialogPanel::Awake() {
    if (_okButton) _okButton->onClick.Subscribe(this, &DialogPanel::OnOkPressed);
    if (_cancelButton) _cancelButton->onClick.Subscribe(this, &DialogPanel::OnCancelPressed);
}

void DialogPanel::Relink(const CopyMap& copies) {
    copies.Relink(_titleText);
    copies.Relink(_contentText);
    copies.Relink(_okText);
    copies.Relink(_cancelText);
    copies.Relink(_okButton);
    copies.Relink(_cancelButton);
}

void DialogPanel::SetTexts(const std::string& title, const std::string& content, const std::string& okText,
                           const std::string& cancelText) {
    _texts = {title, content, okText, cancelText};
    // The order must match that of `_texts`, since both are walked with one index: index 2, for
    // example, is the OK caption in each. A missing label is skipped, but its text is still kept
    // in `_texts`.
    const Ref<UI::Label>* labels[] = {&_titleText, &_contentText, &_okText, &_cancelText};
    for (size_t i = 0; i < _texts.size(); ++i) {
        if (*labels[i]) (*labels[i])->SetText(_texts[i]);
    }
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
    // Clears the presses left by an earlier question; otherwise the routine would find its
    // condition met at once and answer with the old press.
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
    // Running a copy lets the action call Show on this panel again, which replaces `_okAction`,
    // without destroying the function that is still executing.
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
    // If both flags are set by the time the routine looks, OK wins.
    answer.Resolve(self->_okPressed);
    self->Object().SetActive(false);
}

}  // namespace KIVO::Core
