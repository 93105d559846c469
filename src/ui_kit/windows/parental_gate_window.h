#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/routine.h"
#include "ui_kit/parental_gate_model.h"
#include "ui_kit/ui_stackable_element.h"

namespace KIVO {
struct Sprite;
}
namespace KIVO::UI {
class Button;
class Image;
class InputField;
class Label;
}  // namespace KIVO::UI

namespace KIVO::Core {

class CustomInputField;
class SafeAreaElement;

/// Keeps children out of the grown-up parts: one arithmetic question, one typed answer on a number pad, right or
/// wrong shown for `CLOSE_DELAY`, then closed with the result for the caller. The manager makes it once and reuses it.
class ParentalGateWindow final : public UiStackableElement {
public:
    static constexpr std::string_view VALID_CHARACTERS = "1234567890";
    static constexpr float CLOSE_DELAY = 1;  ///< seconds that the judgement stays on screen

    void Init(UIManager& uiManager);
    /// Asks a new question and reports to `resultCallback`, which may be empty.
    void Show(std::function<void(Result)> resultCallback);
    /// Cancels: closes at once and reports `UserCancelled`; a pending judgement is not reported.
    void Back() override;

    void OnInputFieldValueChanged(const std::string& answerString);
    void OnInputFieldSelected(const std::string& value);
    /// The current question; a test may put one of its own in place before answering.
    ParentalGateModel& Model() { return _parentalGateModel; }
    void SetModel(const ParentalGateModel& model);

    /// Set by the template.
    std::vector<Ref<SafeAreaElement>> safeAreaElements;
    Ref<UI::Button> _backButton;
    Ref<UI::InputField> _inputField;
    Ref<CustomInputField> _inputFieldSelect;
    Ref<UI::Label> _problemText;
    Ref<UI::Image> _inputFieldBkg;
    /// The field's ground when neutral or right, and when wrong: a picture and a tint.
    std::shared_ptr<Sprite> _correctAnswerSprite, _wrongAnswerSprite;
    Color _correctAnswerColor = Color::White(), _wrongAnswerColor = Color::White();
    /// Shown with the judgement: a tick or a cross. May be null.
    Ref<UI::Label> _resultMark;

protected:
    void Awake() override;

private:
    std::string TrimInvalidCharacters();
    void ProcessAnswer(int answer);
    static Routine WaitAndClose(Ref<ParentalGateWindow> self);
    void SetUiNavigation();
    void ShowLook(bool wrong);

    std::function<void(Result)> _resultCallback;
    Result _result = Result::UserCancelled;
    ParentalGateModel _parentalGateModel;
    bool _touchKeyboard = false;  ///< whether the number pad is open
    bool _judged = false;
    bool _writingBack = false;  ///< the cleaned text is being written into the field
    Color _highlightColorTransparent{1, 1, 1, 0};
};

/// A plain page with a close button. Nothing in the kit makes one.
class ParentalGatePage final : public Component {
public:
    void Show();
    void Close();
    Ref<UI::Button> _closebutton;

protected:
    void Awake() override;
};

}  // namespace KIVO::Core
