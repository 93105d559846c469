#include "ui_kit/start_button.h"

#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace KIVO::Core {

void StartButton::Show() {
    Object().SetActive(true);
    const CornerLocation corner = _coreConfiguration.StartButtonSpawnLocation();
    const float x = corner == CornerLocation::LowerRight || corner == CornerLocation::UpperRight ? 1.0f : 0.0f;
    const float y = corner == CornerLocation::UpperLeft || corner == CornerLocation::UpperRight ? 1.0f : 0.0f;
    _rectTransform->anchorMin = _rectTransform->anchorMax = Vec2(x, y);
    const Vec2 size = _rectTransform->sizeDelta;
    // The centre sits half the size plus 10 units in from each edge of the corner.
    _rectTransform->SetAnchoredPosition(
        0.5f * Vec2(size.x - 2 * x * size.x + 20 - 40 * x, size.y - 2 * y * size.y + 20 - 40 * y));
    if (const std::string& path = _coreConfiguration.StartButtonSprite(); !path.empty()) {
        if (auto sprite = Resources().Load<Sprite>(path)) _image->sprite = sprite;
    }
}

void StartButton::Hide() {
    Object().SetActive(false);
}

void StartButton::Dim() {
    _image->color = Color{0.5f, 0.5f, 0.5f, 1};
}

void StartButton::Light() {
    _image->color = Color::White();
}

}  // namespace KIVO::Core
