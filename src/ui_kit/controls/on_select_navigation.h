#pragma once

#include "engine/scene/component.h"
#include "engine/ui/event_system.h"

namespace KIVO::UI {
class Scrollbar;
}

namespace KIVO::Core {

/// On a list row, on the TV platform (and a Mac editor): a selected row moves the list's scrollbar to it. The rows
/// at places 1 to n - 1 of their parent map evenly from 1 (top) to 0; the first child is not a row.
class OnSelectNavigation final : public Component, public UI::SelectHandler {
public:
    void OnSelect() override;
    /// The scrollbar value for the child at `place` of `count`: with only two children, the top.
    static float ValueFor(int place, int count);

    Ref<UI::Scrollbar> _languageScrollbar;

protected:
    std::unique_ptr<Component> Copy() const override { return std::make_unique<OnSelectNavigation>(*this); }
    void Relink(const CopyMap& copies) override;
};

}  // namespace KIVO::Core
