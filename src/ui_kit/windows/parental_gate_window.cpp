/*
 * Asks an arithmetic question and reports whether the typed answer was right, wrong or cancelled.
 * Show resets the window and sets a new question; each text change then goes through cleaning and
 * parsing to ProcessAnswer, which judges once enough digits are there. WaitAndClose keeps the
 * verdict on screen for a moment, closes the window and calls the caller back, while Back closes
 * at once with a cancelled result. Two flags guard the text handler: one marks the window's own
 * writes into the field, the other an answer already judged.
 */
#include "ui_kit/windows/parental_gate_window.h"

#include <charconv>

#include "base/log.h"
#include "engine/host/host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "ui_kit/controller_navigation.h"
#include "ui_kit/controls/custom_input_field.h"
#include "ui_kit/safe_area.h"
#include "ui_kit/ui_manager.h"

namespace KIVO::Core {
namespace {

bool OnTv() {
    return CurrentHost().RunningPlatform() == Platform::TvOS;
}

// The sign is not counted: -12 gives 2, and 0 gives 1.
size_t DigitCount(int value) {
    return std::to_string(value < 0 ? -value : value).size();
}

}  // namespace

void ParentalGateWindow::Awake() {
    _inputField->onValueChanged.Subscribe(this, &ParentalGateWindow::OnInputFieldValueChanged);
    if (_inputFieldSelect) _inputFieldSelect->onSelect.Subscribe(this, &ParentalGateWindow::OnInputFieldSelected);
    _inputField->contentType = UI::InputField::ContentType::IntegerNumber;
    _backButton->onClick.Subscribe(Owner(this), [this] { Back(); });
    // Off the TV platform the highlight colour has zero alpha, so a highlighted button shows no
    // tint.
    if (!OnTv()) _backButton->colors.highlighted = _highlightColorTransparent;
}

void ParentalGateWindow::Init(UIManager& uiManager) {
    SetContext(uiManager);
    for (const Ref<SafeAreaElement>& element : safeAreaElements) {
        if (element) element->Init(uiManager.GetCanvasSafeAreaHelper());
    }
}

// Undoes what the last use left behind: ProcessAnswer disables the field and the back button and
// sets the judged flag, and without the reset a reused window would take no input.
void ParentalGateWindow::Show(std::function<void(Result)> resultCallback) {
    Open();
    if (OnTv()) SetUiNavigation();
    _resultCallback = std::move(resultCallback);
    _judged = false;
    _inputField->SetInteractable(true);
    _backButton->SetInteractable(true);
    // The flag makes the change handler ignore this clearing of the field, as it is not typing.
    _writingBack = true;
    _inputField->SetText("");
    _writingBack = false;
    ShowLook(false);
    if (_resultMark) _resultMark->Object().SetActive(false);
    SetModel(ParentalGateModel());
}

void ParentalGateWindow::SetModel(const ParentalGateModel& model) {
    _parentalGateModel = model;
    _problemText->SetText(std::to_string(model.LeftHandSide()) + " " + model.Sign() + " " +
                          std::to_string(model.RightHandSide()));
}

// A missing sprite keeps the current picture, but the tint is still applied, so right and wrong
// can differ by colour alone.
void ParentalGateWindow::ShowLook(bool wrong) {
    if (!_inputFieldBkg) return;
    const auto& sprite = wrong ? _wrongAnswerSprite : _correctAnswerSprite;
    if (sprite) _inputFieldBkg->sprite = sprite;
    _inputFieldBkg->color = wrong ? _wrongAnswerColor : _correctAnswerColor;
}

void ParentalGateWindow::OnInputFieldSelected(const std::string& /*value*/) {
    CurrentHost().ShowKeyboard(OnScreenKeyboard::NumberPad);
    _touchKeyboard = true;
}

void ParentalGateWindow::OnInputFieldValueChanged(const std::string& typed) {
    const std::string answerString = typed;  // the field's own text, which the cleaning below rewrites
    if (_writingBack || _judged || answerString.empty()) return;
    // More characters than the largest answer has digits: neither cleaned nor judged.
    if (answerString.size() > DigitCount(_parentalGateModel.MaximumValue())) return;
    const std::string cleaned = TrimInvalidCharacters();
    int answer = 0;
    const auto [end, error] = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), answer);
    // A lone "-" is cleaned to an empty string and ends here, as does a number too large for int.
    // The log shows the text as typed, not as cleaned.
    if (cleaned.empty() || error != std::errc() || end != cleaned.data() + cleaned.size()) {
        Log::Error("The parental gate could not read \"" + answerString + "\" as a number");
        return;
    }
    ProcessAnswer(answer);
}

// Typing "1a2" leaves "12" in the field. The text is written back only if something was removed,
// and under the flag, so the change this causes does not enter the handler again.
std::string ParentalGateWindow::TrimInvalidCharacters() {
    std::string cleaned;
    for (const char c : _inputField->Text()) {
        if (VALID_CHARACTERS.find(c) != std::string_view::npos) cleaned += c;
    }
    if (cleaned != _inputField->Text()) {
        _writingBack = true;
        _inputField->SetText(cleaned);
        _writingBack = false;
    }
    return cleaned;
}

void ParentalGateWindow::ProcessAnswer(int answer) {
    // With 12 as the answer, "1" waits for more, while "15" is judged wrong at once. The count is
    // of the parsed value, so "07" is one digit and still waits.
    if (DigitCount(answer) != DigitCount(_parentalGateModel.Answer())) return;  // still typing
    // From here the answer is final: the flag and the disabled controls keep further typing or a
    // press of the back button from changing the verdict while it is shown.
    _judged = true;
    _inputField->SetInteractable(false);
    if (_touchKeyboard) {
        CurrentHost().ShowKeyboard(OnScreenKeyboard::Hidden);
        _touchKeyboard = false;
    }
    _backButton->SetInteractable(false);
    const bool right = answer == _parentalGateModel.Answer();
    _result = right ? Result::IsParent : Result::IsChild;
    ShowLook(!right);
    if (_resultMark) {
        _resultMark->SetText(UI::IconText(right ? UI::Icon::Check : UI::Icon::Close));
        _resultMark->options.color = right ? UI::Theme::SUCCESS : UI::Theme::DANGER;
        _resultMark->Object().SetActive(true);
    }
    StartRoutine(WaitAndClose(this));
}

Routine ParentalGateWindow::WaitAndClose(Ref<ParentalGateWindow> self) {
    co_await Seconds(CLOSE_DELAY);
    // Callback and result are copied before Close and used after it. The callback comes last, so a
    // caller that shows the window again from inside it is not closed by this routine.
    const auto callback = self->_resultCallback;
    const Result result = self->_result;
    self->Close();
    if (callback) callback(result);
}

// As in WaitAndClose, the callback is copied first and called after Close. The number pad is
// hidden here too, because a cancel may come while the user is still typing.
void ParentalGateWindow::Back() {
    if (_touchKeyboard) {
        CurrentHost().ShowKeyboard(OnScreenKeyboard::Hidden);
        _touchKeyboard = false;
    }
    const auto callback = _resultCallback;
    Close();
    if (callback) callback(Result::UserCancelled);
}

void ParentalGateWindow::SetUiNavigation() {
    ControllerNavigation::SetDefault(_backButton.Get());
    // Down from the back button leads to the field, and up from the field leads back; the other
    // directions go nowhere.
    _backButton->navigation = {UI::Navigation::Mode::Explicit, nullptr, _inputField.Get(), nullptr, nullptr};
    _inputField->navigation = {UI::Navigation::Mode::Explicit, _backButton.Get(), nullptr, nullptr, nullptr};
}

// The page is only hidden on close, so Show can bring the same one back.
void ParentalGatePage::Awake() {
    _closebutton->onClick.Subscribe(this, &ParentalGatePage::Close);
}

void ParentalGatePage::Show() {
    Object().SetActive(true);
}

void ParentalGatePage::Close() {
    Object().SetActive(false);
}

}  // namespace KIVO::Core
