#pragma once

#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace KIVO::UI {

/// Where the arrow keys lead from a control.
struct Navigation {
    enum class Mode { None, Automatic, Explicit };
    Mode mode = Mode::Automatic;
    /// For `Explicit`; a null one leads nowhere.
    Ref<class Selectable> up, down, left, right;
};

/// The tints of a control's target graphic in each of its states.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted = Color::Hex(0xF2F2F2);
    Color pressed = Color::Hex(0xD0D0D0);
    Color selected = Color::Hex(0xF2F2F2);
    Color disabled = Color::Hex(0xC8C8C8, 0.5f);
};

/// A control that can be pressed, selected and reached with the arrow keys. One that is not interactable, or under
/// a canvas group that is not, still takes the pointer but does nothing with it.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public MoveHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    Navigation navigation;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// Interactable, enabled, and allowed by the canvas groups above.
    bool IsInteractable() const;
    State CurrentState() const;

    void Select();
    /// Where the arrow key leads: the explicit neighbour, or the nearest interactable control that way.
    Selectable* FindSelectableOn(MoveDirection direction) const;

    // Handlers
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnMove(MoveDirection direction) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Relink(const CopyMap& copies) override;
    /// Shows the state on the target graphic.
    virtual void ShowState(State state);

private:
    bool _interactable = true;
    bool _pressed = false, _hovered = false, _selected = false;
};

/// Every enabled control of the running engine.
std::vector<Selectable*>& AllSelectables();

}  // namespace KIVO::UI
