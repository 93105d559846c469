#pragma once

namespace KIVO::Core {

/// Lets the root make the kit's services at their places in its order: the brick loader manager on its own object,
/// and the UI service (with the kit's window templates registered and the controller navigation made). Call it
/// before the root wakes, in each engine.
void InstallUiKit();

}  // namespace KIVO::Core
