/*
 * Edits one run of UTF-8 text from typed input and mirrors it into a label with a blinking caret.
 * Activation takes the focus and opens the on-screen keyboard; from then on Update applies each
 * frame's typing through Insert and Erase, and Show redraws the result. Text from SetText and from
 * the keyboard passes the same Filter. Submitting, deselecting, disabling or Escape all end the
 * edit through DeactivateInputField. The caret is a byte offset into the text and must stay on the
 * start of a character or at the end.
 */
#include "engine/ui/input_field.h"

#include "engine/engine.h"
#include "engine/frame.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/text/rich_text.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace KIVO::UI {
namespace {

size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) DecodeUtf8(text, at);
    return count;
}

/// The start of the character before `offset`.
size_t PreviousCharacter(std::string_view text, size_t offset) {
    if (offset == 0) return 0;
    // Continuation bytes have the form 10xxxxxx and are stepped over. In "a€", which is four bytes
    // long, offset 4 leads back to 1, where the euro sign starts.
    size_t at = offset - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

}  // namespace

void InputField::Relink(const CopyMap& copies) {
    Selectable::Relink(copies);
    copies.Relink(textComponent);
    copies.Relink(placeholder);
}

void InputField::Start() {
    Show();
}

void InputField::SetText(std::string text) {
    // The field is emptied first, so that the filter judges the new text as if typed into an empty
    // field: the limit counts from zero and a leading minus is accepted.
    const std::string old = std::exchange(_text, {});
    _caret = 0;
    Insert(text);
    if (_text != old) onValueChanged.RaiseThrough([](const auto& call) { Guarded(call); }, _text);
    Show();
}

std::string InputField::Filter(std::string_view typed) const {
    std::string kept;
    // The limit counts characters, not bytes, and includes those already in the field. With a
    // limit of 5 and "abc" present, typing "defg" keeps "de".
    size_t count = CharacterCount(_text);
    for (size_t at = 0; at < typed.size();) {
        const size_t start = at;
        const char32_t c = DecodeUtf8(typed, at);
        if (characterLimit > 0 && count >= size_t(characterLimit)) break;
        // Content types without a case of their own take everything but control characters, so a
        // pasted line break is dropped.
        bool allowed = c >= 0x20 && c != 0x7F;
        switch (contentType) {
            case ContentType::IntegerNumber:
                allowed = (c >= '0' && c <= '9') || (c == '-' && _caret == 0 && kept.empty());
                break;
            case ContentType::DecimalNumber:
                allowed = (c >= '0' && c <= '9') || c == '.' || c == ',' || (c == '-' && _caret == 0);
                break;
            case ContentType::Pin: allowed = c >= '0' && c <= '9'; break;
            // The range check must come first, as std::isalnum is undefined for values beyond an
            // unsigned char.
            case ContentType::Alphanumeric: allowed = c < 0x80 && std::isalnum(int(c)); break;
            case ContentType::EmailAddress:
                allowed =
                    c < 0x80 && (std::isalnum(int(c)) ||
                                 std::string_view("@.!#$%&'*+-/=?^_`{|}~").find(char(c)) != std::string_view::npos);
                break;
            default: break;
        }
        if (!allowed) continue;
        kept.append(typed.substr(start, at - start));
        ++count;
    }
    return kept;
}

void InputField::Insert(std::string_view typed) {
    const std::string kept = Filter(typed);
    // Filter reads the caret and the present text, so it has to run before either changes. Moving
    // on by the kept bytes leaves the caret just behind them.
    _text.insert(_caret, kept);
    _caret += kept.size();
}

void InputField::Erase(bool backwards) {
    if (backwards && _caret > 0) {
        const size_t from = PreviousCharacter(_text, _caret);
        _text.erase(from, _caret - from);
        _caret = from;
    } else if (!backwards && _caret < _text.size()) {
        size_t to = _caret;
        DecodeUtf8(_text, to);
        _text.erase(_caret, to - _caret);
    }
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) return;
    _focused = true;
    _caret = _text.size();
    // Selecting comes before the keyboard is shown: if it deselects another field, that field's
    // OnDeselect hides the keyboard.
    Select();
    const bool numbers = contentType == ContentType::IntegerNumber || contentType == ContentType::DecimalNumber ||
                         contentType == ContentType::Pin;
    Engine::Current().GetHost().ShowKeyboard(numbers ? OnScreenKeyboard::NumberPad : OnScreenKeyboard::Text);
    Show();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the listeners run, so that a nested call returns at once and `onEndEdit` is
    // raised once for each edit.
    _focused = false;
    Engine::Current().GetHost().ShowKeyboard(OnScreenKeyboard::Hidden);
    Show();
    onEndEdit.RaiseThrough([](const auto& call) { Guarded(call); }, _text);
}

void InputField::OnPointerClick(PointerEventData& /*data*/) {
    ActivateInputField();
}

void InputField::OnSubmit() {
    if (!_focused) return ActivateInputField();
    // Copied, because an `onEndEdit` listener may call SetText before `onSubmit` is raised.
    const std::string text = _text;
    DeactivateInputField();
    onSubmit.RaiseThrough([](const auto& call) { Guarded(call); }, text);
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnMove(MoveDirection direction) {
    if (!_focused) Selectable::OnMove(direction);  // while typing the arrows move the caret
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!_focused) return;
    // Compared after the whole batch, so several keys in one frame raise a single change, and
    // typing a letter and erasing it again raises none.
    const std::string before = _text;
    for (const auto& typed : Input().Typing()) {
        if (const auto* text = std::get_if<std::string>(&typed)) {
            Insert(*text);
            continue;
        }
        switch (std::get<Key>(typed)) {
            case Key::Backspace: Erase(true); break;
            case Key::Delete: Erase(false); break;
            case Key::Left: _caret = PreviousCharacter(_text, _caret); break;
            case Key::Right:
                if (_caret < _text.size()) DecodeUtf8(_text, _caret);
                break;
            case Key::Home: _caret = 0; break;
            case Key::End: _caret = _text.size(); break;
            case Key::Escape: DeactivateInputField(); return;
            default: break;
        }
    }
    if (_text != before) onValueChanged.RaiseThrough([](const auto& call) { Guarded(call); }, _text);
    // Runs on each focused frame, even without typing, as the caret's blinking depends on it.
    Show();
}

void InputField::Show() {
    if (placeholder) placeholder->SetEnabled(_text.empty());
    if (!textComponent) return;
    // Typed markup has to appear as plain characters.
    textComponent->options.richText = false;
    std::string shown = _text;
    size_t caret = _caret;
    if (contentType == ContentType::Password || contentType == ContentType::Pin) {
        shown.clear();
        const size_t count = CharacterCount(_text), before = CharacterCount(std::string_view(_text).substr(0, _caret));
        for (size_t i = 0; i < count; ++i) shown += "\u2022";
        // A bullet takes three bytes in UTF-8, so the caret is counted in characters and
        // converted: behind "pé" it stands at byte 3 of the text but at byte 6 of the bullets.
        caret = before * 3;
    }
    textComponent->SetText(shown);

    // Made on first use and then kept. It takes no pointer, so a click on the caret reaches what
    // lies beneath.
    if (!_caretImage) {
        SceneObject& object = textComponent->Object().CreateChild("Caret");
        _caretImage = object.AddComponent<Image>();
        _caretImage->raycastTarget = false;
    }
    const bool blinkOn = std::fmod(Time().unscaledTime, 1.0) < 0.5;
    _caretImage->Object().SetActive(_focused && blinkOn);
    _caretImage->color = caretColor;
    // Asked for only after SetText above, since the offset refers to the string now shown.
    const Rect at = textComponent->Layout().CaretAt(caret);
    RectTransform& rect = RectOf(_caretImage->Object());
    rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0);
    const float height = std::max(at.height, textComponent->options.fontSize * 1.2f);
    rect.sizeDelta = {caretWidth, height};
    // The caret is centred on its position in both directions: with a font size of 40 it is 48
    // high, so on a 40 high line it starts 4 lower.
    rect.SetAnchoredPosition({at.x - caretWidth / 2, at.y + (at.height - height) / 2});
}

}  // namespace KIVO::UI
