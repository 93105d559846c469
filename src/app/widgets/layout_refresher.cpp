/*
 * Each enabling starts a routine that waits for the frame's end and then rebuilds the layout.
 */
#include "app/widgets/layout_refresher.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"

namespace KIVO::App {

void LayoutRefresher::OnEnable() {
    StartRoutine(RefreshAtEndOfFrame());
}

Routine LayoutRefresher::RefreshAtEndOfFrame() {
    co_await EndOfFrame();
    UI::RebuildLayout(UI::RectOf(Object()));
}

}  // namespace KIVO::App
