#pragma once

#include "base/event.h"
#include "engine/ui/selectable.h"

namespace KIVO::UI {

class ToggleGroup;

/// On or off, flipped by a tap or by Return. Its `graphic`, such as a tick, shows only while it is on.
class Toggle final : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    Ref<Graphic> graphic;
    /// Of the toggles in a group at most one is on.
    Ref<ToggleGroup> group;
    Event<bool> onValueChanged;

    bool IsOn() const { return _on; }
    /// Raises `onValueChanged` when it changes and `notify` is set.
    void SetIsOn(bool on, bool notify = true);

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<Toggle>(*this); }

protected:
    void OnEnable() override;
    void Relink(const CopyMap& copies) override;

private:
    void Flip();
    void ShowGraphic();

    bool _on = false;
};

/// Keeps at most one of its toggles on; with `allowSwitchOff` off, a tap on the one that is on leaves it on.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    /// The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    /// Turns the others off.
    void NotifyOn(Toggle& toggle);

    std::unique_ptr<Component> Copy() const override { return std::make_unique<ToggleGroup>(*this); }
};

}  // namespace KIVO::UI
