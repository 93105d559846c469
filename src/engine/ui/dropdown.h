#pragma once

#include "base/event.h"
#include "engine/ui/selectable.h"

namespace KIVO::UI {

class Label;
class Image;

/// Shows the chosen option; a tap opens the list of all options over everything else, and a tap on one chooses it.
/// A tap beside the list closes it.
class Dropdown final : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    struct Option {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    std::vector<Option> options;
    Ref<Label> captionText;
    Ref<Image> captionImage;
    /// An inactive child that the list is copied from. It holds a child named "Item" with a toggle, and in that item a
    /// label named "Item Label" and optionally an image named "Item Image"; items are laid out by the template's
    /// layout group, or stacked below each other.
    Ref<SceneObject> listTemplate;
    Event<int> onValueChanged;

    int Value() const { return _value; }
    /// Clamped to the options; raises `onValueChanged` when it changes and `notify` is set.
    void SetValue(int value, bool notify = true);
    bool IsExpanded() const { return bool(_list); }
    void Show();
    void Hide();
    /// Shows the chosen option in the caption.
    void RefreshShownValue();

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<Dropdown>(*this); }

protected:
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;
    void Relink(const CopyMap& copies) override;

private:
    int _value = 0;
    Ref<SceneObject> _list, _blocker;
};

}  // namespace KIVO::UI
