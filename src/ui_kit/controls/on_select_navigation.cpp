/*
 * Scrolls a list to the row that gets selected, by turning the row's place among its siblings into
 * a scrollbar value.
 */
#include "ui_kit/controls/on_select_navigation.h"

#include "engine/host/host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scrollbar.h"

namespace KIVO::Core {

void OnSelectNavigation::Relink(const CopyMap& copies) {
    copies.Relink(_languageScrollbar);
}

float OnSelectNavigation::ValueFor(int place, int count) {
    if (count <= 2) return 1;  // the division would be by zero: one row stands at the top
    // With 5 children, places 1 to 4 give 1, 2/3, 1/3 and 0. Place 0 gives 4/3, which the caller
    // clamps to 1.
    return 1 - float(place - 1) / float(count - 2);
}

void OnSelectNavigation::OnSelect() {
    const Platform platform = CurrentHost().RunningPlatform();
    if (platform != Platform::TvOS && platform != Platform::MacEditor) return;
    SceneObject* parent = Object().Parent();
    if (!parent || !_languageScrollbar) return;
    const auto& children = parent->GetTransform().Children();
    const int count = int(children.size());
    for (int place = 0; place < count; ++place) {
        // Rows are told apart by name and the first match wins, so sibling names have to differ.
        if (children[place]->Object().Name() == Object().Name()) {
            _languageScrollbar->SetValue(std::clamp(ValueFor(place, count), 0.0f, 1.0f));
            return;
        }
    }
}

}  // namespace KIVO::Core
