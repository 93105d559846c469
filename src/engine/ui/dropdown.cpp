/*
 * Keeps a chosen index and shows its option in a caption, with a list that exists only while it is
 * open. `Show` builds two objects, a catcher of taps below the root canvas and a copy of the
 * template below the dropdown, and `Hide` destroys both. An item's toggle leads to `SetValue` and
 * then `Hide`. `_list` doubles as the mark that the list is open.
 */
#include "engine/ui/dropdown.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/toggle.h"

namespace KIVO::UI {
namespace {

/// Sorting orders of the open list and of the catcher of taps beside it: above every screen and window.
constexpr int LIST_ORDER = 30000;

}  // namespace

void Dropdown::Relink(const CopyMap& copies) {
    Selectable::Relink(copies);
    // A copy's references still point to the original's caption and template.
    copies.Relink(captionText), copies.Relink(captionImage), copies.Relink(listTemplate);
}

void Dropdown::SetValue(int value, bool notify) {
    // With three options 5 becomes 2; without any the value is 0.
    value = options.empty() ? 0 : std::clamp(value, 0, int(options.size()) - 1);
    const bool changed = value != _value;
    _value = value;
    // Also when the value is the same, as the options may have changed.
    RefreshShownValue();
    if (changed && notify) onValueChanged.RaiseThrough([](const auto& call) { Guarded(call); }, value);
}

void Dropdown::RefreshShownValue() {
    // The options may have shrunk since the value was set; the caption is then empty.
    const Option* shown = _value < int(options.size()) ? &options[_value] : nullptr;
    if (captionText) captionText->SetText(shown ? shown->text : "");
    if (captionImage) {
        captionImage->sprite = shown ? shown->image : nullptr;
        captionImage->SetEnabled(captionImage->sprite != nullptr);
    }
}

void Dropdown::OnPointerClick(PointerEventData& /*data*/) {
    if (IsInteractable()) IsExpanded() ? Hide() : Show();
}

void Dropdown::OnSubmit() {
    if (IsInteractable()) IsExpanded() ? Hide() : Show();
}

void Dropdown::OnDisable() {
    // The catcher hangs below the root canvas and would otherwise stay behind, taking the taps.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Show() {
    if (IsExpanded() || !listTemplate) return;
    Canvas* canvas = Object().GetComponentInParent<Canvas>();
    if (!canvas) return;
    Canvas& root = canvas->RootCanvas();

    // Beside the list, a tap closes it and reaches nothing else.
    SceneObject& blocker = root.Object().CreateChild("Blocker");
    auto& blockerCanvas = blocker.AddComponent<Canvas>();
    blockerCanvas.overrideSorting = true;
    // Just below the list, so that the items still get theirs.
    blockerCanvas.sortingOrder = LIST_ORDER - 1;
    RectOf(blocker).Stretch();
    // Invisible, but needed: a pointer lands only on a graphic.
    blocker.AddComponent<Image>().color = Color::Clear();
    blocker.AddComponent<Button>().onClick.Subscribe(this, [this] { Hide(); });
    _blocker = blocker;

    SceneObject& list = Instantiate(*listTemplate, &Object().GetTransform());
    list.SetName("Dropdown List");
    // With its own canvas the list also escapes the masks around the dropdown.
    auto& listCanvas = list.GetOrAddComponent<Canvas>();
    listCanvas.overrideSorting = true;
    listCanvas.sortingOrder = LIST_ORDER;
    _list = list;

    Transform* item = list.GetTransform().Find("Item");
    if (!item) item = list.GetTransform().Find("Viewport/Content/Item");
    if (item) {
        Transform& parent = *item->Parent();
        const float height = RectOf(item->Object()).Size().y;
        for (size_t i = 0; i < options.size(); ++i) {
            SceneObject& copy = Instantiate(item->Object(), &parent);
            copy.SetName("Item " + std::to_string(i) + ": " + options[i].text);
            if (Transform* label = copy.GetTransform().Find("Item Label")) {
                if (auto* text = label->Object().GetComponent<Label>()) text->SetText(options[i].text);
            }
            if (Transform* picture = copy.GetTransform().Find("Item Image")) {
                if (auto* image = picture->Object().GetComponent<Image>()) image->sprite = options[i].image;
            }
            if (!parent.Object().GetComponent<LayoutGroup>()) {
                // At a height of 80 the third item starts at 160.
                SetChildAlongAxis(RectOf(copy), Axis::Vertical, height * float(i), height);
            }
            if (auto* toggle = copy.GetComponent<Toggle>()) {
                // Comes before the subscription and without notice, as marking the current option
                // is not a choice.
                toggle->SetIsOn(int(i) == _value, false);
                // The new state is ignored, so a tap that turns the current option off chooses it
                // again and closes the list.
                toggle->onValueChanged.Subscribe(this, [this, i](bool) {
                    SetValue(int(i));
                    Hide();
                });
            }
            copy.SetActive(true);
        }
        item->Object().SetActive(false);
    }
    list.SetActive(true);
    // The list has to be placed before its rectangle is measured.
    canvas->RebuildLayout();
    // Where there is no room below the field, the list opens above it.
    RectTransform& listRect = RectOf(list);
    if (listRect.ScreenRect().y < 0) {
        // Sets the list's bottom edge at the field's top and mirrors the gap: -4 becomes 4.
        listRect.anchorMin.y = listRect.anchorMax.y = 1;
        listRect.pivot.y = 0;
        listRect.SetAnchoredPosition({listRect.AnchoredPosition().x, -listRect.AnchoredPosition().y});
        canvas->RebuildLayout();
    }
}

void Dropdown::Hide() {
    if (_list) Destroy(*_list);
    if (_blocker) Destroy(*_blocker);
    // Cleared here, so that `IsExpanded` is false at once and a second call does nothing.
    _list = _blocker = nullptr;
}

}  // namespace KIVO::UI
