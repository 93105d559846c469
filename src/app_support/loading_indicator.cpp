#include "app_support/loading_indicator.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace KIVO::App {

void LoadingIndicator::Show(bool show) {
    Object().SetActive(show);
    if (show) GetTransform().SetAsLastSibling();
}

void LoadingIndicator::UpdateProgress(float progress) {
    if (progressFill) progressFill->fillAmount = progress;
}

float LoadingIndicator::Progress() const {
    return progressFill ? progressFill->fillAmount : 0;
}

}  // namespace KIVO::App
