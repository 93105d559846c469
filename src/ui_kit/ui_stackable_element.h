#pragma once

#include "engine/scene/component.h"

namespace KIVO::Core {

class UIManager;

/// The base of every window, panel and popup on the UI manager's stack. Open shows it and pushes it; close hides it
/// and pops the stack's top entry, whichever element that is, so an element closes correctly only while on top.
class UiStackableElement : public Component {
public:
    /// Once, before the first `Open`. The manager outlives its elements.
    virtual void SetContext(UIManager& uiManager);
    virtual void Open();
    virtual void Close();
    /// The back button or the device back key while this element is on top.
    virtual void Back() { Close(); }
    /// This element is on top again after the one above it closed.
    virtual void Refocus() {}

protected:
    UIManager* Manager() const { return _uiManager.Get(); }
    void Relink(const CopyMap& copies) override;

private:
    Ref<UIManager> _uiManager;
};

/// A tab page inside a window: shown and hidden by that window, never stacked.
class UiFragment : public Component {
public:
    virtual void Init(UIManager& uIManager);
    virtual void Open();
    virtual void Close();

protected:
    Ref<UIManager> _uiManager;
};

}  // namespace KIVO::Core
