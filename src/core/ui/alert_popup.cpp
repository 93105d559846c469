/*
 * Fills the two labels of a full-screen notice and switches its object on and off. Closing leaves
 * the texts in the labels, and the getters read them back from there, so the popup keeps no copy
 * of its own.
 */
#include "core/ui/alert_popup.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"

namespace KIVO::Core {
namespace {

// Lives as long as the program, so the getters can return a reference to it when a label is unset.
const std::string NO_TEXT;

}  // namespace

void AlertPopup::Awake() {
    Object().KeepAcrossScenes();
}

void AlertPopup::Relink(const CopyMap& copies) {
    // A copied popup starts with references to the source's labels; these calls point them at the
    // copy's own.
    copies.Relink(_headline);
    copies.Relink(_message);
}

void AlertPopup::Show(const std::optional<std::string>& title, const std::optional<std::string>& message) {
    Object().SetActive(true);
    SetHeadline(title);
    SetMessage(message);
}

void AlertPopup::Close() {
    Object().SetActive(false);
}

void AlertPopup::SetHeadline(const std::optional<std::string>& text) {
    if (_headline) _headline->SetText(text.value_or(""));
}

void AlertPopup::SetMessage(const std::optional<std::string>& text) {
    if (_message) _message->SetText(text.value_or(""));
}

const std::string& AlertPopup::Headline() const {
    return _headline ? _headline->Text() : NO_TEXT;
}

const std::string& AlertPopup::Message() const {
    return _message ? _message->Text() : NO_TEXT;
}

}  // namespace KIVO::Core
