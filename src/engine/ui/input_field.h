#pragma once

#include "base/event.h"
#include "engine/ui/selectable.h"

namespace KIVO::UI {

class Label;
class Image;

/// A line of text that the user types into. A tap focuses it and shows the keyboard; typing goes in at the caret,
/// Backspace and Delete take out whole characters, Return or a tap elsewhere ends the edit.
class InputField final : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, EmailAddress, Password, Pin };

    /// Shows the text, drawn as it stands, whatever tags it holds.
    Ref<Label> textComponent;
    /// Shown while the text is empty.
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    /// In characters; 0 is no limit.
    int characterLimit = 0;
    Color caretColor = Color::Black();
    float caretWidth = 4;  ///< canvas units

    Event<const std::string&> onValueChanged;
    /// When the edit ends, by Return or by leaving the field.
    Event<const std::string&> onEndEdit;
    /// Return only.
    Event<const std::string&> onSubmit;

    const std::string& Text() const { return _text; }
    /// Filtered and limited as typing is; raises `onValueChanged` when it changes.
    void SetText(std::string text);
    bool IsFocused() const { return _focused; }
    /// In bytes of `Text`.
    size_t CaretPosition() const { return _caret; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    void OnDeselect() override;
    void OnMove(MoveDirection direction) override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<InputField>(*this); }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Relink(const CopyMap& copies) override;

private:
    /// What may be typed of `typed` after the text so far.
    std::string Filter(std::string_view typed) const;
    void Insert(std::string_view typed);
    void Erase(bool backwards);
    void Show();

    std::string _text;
    size_t _caret = 0;
    bool _focused = false;
    Ref<Image> _caretImage;
};

}  // namespace KIVO::UI
