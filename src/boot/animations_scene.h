#pragma once

namespace KIVO::Boot {

/// The animation system on its own: two dropdowns of available and loaded ids, buttons for its operations, and a
/// camera that flies with the keyboard and mouse.
void BuildAnimationsScene();

}  // namespace KIVO::Boot
