#include "app/widgets/phone_transform.h"

#include "app_support/device_type_provider.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace KIVO::App {
namespace {

// A rectangle's lower-left corner lies `anchoredPosition - sizeDelta * pivot` from its lower anchors, and its
// upper-right corner `anchoredPosition + sizeDelta * (1 - pivot)` from its upper ones. Moving one corner along an axis
// changes the size by as much and shifts the pivot by its share, so that the opposite corner stays.

void SetLowerLeft(UI::RectTransform& rect, int axis, float offset) {
    Vec2 position = rect.AnchoredPosition();
    const float change = offset - (position[axis] - rect.sizeDelta[axis] * rect.pivot[axis]);
    rect.sizeDelta[axis] -= change;
    position[axis] += change * (1 - rect.pivot[axis]);
    rect.SetAnchoredPosition(position);
}

void SetUpperRight(UI::RectTransform& rect, int axis, float offset) {
    Vec2 position = rect.AnchoredPosition();
    const float change = offset - (position[axis] + rect.sizeDelta[axis] * (1 - rect.pivot[axis]));
    rect.sizeDelta[axis] += change;
    position[axis] += change * rect.pivot[axis];
    rect.SetAnchoredPosition(position);
}

}  // namespace

void PhoneTransform::SetLeft(UI::RectTransform& rect, float value) {
    SetLowerLeft(rect, 0, value);
}

void PhoneTransform::SetRight(UI::RectTransform& rect, float value) {
    SetUpperRight(rect, 0, -value);
}

void PhoneTransform::SetTop(UI::RectTransform& rect, float value) {
    SetUpperRight(rect, 1, -value);
}

void PhoneTransform::SetBottom(UI::RectTransform& rect, float value) {
    SetLowerLeft(rect, 1, value);
}

void PhoneTransform::Awake() {
    if (DeviceTypeProvider::IsTablet()) return;
    UI::RectTransform& rect = UI::RectOf(Object());
    if (setPhoneLeft) SetLeft(rect, left);
    if (setPhoneRight) SetRight(rect, right);
    if (setPhoneTop) SetTop(rect, top);
    if (setPhoneBottom) SetBottom(rect, bottom);
}

}  // namespace KIVO::App
