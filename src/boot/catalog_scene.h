#pragma once

namespace KIVO::Boot {

/// The catalogue app. The camera is the one that $KIVO_CAMERA names (`desk`, `desk:PAGES_FOLDER`, `webcam`,
/// `webcam:N`, `video:FILE`, `folder:FOLDER`); by default the desk camera over the packaged catalogue's pages.
void BuildCatalogScene();

}  // namespace KIVO::Boot
